#pragma once

#include <string_view>

// Where the rules write their log lines; the engine's log plugs in here.
class IRummyLog {
public:
    virtual ~IRummyLog() = default;
    virtual void Log(std::string_view text) = 0;
    virtual void Warning(std::string_view text) = 0;
};

// Logs nowhere.
class NullRummyLog final : public IRummyLog {
public:
    void Log(std::string_view) override {}
    void Warning(std::string_view) override {}
};
