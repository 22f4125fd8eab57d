/*
 * SQLite opens a file through Open, which builds a GatherFile in memory SQLite provides and opens
 * the default layer's file right behind it. From then on calls arrive at the wrappers here and are
 * forwarded to that real file. For a write-ahead log, Write collects adjoining bytes in memory,
 * and Release sends them on before a call that depends on the file's contents or size. Other files
 * never hold bytes, so for them Release does nothing. Register offers the whole to SQLite as a
 * named layer, borrowing everything but opening from the default one.
 */
#include "engine/storage/FrameGatherVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

// The most a log file holds back: a commit of a few pages is far less; a larger one goes out in
// pieces of about this size.
constexpr std::size_t kMostHeld = 256 * 1024;

// An open file: our methods first (SQLite sees this), the default layer's file after it.
struct GatherFile {
    sqlite3_file base;
    // One table per file rather than a shared one, because its version and optional entries follow
    // those of the real file. SQLite keeps a pointer into this object, so the object must stay
    // where it was built.
    sqlite3_io_methods methods;
    // Points into the same block of memory, just past this object, so it is closed but never freed
    // on its own.
    sqlite3_file* real;
    bool gather;  // a write-ahead log: writes wait for the ones that follow them
    // Means something only while held is not empty.
    sqlite3_int64 heldOffset;
    std::vector<unsigned char> held;  // bytes SQLite wrote from heldOffset on, not yet written
};

// The next multiple of 8: 100 gives 107 & ~7 = 104, and 104 stays 104. Register and Open must both
// use it, or the real file would not fit the space asked for.
constexpr int RoundUp8(int n) { return (n + 7) & ~7; }

