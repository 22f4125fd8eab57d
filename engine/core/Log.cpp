/*
 * Builds one string per message, prints it with a level prefix while echo is on, then raises it to
 * listeners.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace EngineLog {
namespace {
bool echo = true;
}

void SetEchoToStderr(bool on) {
    echo = on;
}

Event<Level, const std::string&>& OnLine() {
    // Built on first use, so logging during static initialization works too.
    static Event<Level, const std::string&> event;
    return event;
}

void Write(Level level, std::string_view text) {
    std::string line(text);
    if (echo) {
        const char* tag = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", tag, line.c_str());
    }
    OnLine().Invoke(level, line);
}

}  // namespace EngineLog
