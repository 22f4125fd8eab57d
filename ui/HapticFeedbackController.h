/*
 * Gives each game moment its own configurable preset and sends them through one gated method, so
 * the on/off check sits in a single place. Button clicks go apart: they have an extra flag and
 * play a constant pulse instead of a preset.
 */
#pragma once

#include "engine/core/Component.h"
#include "ui/Haptics.h"
#include "ui/Singleton.h"

// The game's vibrations with their on/off switch ("key_haptic_effect_enable", 1 = on), which is
// also handed to the haptics library's global switch.
class HapticFeedbackController final : public Component, public Singleton<HapticFeedbackController> {
public:
    static constexpr const char* KEY_HAPTIC_EFFECT = "key_haptic_effect_enable";

    // Affects button clicks only; the preset calls do not look at it.
    bool enableButtonHaptic = true;
    HapticPreset hapticEffectInvalidCard = HapticPreset::MediumImpact;
    HapticPreset hapticEffectPlayerTurn = HapticPreset::SoftImpact;
    HapticPreset gameOverHapticEffect = HapticPreset::MediumImpact;
    HapticPreset roundCompleteHapticEffect = HapticPreset::SoftImpact;
    HapticPreset cardThrowHapticEffect = HapticPreset::LightImpact;

    void PlayHapticEffectOnButtonClick();
    void PlayCardThrowHaptic() { PlayHapticFeedback(cardThrowHapticEffect); }
    void PlayHapticForInvalidCard() { PlayHapticFeedback(hapticEffectInvalidCard); }
    void PlayHapticForPlayerTurn() { PlayHapticFeedback(hapticEffectPlayerTurn); }
    void PlayRoundOverHapticEffect() { PlayHapticFeedback(roundCompleteHapticEffect); }
    void PlayGameOverHapticEffect() { PlayHapticFeedback(gameOverHapticEffect); }
    void PlayHapticFeedback(HapticPreset preset);

    bool IsHapticEffectEnabled();
    void EnableHapticEffect(bool on);

protected:
    void Start() override;

private:
    void LoadSwitch();
    // Once loaded it is 0 or 1 and LoadSwitch returns early, so a later change to the stored key
    // is seen only if made through EnableHapticEffect.
    int _enabled = -1;  // -1: not read yet
};
