/*
 * Lets a test check what the engine logged: a handler on the log event copies each line with its
 * level into a list that the queries scan.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

// Collects the engine log lines written while it lives (and keeps them off stderr).
class LogCapture {
public:
    LogCapture()
        : _subscription(
              EngineLog::OnLine().Subscribe([this](EngineLog::Level level, const std::string& line) {
                  _lines.push_back({level, line});
              })) {
        EngineLog::SetEchoToStderr(false);
    }
    ~LogCapture() { EngineLog::SetEchoToStderr(true); }

    struct Line {
        EngineLog::Level level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return _lines; }

    // One line must meet both conditions; the level has to be equal, not merely as severe.
    bool Contains(const std::string& part, EngineLog::Level level) const {
        for (const auto& line : _lines)
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    bool HasErrors() const {
        for (const auto& line : _lines)
            if (line.level == EngineLog::Level::Error) return true;
        return false;
    }

private:
    std::vector<Line> _lines;
    // Declared after _lines, which its handler appends to: members are destroyed in reverse order,
    // so the list outlives the subscription.
    Event<EngineLog::Level, const std::string&>::Subscription _subscription;
};
