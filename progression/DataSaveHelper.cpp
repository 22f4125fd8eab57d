/*
 * Turns a text-to-text table into a list of keyed records and back, keeping the order of the
 * entries.
 */
#include "progression/DataSaveHelper.h"

void DataSaveHelper::SaveHashTableToFile(const Hashtable& hashtable, const std::string& fileName) {
    // Saving an empty table therefore can't be used to clear a file; DeleteFile does that.
    if (hashtable.empty()) return;
    std::vector<DataWithKey> entries;
    entries.reserve(hashtable.size());
    // Values are stored as they stand, while SaveDictionaryToFile first converts its values to
    // JSON text.
    for (const auto& [key, value] : hashtable) entries.push_back({key, value, 0});
    const std::string json = JsonHelper::ToJson(entries);
    EngineLog::Info("____data to store is : " + json);
    FileCRUD::SaveToFile(json, fileName);
}

std::optional<DataSaveHelper::Hashtable> DataSaveHelper::LoadDataToHashtable(const std::string& fileName) {
    auto entries = LoadEntries(fileName);
    if (!entries) return std::nullopt;
    Hashtable out;
    for (const auto& entry : *entries) out.emplace_back(entry.key, entry.data);
    return out;
}

std::optional<std::vector<DataWithKey>> DataSaveHelper::LoadEntries(const std::string& fileName) {
    return FileCRUD::LoadItems<DataWithKey>(fileName, "Failed to read the keyed data " + fileName + ": ");
}
