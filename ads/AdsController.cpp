/*
 * Answers an interstitial request with a log line alone and raises neither event.
 */
#include "ads/AdsController.h"

#include "engine/core/Log.h"

void AdsController::Init() {
    _initialized = true;
}

void AdsController::ShowInterstitial(const std::string& network) {
    EngineLog::Info("No ad network to show an interstitial of " + network);
}

void AdsController::HideBanner() {}

// Statics outlive a test, so state and listeners are reset together.
void AdsController::ResetForTests() {
    _initialized = false;
    _rewardAdGivecoins.reset();
    OnInterstitialAdOpened.Clear();
    OnInterstitialAdClosed.Clear();
}
