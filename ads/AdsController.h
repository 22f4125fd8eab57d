#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"

// The one decision point for advertisements. No ad network is wired in yet: Init only records
// that it ran, an interstitial request opens nothing and the banner is never up. Callers still go
// through here, so the time-outs that guard a missing ad already run.
class AdsController {
public:
    static inline Event<> OnInterstitialAdOpened;
    static inline Event<> OnInterstitialAdClosed;

    static void Init();
    static bool IsInitialized() { return _initialized; }
    // Asks the named network for an interstitial; nothing opens while there is no network.
    static void ShowInterstitial(const std::string& network);
    static void HideBanner();
    // Coins a rewarded video gives, from the ad rules; none while there are no rules.
    static std::optional<int> RewardAdGiveCoins() { return _rewardAdGivecoins; }
    static void SetRewardAdGiveCoins(std::optional<int> coins) { _rewardAdGivecoins = coins; }
    static bool IsRewardedVideoAvailable() { return false; }

    static void ResetForTests();

private:
    static inline bool _initialized = false;
    static inline std::optional<int> _rewardAdGivecoins;
};
