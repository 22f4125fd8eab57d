/*
 * Runs the start hook before the ad controller and stores the region flag as 1 or 0.
 */
#include "ads/EUValidator.h"

#include <exception>

#include "ads/AdsController.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

void EUValidator::StartActions() {
    EngineLog::Info("EU start action");
    try {
        // A std::exception from the hook also skips Init; it is logged, not passed on.
        if (StartRemoteServices) StartRemoteServices();
        AdsController::Init();
    } catch (const std::exception& e) {
        EngineLog::Error(e.what());
    }
}

void EUValidator::SetEuData() {
    Preferences::Current().SetInt(_euKey, IsInEu ? 1 : 0);
}
