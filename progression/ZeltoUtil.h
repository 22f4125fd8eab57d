#pragma once

#include <functional>
#include <optional>
#include <string>

#include "progression/ZeltoConstants.h"

// Scene changes and coin texts used everywhere.
class ZeltoUtil {
public:
    // What the ad rules say about a transition: show an interstitial, and from which network.
    struct TransitionAdChoice {
        bool show = false;
        std::string network;
    };
    // The ad controller hands its rules in here (it sits above this layer); nullopt = no rules yet.
    using TransitionAdRules = std::function<std::optional<TransitionAdChoice>(GameActionsEnum)>;
    static void SetTransitionAdRules(TransitionAdRules rules);

    static void LoadMainScene(GameActionsEnum gameAction);
    static void LoadGameScene(GameActionsEnum gameAction);
    static bool CanShowInterstitialAds(GameActionsEnum gameAction);

    // totalPoints x GameRate, held inside the 32-bit range.
    static int GetCoinPerPoint(int totalPoints);
    // 1234567 -> "1,234,567".
    static std::string AddComma(long long number);
    // The short format: 9999 -> "9999", 10500 -> "10.5K", 1234567 -> "1.23M".
    static std::string FormatNumberToMillion(long long num);
    // Cuts the text to floatPoints digits after the point (no rounding) and appends mile.
    static std::string FormatNumberHelper(const std::string& numToString, const std::string& mile,
                                          int floatPoints);

    static void ResetForTests();

private:
    static void LoadThroughTransition(const char* target, GameActionsEnum gameAction);
};
