/*
 * Start adds the squash and joins the click; OnClicked then asks the shared haptic and audio
 * controllers, skipping one that is absent. Whether to buzz is settled at start: a haptic
 * controller that appears later does not switch it back on.
 */
#include "ui/ClickSoundScript.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "ui/BtnPuchuk.h"
#include "ui/ButtonHaptic.h"
#include "ui/HapticFeedbackController.h"
#include "ui/MainAudioManager.h"

void ClickSoundScript::Start() {
    // A second squash component would animate the same scale twice.
    if (EnablePuchuk && !GetComponent<BtnPuchuk>()) GetGameObject().AddComponent<BtnPuchuk>();
    if (auto* button = GetComponent<Button>())
        _clickSub = button->OnClick().Subscribe([this] { OnClicked(); });
    // A ButtonHaptic on the same object buzzes already.
    if (GetComponent<ButtonHaptic>() || !HapticFeedbackController::GetInstance()) GiveHapticVibration = false;
}

void ClickSoundScript::OnClicked() {
    // Buzz and sound share this block, so an exception from the buzz also skips the sound.
    try {
        if (GiveHapticVibration)
            if (auto* haptics = HapticFeedbackController::GetInstance())
                haptics->PlayHapticEffectOnButtonClick();
        if (!DontPlayClickSound)
            if (auto* audio = MainAudioManager::GetInstance())
                audio->PlayAudio(SoundToPlayEnum::button_click, false);
    } catch (const std::exception&) {
        // A click never fails because its sound did.
    }
}
