#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

// The game's log. Warnings and errors carry colour tags so a log viewer can tint them; every
// line is also raised as OnLogMessage so an in-game console can show it.
class PrintLog {
public:
    static inline Event<const std::string&> OnLogMessage;

    static void Log(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Written whether logging is on or not (addresses under test must always show).
    static void TestUrlIs(std::string_view text);

    static void StartLog() { _canPrintLog = true; }
    static void StopLog() { _canPrintLog = false; }
    static bool CanPrintLog() { return _canPrintLog; }

private:
    static inline bool _canPrintLog = true;
};
