/*
 * Passes balance calls through to one lazily created CurrencyManager and re-raises that manager's
 * change event on a static event, so listeners can subscribe before the manager exists. Calls that
 * name a currency by enum are turned into identifier text on the way.
 */
#include "progression/Currency.h"

#include "progression/ZeltoConstants.h"

void Currency::Init() {
    if (_initialized) return;
    _initialized = true;
    _currencyManager = std::make_unique<CurrencyManager>();
    // Constructing the manager loads the balances and raises its event for each one before this
    // subscription exists, so those loads don't reach the static event.
    _forward = _currencyManager->OnCurrencyUpdated.Subscribe(
        [](const std::string& identifier, int value) { CurrencyUpdated(identifier, value); });
}

CurrencyManager& Currency::Manager() {
    Init();
    return *_currencyManager;
}

void Currency::IncreaseCurrency(ECurrency eCurrency, int increasingValue) {
    Manager().IncreaseCurrency(CurrencyIdentifier(eCurrency), increasingValue);
}

void Currency::IncreaseCurrency(const std::string& identifier, int increasingValue) {
    Manager().IncreaseCurrency(identifier, increasingValue);
}

void Currency::DecreaseCurrency(ECurrency eCurrency, int decreasingValue) {
    Manager().DecreaseCurrency(CurrencyIdentifier(eCurrency), decreasingValue);
}

int Currency::GetCurrencyValue(ECurrency eCurrency, bool valueToDisplay) {
    return Manager().GetCurrencyValue(CurrencyIdentifier(eCurrency), valueToDisplay);
}

void Currency::SetCurrencyValue(ECurrency eCurrency, int currencyValue) {
    Manager().SetCurrencyValue(CurrencyIdentifier(eCurrency), currencyValue);
}

void Currency::SetCurrencyAnimateState(bool canAnimate) {
    Init();
    OnAnimateStatusChange.Invoke(canAnimate);
}

void Currency::CurrencyUpdated(const std::string& identifier, int value) {
    OnCurrencyUpdated.Invoke(identifier, value);
}

void Currency::RemoveListeners() {
    Init();
    _currencyManager->RemoveAllListeners();
    OnCurrencyUpdated.Clear();
}

bool Currency::IsNewUser() {
    return Manager().IsNewUser;
}

void Currency::ResetForTests() {
    // The subscription is on the manager's own event, so it is dropped while the manager still
    // exists.
    _forward.Reset();
    _currencyManager.reset();
    _initialized = false;
    OnCurrencyUpdated.Clear();
    OnAnimateStatusChange.Clear();
}

std::string CurrencyNames::GetCoinImage(int coinValueToGet) {
    return ZeltoConstants::Names::GetCoinName(coinValueToGet);
}
