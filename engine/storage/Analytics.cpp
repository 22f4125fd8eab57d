#include "engine/storage/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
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

bool LogEvent(std::string_view name, const Params& params) {
    if (!enabled) return false;
    Json event = Json::object();
    event["time"] = UtcNow();
    event["name"] = std::string(name);
    Json& values = event["params"] = Json::object();
    for (const auto& [key, value] : params) values[key] = value;
    // Escaped JSON never holds a raw line break, so one event is always one line.
    const std::string line = event.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";

    const std::filesystem::path file = FilePath();
    std::lock_guard lock(FileMutex());
    std::error_code folderError;  // reported below as a failed open
    const int fd = DataFolder::OpenMakingFolder(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, folderError);
    bool ok = fd >= 0;
    if (ok) {
        // One write per line: appends from this process never interleave inside a line.
        ssize_t written;
        do {
            written = ::write(fd, line.data(), line.size());
        } while (written < 0 && errno == EINTR);
        ok = written == static_cast<ssize_t>(line.size());
    }
    const int savedErrno = errno;
    if (fd >= 0) ::close(fd);
    if (!ok)
        EngineLog::Error("Analytics event " + std::string(name) +
                         " not written: " + std::strerror(savedErrno));
    return ok;
}

}  // namespace Analytics