sqlite3_vfs* Default() {
    static sqlite3_vfs* const vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

// The cast holds because base is the first member, so both pointers have the same address.
GatherFile* Of(sqlite3_file* f) { return reinterpret_cast<GatherFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }

// Writes what is held, if anything.
int Release(sqlite3_file* f) {
    GatherFile* g = Of(f);
    if (g->held.empty()) return SQLITE_OK;
    // The size fits an int, since Write never lets held grow past kMostHeld. An error shows up
    // here and not in the Write that supplied the bytes, which has already returned SQLITE_OK, so
    // the callers have to pass it on.
    const int rc = g->real->pMethods->xWrite(g->real, g->held.data(), static_cast<int>(g->held.size()), g->heldOffset);
    g->held.clear();  // keeps its room for the next commit
    return rc;
}

// The real file is closed even when the last write fails, so its handle is not leaked; the earlier
// error is the one reported. The destructor is called by hand because the object was made by
// placement new in memory SQLite owns, and held has to be freed.
int Close(sqlite3_file* f) {
    GatherFile* g = Of(f);
    const int released = Release(f);
    const int closed = g->real->pMethods ? g->real->pMethods->xClose(g->real) : SQLITE_OK;
    g->~GatherFile();
    return released != SQLITE_OK ? released : closed;
}

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    // Held bytes are not in the file yet, so a read before this could find old contents or a short
    // file.
    if (const int rc = Release(f); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}

// With 2048-byte pages, a 24-byte header at offset 32 starts the held run; its page at 56 = 32 +
// 24 follows and is added, making 2072 bytes; the next header at 2104 = 32 + 2072 follows too. A
// write anywhere else, or one that would pass kMostHeld, sends the run out and starts a new one.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    GatherFile* g = Of(f);
    if (g->gather && amount >= 0) {
        const auto size = static_cast<std::size_t>(amount);
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Right after what is held (the next frame's header, its page): held with it.
        if (!g->held.empty() && offset == g->heldOffset + static_cast<sqlite3_int64>(g->held.size()) &&
            g->held.size() + size <= kMostHeld) {
            g->held.insert(g->held.end(), bytes, bytes + size);
            return SQLITE_OK;
        }
        // The older bytes go first, so the file receives writes in the order SQLite made them,
        // even where they overlap.
        if (const int rc = Release(f); rc != SQLITE_OK) return rc;
        // A single write above the limit is not copied; with nothing held any more it goes
        // straight to the file below.
        if (size <= kMostHeld) {
            g->held.assign(bytes, bytes + size);
            g->heldOffset = offset;
            return SQLITE_OK;
        }
    }
    return g->real->pMethods->xWrite(g->real, data, amount, offset);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Written after the cut, held bytes could make the file grow again.
    if (const int rc = Release(f); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}

int Sync(sqlite3_file* f, int flags) {
    // A sync covers only what the real file has been given, so held bytes must reach it first or a
    // commit would be reported durable without them.
    if (const int rc = Release(f); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xSync(Real(f), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    // Without this the size would come out short by whatever is held.
    if (const int rc = Release(f); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xFileSize(Real(f), size);
}

int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }

int FileControl(sqlite3_file* f, int op, void* arg) {
    // The operations are not told apart here, so what is held goes out whichever one it is.
    if (const int rc = Release(f); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}

int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    // The caller gets a pointer to the file's own contents, which must already include the held
    // bytes.
    if (const int rc = Release(f); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* g = new (file) GatherFile{};
    g->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<unsigned char*>(file) + RoundUp8(sizeof(GatherFile)));
    // Zeroed so that a null pMethods afterwards means the default layer never set up a file; the
    // test below relies on it.
    std::memset(g->real, 0, static_cast<std::size_t>(Default()->szOsFile));
    const int rc = Default()->xOpen(Default(), name, g->real, flags, outFlags);
    if (rc != SQLITE_OK || !g->real->pMethods) {
        // A failed open may still leave methods set, and SQLite's rule is that such a file must be
        // closed.
        if (g->real->pMethods) g->real->pMethods->xClose(g->real);
        g->~GatherFile();
        file->pMethods = nullptr;  // SQLite then calls no close
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    g->gather = (flags & SQLITE_OPEN_WAL) != 0;
    const sqlite3_io_methods* real = g->real->pMethods;
    g->methods = sqlite3_io_methods{};
    // The version tells SQLite which methods it may call, so it must not promise more than the
    // real file has. The two blocks below fill in the shared-memory and mapping entries by the
    // same measure.
    g->methods.iVersion = real->iVersion;
    g->methods.xClose = Close;
    g->methods.xRead = Read;
    g->methods.xWrite = Write;
    g->methods.xTruncate = Truncate;
    g->methods.xSync = Sync;
    g->methods.xFileSize = FileSize;
    g->methods.xLock = Lock;
    g->methods.xUnlock = Unlock;
    g->methods.xCheckReservedLock = CheckReservedLock;
    g->methods.xFileControl = FileControl;
    g->methods.xSectorSize = SectorSize;
    g->methods.xDeviceCharacteristics = DeviceCharacteristics;
    if (real->iVersion >= 2) {
        g->methods.xShmMap = ShmMap;
        g->methods.xShmLock = ShmLock;
        g->methods.xShmBarrier = ShmBarrier;
        g->methods.xShmUnmap = ShmUnmap;
    }
    if (real->iVersion >= 3) {
        g->methods.xFetch = Fetch;
        g->methods.xUnfetch = Unfetch;
    }
    g->base.pMethods = &g->methods;
    return SQLITE_OK;
}

// The rest of the layer is the default one's.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return Default()->xDelete(Default(), name, syncDir); }
// These pass Default() on, not the layer they were called with, because the default's functions
// expect their own object.
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Default()->xAccess(Default(), name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Default()->xFullPathname(Default(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return Default()->xDlOpen(Default(), name); }
void DlError(sqlite3_vfs*, int size, char* out) { Default()->xDlError(Default(), size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return Default()->xDlSym(Default(), handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { Default()->xDlClose(Default(), handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return Default()->xRandomness(Default(), size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return Default()->xSleep(Default(), microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return Default()->xCurrentTime(Default(), out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return Default()->xGetLastError(Default(), size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Default()->xCurrentTimeInt64(Default(), out); }

const char* Register() {
    sqlite3_vfs* base = Default();
    // Version 2 is where xCurrentTimeInt64 came in, which this layer forwards.
    if (!base || base->iVersion < 2) return nullptr;
    // Static because SQLite keeps the pointer after registration instead of a copy.
    static sqlite3_vfs vfs{};
    vfs.iVersion = 2;
    // SQLite allocates this many bytes per open file: the rounded GatherFile, then the default
    // layer's own structure, as Open lays them out.
    vfs.szOsFile = RoundUp8(sizeof(GatherFile)) + base->szOsFile;
    vfs.mxPathname = base->mxPathname;
    vfs.zName = "rummy-frame-gather";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : nullptr;
}

}  // namespace

// The static runs Register once, on the first call; a failure is remembered too, so later calls
// return nullptr without another try.
const char* FrameGatherVfs::Name() {
    static const char* const name = Register();
    return name;
}
