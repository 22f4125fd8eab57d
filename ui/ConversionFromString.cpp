/*
 * Text helpers that report bad input to the log and return a fallback instead of throwing: 0, a
 * default date or no value. Empty numbers and dates give the fallback silently. The clipboard part
 * keeps its own copy of the text and forwards it to a sink when one is set.
 */
#include "ui/ConversionFromString.h"

#include <charconv>

#include "ui/PrintLog.h"

std::string_view ColorTypeName(ColorType color) {
    // Indexed by the enum's value, so the order must match ColorType: Grey is 8 and is the ninth
    // name. A new colour needs an entry in both.
    static constexpr std::string_view names[] = {
        "Aqua",   "Black",     "Blue",   "Brown",   "Cyan",   "Darkblue", "Fuchsia", "Green",
        "Grey",   "Lightblue", "Lime",   "Magenta", "Maroon", "Navy",     "Olive",   "Orange",
        "Purple", "Red",       "Silver", "Teal",    "White",  "Yellow"};
    const auto i = static_cast<std::int32_t>(color);
    if (i < 0 || i >= static_cast<std::int32_t>(std::size(names))) return "Unknown";
    return names[i];
}

namespace {
// A static inside a function is created on first use, so it is ready even for calls made during
// static initialisation.
std::function<void(const std::string&)>& ClipboardSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
std::string& ClipboardCopy() {
    static std::string text;
    return text;
}
}  // namespace

std::string ConversionFromString::ColorIt(std::string_view text, ColorType color) {
    std::string out = "<Color=";
    out += ColorTypeName(color);
    out += '>';
    out += text;
    out += "</Color>";
    return out;
}

int ConversionFromString::ToInt(std::string_view text) {
    if (text.empty()) return 0;
    std::string_view digits = text;
    // std::from_chars takes a minus sign but not a plus, so the plus is removed first.
    if (digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        PrintLog::Error("Conversion error: the value " + std::string(text) + " is too large");
        return 0;
    }
    // The end check rejects trailing characters: "12a" parses as 12 but stops early, so the result
    // is 0.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        PrintLog::Error("Conversion error: " + std::string(text) + " is not a whole number");
        return 0;
    }
    return value;
}

DateTime ConversionFromString::ToDate(std::string_view text) {
    if (text.empty()) return DateTime{};
    if (auto date = DateAndTimeHelper::ParseDateTime(text)) return *date;
    PrintLog::Error("Conversion error: " + std::string(text) + " is not a date");
    return DateTime{};
}

std::optional<std::string> ConversionFromString::ToUUID(std::string_view text) {
    // Only the length is checked, not the characters; anything after the first 32 is dropped.
    if (text.size() < 32) {
        PrintLog::Warning("Error: converting to UUID: the text has " + std::to_string(text.size()) +
                          " characters, 32 are needed");
        return std::nullopt;
    }
    std::string out;
    out.reserve(36);
    std::size_t at = 0;
    // The groups add up to 32 and start at 0, 8, 12, 16 and 20; four hyphens bring the result to
    // 36.
    for (std::size_t group : {8, 4, 4, 4, 12}) {
        if (!out.empty()) out += '-';
        out.append(text.substr(at, group));
        at += group;
    }
    return out;
}

void ConversionFromString::CopyToClipboard(const std::string& text) {
    // Stored before the sink is called, so ClipboardText works without a sink too.
    ClipboardCopy() = text;
    if (ClipboardSink()) ClipboardSink()(text);
}

// Replaces the earlier sink; an empty function switches forwarding off.
void ConversionFromString::SetClipboardSink(std::function<void(const std::string&)> sink) {
    ClipboardSink() = std::move(sink);
}

// The reference is to the shared copy, so its text changes with the next CopyToClipboard.
const std::string& ConversionFromString::ClipboardText() {
    return ClipboardCopy();
}
