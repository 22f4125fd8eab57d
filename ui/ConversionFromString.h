#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/ColorType.h"
#include "ui/DateAndTimeHelper.h"

// Conversions of texts met in stored values and remote documents.
class ConversionFromString {
public:
    // "<Color=Red>text</Color>".
    static std::string ColorIt(std::string_view text, ColorType color);
    // 0 for an empty text; 0 and a logged error for a text that is not a whole 32-bit number.
    static int ToInt(std::string_view text);
    // The zero date for an empty or unreadable text (the latter logged).
    static DateTime ToDate(std::string_view text);
    // The first 32 characters as 8-4-4-4-12 groups; nullopt (logged) for a shorter text.
    static std::optional<std::string> ToUUID(std::string_view text);

    // The desktop has no clipboard service in the engine yet: the text goes to the sink set here
    // (by the program), and is kept for ClipboardText() meanwhile.
    static void CopyToClipboard(const std::string& text);
    static void SetClipboardSink(std::function<void(const std::string&)> sink);
    static const std::string& ClipboardText();
};
