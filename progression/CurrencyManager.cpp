/*
 * Keeps the balances in a small in-memory list and writes the whole list to the preferences store
 * on each change. A change works out the new balance, puts it in the list, saves, and only then
 * raises OnCurrencyUpdated, so a listener that reads back sees the stored value. Storage has two
 * parts: an integer under each identifier, and a JSON list of the identifiers that tells loading
 * which integers to read.
 */
#include "progression/CurrencyManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "progression/JsonHelper.h"
#include "progression/LocalData.h"

namespace {

// Balances are 32-bit; a sum past the range stays at its end instead of wrapping.
int SaturatingAdd(int a, long long b) {
    // Added in the wider type first: 2147483647 plus 1 gives 2147483648 here and is then clamped
    // back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

const char* CurrencyIdentifier(ECurrency currency) {
    return currency == ECurrency::gem ? "gem" : "coin";
}

std::optional<ECurrency> ParseCurrency(const std::string& identifier) {
    if (identifier == "coin") return ECurrency::coin;
    if (identifier == "gem") return ECurrency::gem;
    return std::nullopt;
}

CurrencyManager::CurrencyManager() {
    IsNewUser = Preferences::Current().GetInt(KEY_FIRST_TIME_LOGIN, 1) == 1;
    RefreshCurrenciesValues();
}

int* CurrencyManager::Find(const std::string& identifier) {
    for (auto& [id, value] : _currencyDictionary)
        if (id == identifier) return &value;
    return nullptr;
}

void CurrencyManager::Put(const std::string& identifier, int value) {
    if (int* existing = Find(identifier)) {
        *existing = value;
    } else {
        _currencyDictionary.emplace_back(identifier, value);
    }
}

void CurrencyManager::ClearNewUser() {
    // Increase and decrease call this before raising the event, so counters that check IsNewUser
    // already show the real balance.
    if (!IsNewUser) return;
    Preferences::Current().SetInt(KEY_FIRST_TIME_LOGIN, 0);
    IsNewUser = false;
}

void CurrencyManager::IncreaseCurrency(const std::string& currencyIdentifier, int increasingValue) {
    ClearNewUser();
    const int* old = Find(currencyIdentifier);
    // An unknown identifier counts as 0. Put can grow the vector and move its elements, so old is
    // not used after this line.
    const int balance = std::max(0, SaturatingAdd(old ? *old : 0, increasingValue));
    Put(currencyIdentifier, balance);
    SaveCurrencyData();
    OnCurrencyUpdated.Invoke(currencyIdentifier, balance);
}

void CurrencyManager::DecreaseCurrency(const std::string& currencyIdentifier, int decreasingValue) {
    ClearNewUser();
    const int* old = Find(currencyIdentifier);
    // Negated as long long because the lowest int has no positive counterpart in int. A balance of
    // 50 less 80 gives -30, which is raised to 0.
    const int balance = std::max(0, SaturatingAdd(old ? *old : 0, -static_cast<long long>(decreasingValue)));
    Put(currencyIdentifier, balance);
    SaveCurrencyData();
    OnCurrencyUpdated.Invoke(currencyIdentifier, balance);
}

int CurrencyManager::GetCurrencyValue(const std::string& currencyIdentifier, bool valueToDisplay) const {
    if (valueToDisplay && IsNewUser) return 0;
    for (const auto& [id, value] : _currencyDictionary)
        if (id == currencyIdentifier) return value;
    return 0;
}

void CurrencyManager::SetCurrencyValue(const std::string& currencyIdentifier, int value) {
    // The new-user flag is left as it is, so display reads go on returning 0 while it is set.
    Put(currencyIdentifier, value);
    SaveCurrencyData();
    OnCurrencyUpdated.Invoke(currencyIdentifier, value);
}

void CurrencyManager::RefreshCurrenciesValues() {
    LoadSavedCurrencyData();
}

void CurrencyManager::SaveCurrencyData() {
    auto& prefs = Preferences::Current();
    if (_currencyDictionary.empty()) {
        prefs.DeleteKey(KEY_CURRENCY_DATA);
        return;
    }
    std::vector<std::string> identifiers;
    identifiers.reserve(_currencyDictionary.size());
    for (const auto& [id, value] : _currencyDictionary) {
        prefs.SetInt(id, value);
        identifiers.push_back(id);
    }
    LocalData::SaveString(KEY_CURRENCY_DATA, JsonHelper::ToJsonForNonClassArray(identifiers));
}

void CurrencyManager::LoadSavedCurrencyData() {
    std::vector<std::string> identifiers;
    const std::string saved = LocalData::GetString(KEY_CURRENCY_DATA);
    if (!saved.empty()) {
        std::string error;
        if (auto list = JsonHelper::FromJson<std::string>(saved, &error)) identifiers = std::move(*list);
        if (!error.empty()) EngineLog::Warning("Error : " + error);
    }
    // When no identifiers were read, both built-in currencies are used; their balances still come
    // from their own keys.
    if (identifiers.empty())
        identifiers = {CurrencyIdentifier(ECurrency::coin), CurrencyIdentifier(ECurrency::gem)};
    for (const auto& id : identifiers) {
        if (id.empty()) continue;
        // The default, 10000 for coin or 200 for gem, applies only when the key has no stored
        // integer.
        const int balance = Preferences::Current().GetInt(id, GetDefaultCurrency(id));
        Put(id, balance);
        // During construction nobody can have subscribed yet, so this reaches listeners only on a
        // later reload.
        OnCurrencyUpdated.Invoke(id, balance);
    }
}

int CurrencyManager::GetDefaultCurrency(const std::string& item) {
    if (item == "coin") return 10000;
    if (item == "gem") return 200;
    return 0;
}

void CurrencyManager::RemoveAllListeners() {
    OnCurrencyUpdated.Clear();
}
