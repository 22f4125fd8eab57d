#pragma once

// A thin SQLite file layer over the default one. SQLite writes each frame of its write-ahead log
// as two writes, the frame's 24-byte header and then its page, frame after frame; through this
// layer the log's writes wait while each one follows the last, and a commit's frames go out in
// one write at its sync (up to 256 KB at a time). Everything else passes straight through, and
// anything other than a write that follows (a read, a size, a sync, a write elsewhere, the close)
// first writes what waits, so what is on disk at every sync is exactly what SQLite wrote.
class FrameGatherVfs {
public:
    // The layer's name for sqlite3_open_v2, registered on first use (not as the default), or
    // nullptr when it could not be registered (the default layer is then used).
    static const char* Name();
};
