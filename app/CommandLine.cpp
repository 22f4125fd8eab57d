/*
 * Walks the arguments from left to right, looks each name up among the registered options and
 * calls its handler at once. The first error stops the walk, so handlers of earlier arguments have
 * already run by then. Whether an option takes a value is decided by its metavar alone. The static
 * parsers turn text into numbers for the handlers and return an empty optional for anything that
 * does not match in full.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

void CommandLine::Flag(std::string name, std::string help, std::function<void()> onSeen) {
    _options.push_back({std::move(name), "", std::move(help), std::move(onSeen), nullptr});
}

void CommandLine::Value(std::string name, std::string metavar, std::string help, ValueHandler onValue) {
    _options.push_back({std::move(name), std::move(metavar), std::move(help), nullptr, std::move(onValue)});
}

const CommandLine::Option* CommandLine::Find(std::string_view name) const {
    // Searched in order of registration, so of two options with the same name the first is found.
    for (const Option& o : _options)
        if (o.name == name) return &o;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) const {
    std::vector<std::string> args;
    // Skips the program name. A null entry becomes an empty string, which the other overload then
    // refuses as an unexpected argument.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return Parse(args, error);
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // The length test refuses a bare "--", which has no name after the dashes.
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            error = "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
        std::string_view name = arg.substr(2);
        std::optional<std::string_view> inlineValue;
        // Only the first equals sign splits, so --data-dir=a=b gives the value "a=b". An empty
        // value, as in --seed=, still counts as given and goes to the handler instead of taking
        // the next argument.
        if (auto eq = name.find('='); eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Option* option = Find(name);
        if (!option) {
            error = "unknown option --" + std::string(name);
            return false;
        }
        if (option->metavar.empty()) {
            if (inlineValue) {
                error = "--" + option->name + " takes no value";
                return false;
            }
            if (option->onFlag) option->onFlag();
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, even with leading dashes, and the
            // index moves on so that it is not read again as an option.
            value = args[++i];
        } else {
            error = "--" + option->name + " needs " + option->metavar;
            return false;
        }
        std::string why;
        if (option->onValue && !option->onValue(value, why)) {
            error = "--" + option->name + ": " + (why.empty() ? "bad value '" + std::string(value) + "'" : why);
            return false;
        }
    }
    return true;
}

std::string CommandLine::Help(std::string_view program, std::string_view summary) const {
    std::ostringstream out;
    out << "Usage: " << program << " [options]\n" << summary << "\n\nOptions:\n";
    for (const Option& o : _options) {
        std::string left = "  --" + o.name + (o.metavar.empty() ? "" : " " + o.metavar);
        // Pads to a 28-character column: "  --seed N" has 10 characters and gets 18 spaces. A
        // longer left side gets two spaces instead, so the help text never touches it.
        if (left.size() < 28) left.resize(28, ' ');
        else left += "  ";
        out << left << o.help << "\n";
    }
    return out.str();
}

std::optional<std::uint64_t> CommandLine::ParseUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    if (text.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" parses as 12 but stops before the x, while a number beyond 64
    // bits sets ec. A sign or a leading space fails too.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> CommandLine::ParseSeconds(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars for double is not in every standard library we build with; stod is, with checks
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(std::string(text), &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // stod stops at the first character it cannot use, so "1.5s" gives 1.5 with used at 3 of 4 and
    // is refused. It also accepts "inf" and "nan", which isfinite turns away.
    if (used != text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> CommandLine::ParseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    // Splits at the first x, so "1280x720x2" leaves "720x2" for the height, which ParseUnsigned
    // refuses.
    const auto w = ParseUnsigned(text.substr(0, x)), h = ParseUnsigned(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return std::nullopt;
    return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}
