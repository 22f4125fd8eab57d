#pragma once

#include <functional>
#include <string>

#include "progression/CurrencyManager.h"
#include "progression/NumberDataUpdater.h"

class Button;

// A coin (or gem) counter. A new user sees 0 until the first-launch gift; every change counts
// to the new balance and, while animation is on, punches the counter.
class CurrencyUI : public NumberDataUpdater {
public:
    ECurrency eCurrencyType = ECurrency::coin;
    bool CanWatchAdsOnClick = false;

    // The rewarded-video offer lives in the ads layer; it hands in what a tap on the counter does.
    static inline std::function<void(ECurrency)> ShowPanelToWatchAdsHandler;

    void CurrencyUpdated(const std::string& identifier, int value);
    void Animate();
    void ShowPanelToWatchAds();
    bool CanAnimate() const { return _canAnimate; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();

    Button* _button = nullptr;
    bool _canAnimate = true;
    Event<const std::string&, int>::Subscription _updated;
    Event<bool>::Subscription _animate;
    Event<>::Subscription _click;
};
