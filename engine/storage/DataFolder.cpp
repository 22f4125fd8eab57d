/*
 * Keeps the process-wide data folder and reads and replaces files safely. Path and SetPath share
 * one stored path under a mutex, while Generation is an atomic number that lets callers such as
 * the analytics log notice a change without building the path again. Writes are first offered to
 * SaveBatch and otherwise go through a temporary file, a flush and a rename; reads ask SaveBatch
 * for held content before they look at the disk.
 */
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/SaveBatch.h"

namespace DataFolder {
namespace {

constexpr const char* kAppId = "rummy";

std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& ChosenPath() {
    static std::filesystem::path chosen;
    return chosen;
}

std::atomic<unsigned> chosenGeneration{0};

}  // namespace

// Tries XDG_DATA_HOME, then HOME, then the home folder in the user database, and last the current
// folder. With HOME=/home/u and no XDG value the result is /home/u/.local/share/rummy.
std::filesystem::path DefaultPath() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / kAppId;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppId;
    return std::filesystem::current_path() / kAppId;
}

namespace {

// Reads errno, so it must be called before another call can change it.
std::string ErrnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return ErrnoText(what, path.string());
}

// The folder a file's name is in, as parent_path gives it for the names written here.
std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    // A slash at position 0 is the root itself; cutting there would leave an empty name. "/a"
    // gives "/" and "/d/a" gives "/d".
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

// OpenMakingFolder on a plain name: the folder's path is made only when it must be created.
int OpenMaking(const std::string& file, int flags, std::error_code& folderError) {
    // Callers tell the failures apart by this value: set means the folder could not be made, clear
    // with a result of -1 means the open failed and errno says why.
    folderError.clear();
    const int fd = ::open(file.c_str(), flags, 0644);
    if (fd >= 0 || errno != ENOENT) return fd;
    std::filesystem::create_directories(FolderOf(file), folderError);
    return folderError ? -1 : ::open(file.c_str(), flags, 0644);
}

// A write may take only part of the data. If 6 of 10 bytes go out, the next round starts at the
// seventh with 4 left. An interrupted call is repeated; empty contents succeed without a write.
bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// Returns a copy, so the caller's path cannot change under it when SetPath runs on another thread.
std::filesystem::path Path() {
    std::lock_guard lock(PathMutex());
    auto& chosen = ChosenPath();
    if (chosen.empty()) chosen = DefaultPath();
    return chosen;
}

void SetPath(const std::filesystem::path& folder) {
    std::error_code ec;
    // A relative folder is fixed now, so a later change of working directory does not move the
    // data.
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec) absolute = folder;
    std::filesystem::create_directories(absolute, ec);
    if (ec) EngineLog::Error("Data folder " + absolute.string() + " cannot be created: " + ec.message());
    std::lock_guard lock(PathMutex());
    ChosenPath() = absolute;
    // The lock covers both the path and the number, so two calls cannot lose a step. A caller
    // should read Generation before Path: at worst it then holds a new path with an old number,
    // and refreshes once more.
    unsigned next = chosenGeneration.load() + 1;
    if (next == 0) next = 1;  // 0 stays "none chosen"
    chosenGeneration.store(next);
}

unsigned Generation() {
    return chosenGeneration.load();
}

int OpenMakingFolder(const std::filesystem::path& file, int flags, std::error_code& folderError) {
    return OpenMaking(file.native(), flags, folderError);
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view contents, std::string* error) {
    // Held content counts as written, and ReadFile returns it from then on while it is held.
    if (SaveBatch::Hold(file, contents)) return true;
    SaveBatch::WriteAtOnce();
    // Plain names: an open, a rename and a folder's flush need no path taken apart.
    const std::string& name = file.native();
    // Being in the same folder keeps both names on one file system, which rename needs.
    const std::string temporary = name + ".tmp";

    std::error_code folderError;
    // Truncating clears what an earlier interrupted write may have left under this name.
    const int fd = OpenMaking(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, folderError);
    if (folderError) {
        if (error) *error = "create folder " + FolderOf(name) + ": " + folderError.message();
        return false;
    }
    if (fd < 0) {
        if (error) *error = ErrnoText("open", temporary);
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok && error) *error = ErrnoText("write", temporary);
    // The data must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        if (error) *error = ErrnoText("flush", temporary);
    }
    // The file is closed even after a failure, but a close error is reported only if nothing
    // failed before, so the first cause is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        if (error) *error = ErrnoText("close", temporary);
    }
    if (ok && ::rename(temporary.c_str(), name.c_str()) != 0) {
        ok = false;
        if (error) *error = ErrnoText("rename", temporary);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (const std::string folder = FolderOf(name); !SyncFolder(folder)) {
        // The new content is in place; only its durability across a power cut is in doubt.
        EngineLog::Warning(ErrnoText("flush folder", folder));
    }
    return true;
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view contents) {
    std::string error;
    if (WriteFileAtomic(file, contents, &error)) return true;
    EngineLog::Error("Writing " + file.string() + " failed: " + error);
    return false;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error) {
    if (error) error->clear();
    // Comes before the disk, where the file may still be older or missing.
    if (const std::string* held = SaveBatch::Held(file)) return *held;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // A file that is simply missing leaves ec clear and the error empty; a check that itself
        // failed is reported.
        if (ec && error) *error = "check " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Opening a folder as a stream can succeed on Linux and fail only on reading, so it is ruled
    // out first.
    if (std::filesystem::is_directory(file, ec)) {
        if (error) *error = file.string() + " is a folder";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = ErrnoText("open", file);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = ErrnoText("read", file);
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::string error;
    auto text = ReadFile(file, &error);
    if (!text && !error.empty()) EngineLog::Error("Reading " + file.string() + " failed: " + error);
    return text;
}

void MoveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    // Appends to the whole name: save.json becomes save.json.bad, in the same folder.
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        EngineLog::Error("Moving " + file.string() + " aside failed: " + ec.message());
    } else {
        EngineLog::Warning("Moved unreadable " + file.string() + " aside to " + aside.string());
    }
}

}  // namespace DataFolder
