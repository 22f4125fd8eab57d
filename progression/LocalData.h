#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/Preferences.h"
#include "progression/JsonHelper.h"

// Records and plain strings kept in the preferences store (Preferences::Current()).
class LocalData {
public:
    // The record stored under key; defaultData when the key is absent or empty. A stored text
    // that does not parse is logged and also gives defaultData (the text stays until the next save).
    template <typename T>
    static T GetObject(const std::string& key, T defaultData) {
        const std::string text = GetString(key);
        if (text.empty()) return defaultData;
        std::string error;
        if (auto record = FromJsonText<T>(text, &error)) return std::move(*record);
        EngineLog::Error("Failed to read the stored data of " + key + ": " + error);
        return defaultData;
    }

    template <typename T>
    static void SaveObject(const std::string& key, const T& data) {
        SaveString(key, ToJsonText(data));
    }

    // Stored in the wrapper form {"Items":[...]}.
    template <typename T>
    static void SaveList(const std::string& key, const std::vector<T>& data) {
        SaveString(key, JsonHelper::ToJson(data));
    }

    static void SaveString(const std::string& key, const std::string& data);
    static std::string GetString(const std::string& key);  // empty when absent
    static void DeleteData(const std::string& key);
};
