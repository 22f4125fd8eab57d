#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small command-line parser: options are registered with their help text and a handler, so each
// program (and each layer adding an option) declares its own. Accepts "--name value" and
// "--name=value"; anything unknown is an error.
class CommandLine {
public:
    // The handler returns false and fills `error` for a bad value.
    using ValueHandler = std::function<bool(std::string_view value, std::string& error)>;

    void Flag(std::string name, std::string help, std::function<void()> onSeen);
    void Value(std::string name, std::string metavar, std::string help, ValueHandler onValue);

    // False with a message naming the offending argument.
    bool Parse(int argc, const char* const* argv, std::string& error) const;
    bool Parse(const std::vector<std::string>& args, std::string& error) const;  // without the program name

    std::string Help(std::string_view program, std::string_view summary) const;

    // Value parsers for handlers.
    static std::optional<std::uint64_t> ParseUnsigned(std::string_view text);
    static std::optional<double> ParseSeconds(std::string_view text);  // finite, >= 0
    // "1280x720" (both 1..16384).
    static std::optional<std::pair<int, int>> ParseSize(std::string_view text);

private:
    struct Option {
        std::string name;
        std::string metavar;  // empty: a flag
        std::string help;
        std::function<void()> onFlag;
        ValueHandler onValue;
    };
    const Option* Find(std::string_view name) const;
    std::vector<Option> _options;
};
