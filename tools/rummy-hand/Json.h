/*
 * Turns text and truth values into JSON literals, which the callers join into objects and arrays
 * themselves.
 */
#pragma once

#include <string>
#include <string_view>

// The few JSON pieces the tool prints, written by hand so the tool links the rules engine only.
class Json {
public:
    static std::string Quote(std::string_view text) {
        std::string out = "\"";
        for (char c : text) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        static constexpr char hex[] = "0123456789abcdef";
                        out += "\\u00";
                        out += hex[(c >> 4) & 0xf];
                        out += hex[c & 0xf];
                    } else {
                        out += c;
                    }
            }
        }
        out += '"';
        return out;
    }

    static std::string Bool(bool value) { return value ? "true" : "false"; }
};
