#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "progression/CurrencyManager.h"

// The static door to the balances. Every operation starts the manager first when needed.
class Currency {
public:
    static inline Event<const std::string&, int> OnCurrencyUpdated;
    // Coin counters punch on change while this is true and stay still otherwise.
    static inline Event<bool> OnAnimateStatusChange;

    static void Init();
    static void IncreaseCurrency(ECurrency eCurrency, int increasingValue);
    static void DecreaseCurrency(ECurrency eCurrency, int decreasingValue);
    static int GetCurrencyValue(ECurrency eCurrency, bool valueToDisplay = false);
    static void SetCurrencyValue(ECurrency eCurrency, int currencyValue);
    static void SetCurrencyAnimateState(bool canAnimate);
    static void CurrencyUpdated(const std::string& identifier, int value);
    static void RemoveListeners();

    // Identifier forms, for rewards that name their currency by text.
    static void IncreaseCurrency(const std::string& identifier, int increasingValue);

    static bool IsNewUser();
    static bool IsInitialized() { return _initialized; }
    static CurrencyManager& Manager();

    // Forgets the manager and every listener, as in a fresh process (tests).
    static void ResetForTests();

private:
    static inline bool _initialized = false;
    static inline std::unique_ptr<CurrencyManager> _currencyManager;
    static inline Event<const std::string&, int>::Subscription _forward;
};

// Picture names for coin amounts, looked up in the picture catalogue.
struct CurrencyNames {
    static constexpr const char* coin_single = "coin";
    static std::string GetCoinImage(int coinValueToGet);
};
