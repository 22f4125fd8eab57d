/*
 * Links the toggle to HapticFeedbackController: without a controller the setting reads as off and
 * writes are dropped.
 */
#include "ui/ToggleHapticFeature.h"

#include "ui/ClickSoundScript.h"
#include "ui/HapticFeedbackController.h"

bool ToggleHapticFeature::ReadSetting() const {
    auto* haptics = HapticFeedbackController::GetInstance();
    return haptics && haptics->IsHapticEffectEnabled();
}

void ToggleHapticFeature::WriteSetting(bool on) {
    auto* haptics = HapticFeedbackController::GetInstance();
    if (!haptics) return;
    haptics->EnableHapticEffect(on);
    // Comes after the switch, so the pulse is requested under the new setting.
    haptics->PlayHapticFeedback(HapticPreset::LightImpact);
}

void ToggleHapticFeature::MuteButtonFeedback(ClickSoundScript& click) { click.GiveHapticVibration = false; }
