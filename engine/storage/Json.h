#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

// JSON of plain records. Members are written in declaration order under their field names;
// reading leaves absent members at their defaults and ignores unknown ones.
using Json = nlohmann::ordered_json;

#define RUMMY_JSON_TO(field) j[#field] = r.field;
#define RUMMY_JSON_FROM(field)                                       \
    if (auto it = j.find(#field); it != j.end() && !it->is_null()) { \
        it->get_to(r.field);                                         \
    }

// JSON_RECORD(Type, a, b, c) beside the struct (same namespace) makes Type a plain record.
#define JSON_RECORD(Type, ...)                                                                    \
    inline void to_json(Json& j, const Type& r) {                                                 \
        j = Json::object();                                                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RUMMY_JSON_TO, __VA_ARGS__))                     \
    }                                                                                             \
    inline void from_json(const Json& j, Type& r) {                                               \
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "record expected", &j); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RUMMY_JSON_FROM, __VA_ARGS__))                   \
    }

// Printable ASCII without quotes or backslashes: text that stands inside a JSON string as it is,
// so a writer by hand may put it out between quotes and leave anything else to the library.
inline bool IsPlainJsonText(std::string_view s) {
    // One look-up a byte: the saved game checks its group names at every save.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x7f; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
        return plain;
    }();
    bool plain = true;
    for (const char c : s) plain &= kPlain[static_cast<unsigned char>(c)];
    return plain;
}

// The record as compact JSON text. Bytes that are not UTF-8 (a name typed on an odd keyboard)
// become U+FFFD instead of throwing.
template <typename T>
std::string ToJsonText(const T& record) {
    return Json(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Parses a record; on any failure returns nullopt and fills error (the caller logs it).
template <typename T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr) {
    try {
        T record{};
        Json::parse(text).get_to(record);
        return record;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
