#pragma once

// A thin SQLite file layer over the default one. SQLite writes each frame of its write-ahead log
// as two writes, the frame's 24-byte header and then its page; through this layer the header
// waits and goes out with its page in one write. Everything else passes straight through, and
// anything other than the page that follows (a read, a sync, another write, the close) first
// writes the waiting header, so what is on disk at every sync is exactly what SQLite wrote.
class FrameGatherVfs {
public:
    // The layer's name for sqlite3_open_v2, registered on first use (not as the default), or
    // nullptr when it could not be registered (the default layer is then used).
    static const char* Name();
};
