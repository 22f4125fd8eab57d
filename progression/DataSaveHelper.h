#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "progression/FileCRUD.h"
#include "progression/JsonHelper.h"

// One entry of a keyed-record file: the key and the value's text (JSON for typed values).
struct DataWithKey {
    std::string key;
    std::string data;
    std::int64_t expire_time = 0;  // never set; always written as 0
};

JSON_RECORD(DataWithKey, key, data, expire_time)

// Files of keyed records, {"Items":[{"key":..,"data":..,"expire_time":0},...]}. Dictionaries are
// lists of (key, value) in their enumeration order.
class DataSaveHelper {
public:
    template <typename T>
    using Dictionary = std::vector<std::pair<std::string, T>>;
    using Hashtable = std::vector<std::pair<std::string, std::string>>;

    // An empty dictionary writes nothing, so an existing file stays as it is.
    template <typename T>
    void SaveDictionaryToFile(const Dictionary<T>& dictionary, const std::string& fileName) {
        if (dictionary.empty()) return;
        std::vector<DataWithKey> entries;
        entries.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) entries.push_back({key, ToJsonText(value), 0});
        const std::string json = JsonHelper::ToJson(entries);
        EngineLog::Info("____data to store is : " + json);
        FileCRUD::SaveToFile(json, fileName);
    }

    // nullopt when the file is missing, empty or has no Items. An entry whose data does not
    // parse is logged and kept under its key with no value; the others are still read.
    template <typename T>
    std::optional<Dictionary<std::optional<T>>> LoadDataToDictionary(const std::string& fileName) {
        auto entries = LoadEntries(fileName);
        if (!entries) return std::nullopt;
        Dictionary<std::optional<T>> out;
        for (const auto& entry : *entries) {
            std::string error;
            auto value = FromJsonText<T>(entry.data, &error);
            if (!value) EngineLog::Warning("Parse failed: for:: " + entry.key + "::" + error);
            out.emplace_back(entry.key, std::move(value));
        }
        return out;
    }

    void SaveHashTableToFile(const Hashtable& hashtable, const std::string& fileName);
    std::optional<Hashtable> LoadDataToHashtable(const std::string& fileName);
    void DeleteFile(const std::string& fileName) { FileCRUD::DeleteFile(fileName); }

private:
    static std::optional<std::vector<DataWithKey>> LoadEntries(const std::string& fileName);
};

// A file holding an array of T in the wrapper form.
template <typename T>
class IFileSaver {
public:
    virtual ~IFileSaver() = default;

    void SaveList(const std::vector<T>& list, const std::string& destinationFilePath) {
        if (!list.empty()) SaveArray(list, destinationFilePath);
    }
    void SaveArray(const std::vector<T>& array, const std::string& destinationFilePath) {
        FileCRUD::SaveToFile(JsonHelper::ToJson(array), destinationFilePath);
    }
    // nullopt when the file is missing, empty, unreadable (logged and kept aside) or holds no items.
    std::optional<std::vector<T>> LoadArray(const std::string& destinationFilePath) {
        auto items = FileCRUD::LoadItems<T>(destinationFilePath,
                                            "Failed to read the stored list " + destinationFilePath + ": ");
        if (!items || items->empty()) return std::nullopt;
        return items;
    }
    std::optional<std::vector<T>> LoadList(const std::string& destinationFilePath) {
        return LoadArray(destinationFilePath);
    }
};

template <typename T>
class FileAccessorElement : public IFileSaver<T> {};

// New arrays with one element added or the first equal one removed.
template <typename T>
struct ArrayHelper {
    static std::vector<T> Add(const std::vector<T>& array, const T& data) {
        std::vector<T> out = array;
        out.push_back(data);
        return out;
    }
    static std::vector<T> Remove(const std::vector<T>& array, const T& data) {
        std::vector<T> out = array;
        for (auto it = out.begin(); it != out.end(); ++it)
            if (*it == data) {
                out.erase(it);
                break;
            }
        return out;
    }
    static void AddInPlace(std::vector<T>& array, const T& data) { array = Add(array, data); }
    static void RemoveInPlace(std::vector<T>& array, const T& data) { array = Remove(array, data); }
};
