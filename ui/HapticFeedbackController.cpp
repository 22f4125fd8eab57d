/*
 * Gates the vibrations behind a stored switch that is read lazily. Each play request asks for the
 * switch first, so one made before Start still loads it and hands it to the library.
 */
#include "ui/HapticFeedbackController.h"

#include "engine/storage/Preferences.h"

void HapticFeedbackController::Start() {
    LoadSwitch();
}

void HapticFeedbackController::LoadSwitch() {
    if (_enabled >= 0) return;
    // With no stored value the default 1 means on; a stored value other than 1 counts as off.
    _enabled = Preferences::Current().GetInt(KEY_HAPTIC_EFFECT, 1) == 1 ? 1 : 0;
    Haptics::Current().SetGlobalEnabled(_enabled == 1);
}

bool HapticFeedbackController::IsHapticEffectEnabled() {
    LoadSwitch();
    return _enabled == 1;
}

void HapticFeedbackController::EnableHapticEffect(bool on) {
    Haptics::Current().SetGlobalEnabled(on);
    _enabled = on ? 1 : 0;
    Preferences::Current().SetInt(KEY_HAPTIC_EFFECT, _enabled);
}

void HapticFeedbackController::PlayHapticEffectOnButtonClick() {
    if (!enableButtonHaptic || !IsHapticEffectEnabled()) return;
    Haptics::Current().PlayConstant(0.01f, 0.01f, 0.01f);
}

void HapticFeedbackController::PlayHapticFeedback(HapticPreset preset) {
    if (!IsHapticEffectEnabled()) return;
    Haptics::Current().PlayPreset(preset);
}
