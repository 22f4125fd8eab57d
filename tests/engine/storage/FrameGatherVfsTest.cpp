#include "engine/storage/FrameGatherVfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/storage/TempFolder.h"

namespace {

// A file opened through the layer as SQLite opens a database's write-ahead log (or the database).
class LayerFile {
public:
    LayerFile(const std::filesystem::path& db, bool log) {
        std::ofstream(db, std::ios::binary);  // the log's permissions are taken from its database
        _names = sqlite3_create_filename(db.c_str(), (db.string() + "-journal").c_str(),
                                         (db.string() + "-wal").c_str(), 0, nullptr);
        sqlite3_vfs* vfs = sqlite3_vfs_find(FrameGatherVfs::Name());
        _memory.resize(static_cast<std::size_t>(vfs->szOsFile) + 16);
        _file = reinterpret_cast<sqlite3_file*>(_memory.data());
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (log ? SQLITE_OPEN_WAL : SQLITE_OPEN_MAIN_DB);
        _open = vfs->xOpen(vfs, log ? sqlite3_filename_wal(_names) : _names, _file, flags, nullptr) == SQLITE_OK;
    }
    ~LayerFile() {
        Close();
        sqlite3_free_filename(_names);
    }
    LayerFile(const LayerFile&) = delete;
    LayerFile& operator=(const LayerFile&) = delete;

    bool IsOpen() const { return _open; }
    int Write(const std::string& bytes, sqlite3_int64 offset) {
        return _file->pMethods->xWrite(_file, bytes.data(), static_cast<int>(bytes.size()), offset);
    }
    const sqlite3_io_methods& Methods() const { return *_file->pMethods; }
    sqlite3_file* Raw() { return _file; }
    void Close() {
        if (_open) _file->pMethods->xClose(_file);
        _open = false;
    }

private:
    std::vector<unsigned char> _memory;
    sqlite3_filename _names = nullptr;
    sqlite3_file* _file = nullptr;
    bool _open = false;
};

const std::string kHeader(24, 'h');
const std::string kPage(4096, 'p');
constexpr sqlite3_int64 kAt = 32;  // a log's first frame follows its 32-byte header

// A log's writes wait while each follows the last (a frame's header, its page, the next frame)
// and go out together; whatever else comes first writes them beforehand, so a read, a size, a
// sync or the close never sees less than SQLite wrote.
TEST(FrameGatherVfsTest, LogWritesWaitWhileEachFollowsTheLast) {
    ASSERT_NE(FrameGatherVfs::Name(), nullptr);
    struct Case {
        const char* name;
        std::function<void(LayerFile&)> next;
        std::string onDisk;  // the file's bytes from kAt on, after `next`
        std::string synced;  // and after a sync that follows
    };
    const std::vector<Case> cases = {
        {"its page", [](LayerFile& f) { EXPECT_EQ(f.Write(kPage, kAt + 24), SQLITE_OK); }, "", kHeader + kPage},
        {"two more frames",
         [](LayerFile& f) {
             for (sqlite3_int64 at = kAt + 24; at < kAt + 3 * (24 + 4096); at += 4096 + 24) {
                 EXPECT_EQ(f.Write(kPage, at), SQLITE_OK);
                 if (at + 4096 < kAt + 3 * (24 + 4096)) {
                     EXPECT_EQ(f.Write(kHeader, at + 4096), SQLITE_OK);
                 }
             }
         },
         "", kHeader + kPage + kHeader + kPage + kHeader + kPage},
        {"a read",
         [](LayerFile& f) {
             char back[24] = {};
             EXPECT_EQ(f.Methods().xRead(f.Raw(), back, 24, kAt), SQLITE_OK);
             EXPECT_EQ(std::string(back, 24), kHeader);
         },
         kHeader, kHeader},
        {"a size",
         [](LayerFile& f) {
             sqlite3_int64 size = 0;
             EXPECT_EQ(f.Methods().xFileSize(f.Raw(), &size), SQLITE_OK);
             EXPECT_EQ(size, kAt + 24);
         },
         kHeader, kHeader},
        {"a sync", [](LayerFile& f) { EXPECT_EQ(f.Methods().xSync(f.Raw(), SQLITE_SYNC_NORMAL), SQLITE_OK); }, kHeader,
         kHeader},
        {"a write elsewhere", [](LayerFile& f) { EXPECT_EQ(f.Write("x", kAt + 100), SQLITE_OK); }, kHeader,
         kHeader + std::string(76, '\0') + "x"},
        {"the close", [](LayerFile& f) { f.Close(); }, kHeader, kHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LayerFile log(folder / "t.db", true);
        ASSERT_TRUE(log.IsOpen());
        ASSERT_EQ(log.Write(kHeader, kAt), SQLITE_OK);
        EXPECT_EQ(ReadBytes(folder / "t.db-wal"), "");  // waiting
        c.next(log);
        const auto fromAt = [&] {
            const std::string disk = ReadBytes(folder / "t.db-wal");
            return disk.size() < static_cast<std::size_t>(kAt) ? std::string("(short) ") + std::to_string(disk.size())
                                                               : disk.substr(kAt);
        };
        EXPECT_EQ(fromAt(), c.onDisk.empty() ? std::string("(short) 0") : c.onDisk);
        if (log.IsOpen()) {
            EXPECT_EQ(log.Methods().xSync(log.Raw(), SQLITE_SYNC_NORMAL), SQLITE_OK);
        }
        EXPECT_EQ(fromAt(), c.synced);
    }
    // Only a log's headers wait: a database's writes go out as they come.
    TempFolder folder;
    LayerFile db(folder / "t.db", false);
    ASSERT_TRUE(db.IsOpen());
    ASSERT_EQ(db.Write(kHeader, kAt), SQLITE_OK);
    EXPECT_EQ(ReadBytes(folder / "t.db").substr(kAt), kHeader);
}

}  // namespace
