#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

// The two kinds of money; a currency's identifier is its value's name.
enum class ECurrency { coin = 0, gem = 1 };

const char* CurrencyIdentifier(ECurrency currency);
std::optional<ECurrency> ParseCurrency(const std::string& identifier);

// One balance, for callers that pass balances around; not stored.
struct CurrencyData {
    std::string identifier;
    int value = 0;
};

// The balances and their storage in the preferences store. Every change is written at once.
class CurrencyManager {
public:
    static constexpr const char* KEY_CURRENCY_DATA = "key_saved_currency_data";
    static constexpr const char* KEY_FIRST_TIME_LOGIN = "Key_first_time_login";

    CurrencyManager();

    Event<const std::string&, int> OnCurrencyUpdated;
    // True while the first-launch flag is still set: counters show 0 until the gift is given.
    bool IsNewUser = true;

    void IncreaseCurrency(const std::string& currencyIdentifier, int increasingValue);
    void DecreaseCurrency(const std::string& currencyIdentifier, int decreasingValue);
    int GetCurrencyValue(const std::string& currencyIdentifier, bool valueToDisplay) const;
    void SetCurrencyValue(const std::string& currencyIdentifier, int value);
    void RefreshCurrenciesValues();
    void SaveCurrencyData();
    void LoadSavedCurrencyData();
    static int GetDefaultCurrency(const std::string& item);
    void RemoveAllListeners();

    const std::vector<std::pair<std::string, int>>& Balances() const { return _currencyDictionary; }

private:
    int* Find(const std::string& identifier);
    void Put(const std::string& identifier, int value);
    void ClearNewUser();

    // Insertion order matters: it is the order of the stored identifier list.
    std::vector<std::pair<std::string, int>> _currencyDictionary;
};
