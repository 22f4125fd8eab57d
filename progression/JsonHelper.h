#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"

// Stored arrays always travel inside a one-member record, {"Items":[...]}, so every stored
// document is an object and older files keep reading the same way.
class JsonHelper {
public:
    template <typename T>
    struct Wrapper {
        std::vector<T> Items;

        friend void to_json(Json& j, const Wrapper& w) {
            j = Json::object();
            j["Items"] = w.Items;
        }
        friend void from_json(const Json& j, Wrapper& w) {
            if (!j.is_object()) throw nlohmann::json::type_error::create(302, "record expected", &j);
            if (auto it = j.find("Items"); it != j.end() && !it->is_null()) it->get_to(w.Items);
        }
    };

    // A bare array text such as ["coin","gem"]. nullopt when it holds no array; on a parse
    // failure also fills error (the caller logs it).
    template <typename T>
    static std::optional<std::vector<T>> FromJson(std::string_view json, std::string* error = nullptr) {
        std::string wrapped;
        wrapped.reserve(json.size() + 10);
        wrapped.append("{\"Items\":").append(json).append("}");
        return FromJsonWithObject<T>(wrapped, error);
    }

    // A text that already is the wrapper. nullopt when "Items" is missing; on a parse failure
    // also fills error.
    template <typename T>
    static std::optional<std::vector<T>> FromJsonWithObject(std::string_view json,
                                                            std::string* error = nullptr) {
        if (error) error->clear();
        try {
            const Json document = Json::parse(json);
            if (!document.is_object())
                throw nlohmann::json::type_error::create(302, "record expected", &document);
            auto it = document.find("Items");
            if (it == document.end() || it->is_null()) return std::nullopt;
            return it->template get<std::vector<T>>();
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return std::nullopt;
        }
    }

    template <typename T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        return Json(Wrapper<T>{array}).dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
    }

    // For arrays of strings or numbers: the bare array text, e.g. ["coin","gem"].
    template <typename T>
    static std::string ToJsonForNonClassArray(const std::vector<T>& singleArray) {
        const std::string wrapped = ToJson(singleArray);
        constexpr std::size_t prefix = 9;  // {"Items":
        if (wrapped.size() <= prefix + 1) return {};
        return wrapped.substr(prefix, wrapped.size() - prefix - 1);
    }
};
