/*
 * Passes strings to and from the current preferences store, where a missing key reads as an empty
 * string.
 */
#include "progression/LocalData.h"

void LocalData::SaveString(const std::string& key, const std::string& data) {
    Preferences::Current().SetString(key, data);
}

std::string LocalData::GetString(const std::string& key) {
    return Preferences::Current().GetString(key, "");
}

void LocalData::DeleteData(const std::string& key) {
    Preferences::Current().DeleteKey(key);
}
