#pragma once

#include <map>
#include <string>
#include <string_view>

// The stored preferences the rules read. The engine's store plugs in here; tests and tools
// hand values in through MemoryRummyPreferences.
class IRummyPreferences {
public:
    virtual ~IRummyPreferences() = default;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
};

// Answers every key with its default.
class DefaultRummyPreferences final : public IRummyPreferences {
public:
    int GetInt(std::string_view, int defaultValue) const override { return defaultValue; }
};

// Values held in memory.
class MemoryRummyPreferences final : public IRummyPreferences {
public:
    void SetInt(std::string_view key, int value) { _ints[std::string(key)] = value; }
    int GetInt(std::string_view key, int defaultValue) const override {
        auto it = _ints.find(key);
        return it == _ints.end() ? defaultValue : it->second;
    }

private:
    std::map<std::string, int, std::less<>> _ints;
};
