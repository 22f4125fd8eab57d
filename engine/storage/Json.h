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

// How a byte stands inside a JSON string written by hand: as it is (printable ASCII), after a
// backslash (a quote or a backslash), or not at all by hand (control bytes and anything beyond
// ASCII are left to the library). One look-up a byte: the saved game checks its names at every save.
enum class JsonByte : unsigned char { AsIs, Escaped, Other };
inline JsonByte JsonByteKind(char c) {
    static constexpr auto kKind = [] {
        std::array<JsonByte, 256> kind{};
        for (int b = 0; b < 256; ++b)
            kind[static_cast<std::size_t>(b)] = b < 0x20 || b >= 0x7f   ? JsonByte::Other
                                                : b == '"' || b == '\\' ? JsonByte::Escaped
                                                                        : JsonByte::AsIs;
        return kind;
    }();
    return kKind[static_cast<unsigned char>(c)];
}

// Text that stands inside a JSON string as it is, so a writer by hand may put it out between
// quotes and leave anything else to the library.
inline bool IsPlainJsonText(std::string_view s) {
    bool plain = true;
    for (const char c : s) plain &= JsonByteKind(c) == JsonByte::AsIs;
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
