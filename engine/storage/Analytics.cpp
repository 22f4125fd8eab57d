#include "engine/storage/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace Analytics {
namespace {

std::atomic<bool> enabled{true};

std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::filesystem::path FilePath() {
    return DataFolder::Path() / "analytics.jsonl";
}

void SetCollectionEnabled(bool on) {
    enabled = on;
}
bool CollectionEnabled() {
    return enabled;
}

namespace {

// The line as the JSON library writes it, straight: a plain name and keys and whole numbers
// (every event the game sends) need no tree. Anything else is left to the library.
bool WritePlainLine(std::string& line, const std::string& time, std::string_view name, const Params& params) {
    if (!IsPlainJsonText(name)) return false;
    line.append("{\"time\":\"").append(time).append("\",\"name\":\"").append(name).append("\",\"params\":{");
    for (std::size_t i = 0; i < params.size(); ++i) {
        const auto& [key, value] = params[i];
        if (!IsPlainJsonText(key) || !value.is_number_integer()) return false;
        // A key given twice is kept once by the library, at its first place, with its last value.
        for (std::size_t k = 0; k < i; ++k)
            if (params[k].first == key) return false;
        if (i) line.push_back(',');
        line.push_back('"');
        line.append(key).append("\":");
        line.append(value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                               : std::to_string(value.get<std::int64_t>()));
    }
    line.append("}}\n");
    return true;
}

std::string LineOf(std::string_view name, const Params& params) {
    const std::string time = UtcNow();
    std::string line;
    if (WritePlainLine(line, time, name, params)) return line;
    Json event = Json::object();
    event["time"] = time;
    event["name"] = std::string(name);
    Json& values = event["params"] = Json::object();
    for (const auto& [key, value] : params) values[key] = value;
    // Escaped JSON never holds a raw line break, so one event is always one line.
    return event.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The file stays open from one line to the next, for as long as its path is the same and it is
// still there (a file deleted meanwhile is made anew); a failed write closes it.
struct OpenFile {
    std::filesystem::path path;
    unsigned generation = 0;  // the data folder's (DataFolder::Generation) path was made in
    int fd = -1;

    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

OpenFile& File() {
    static OpenFile file;
    return file;
}

}  // namespace

bool LogEvent(std::string_view name, const Params& params) {
    if (!enabled) return false;
    const std::string line = LineOf(name, params);

    std::lock_guard lock(FileMutex());
    OpenFile& file = File();
    // The file's path is made again only when the data folder may have changed.
    const unsigned generation = DataFolder::Generation();
    if (generation == 0 || generation != file.generation) {
        std::filesystem::path path = FilePath();
        if (file.path != path) {
            file.Close();
            file.path = std::move(path);
        }
        file.generation = generation;
    }
    if (file.fd >= 0) {
        struct stat status {};
        if (::fstat(file.fd, &status) != 0 || status.st_nlink == 0) file.Close();
    }
    bool ok = file.fd >= 0;
    if (!ok) {
        std::error_code folderError;  // reported below as a failed open
        file.fd = DataFolder::OpenMakingFolder(file.path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, folderError);
        ok = file.fd >= 0;
    }
    if (ok) {
        // One write per line: appends from this process never interleave inside a line.
        ssize_t written;
        do {
            written = ::write(file.fd, line.data(), line.size());
        } while (written < 0 && errno == EINTR);
        ok = written == static_cast<ssize_t>(line.size());
    }
    const int savedErrno = errno;
    if (!ok) {
        file.Close();
        EngineLog::Error("Analytics event " + std::string(name) +
                         " not written: " + std::strerror(savedErrno));
    }
    return ok;
}

}  // namespace Analytics
