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

    // The rewarded-video offer lives in the ads layer; it hands in what a tap on the counter does,
    // showing the texts below with the coin picture for the amount.
    static inline std::function<void(ECurrency)> ShowPanelToWatchAdsHandler;
    static constexpr const char* kWatchAdsTitle = "Get Free Coins";
    // "Get 500 coins \n Watching video ad"
    static std::string WatchAdsMessage(int amount) {
        return "Get " + std::to_string(amount) + " coins \n Watching video ad";
    }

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
