#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

// The engine's log. Lines go to stderr (unless switched off) and are raised as OnLine, so
// tests and the game's own log helper can watch them.
namespace EngineLog {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) {
    Write(Level::Info, text);
}
inline void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
inline void Error(std::string_view text) {
    Write(Level::Error, text);
}

// Printing on or off (lines are still raised as events).
void SetEchoToStderr(bool on);

Event<Level, const std::string&>& OnLine();

}  // namespace EngineLog
