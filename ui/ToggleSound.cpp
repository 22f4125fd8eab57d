#include "ui/ToggleSound.h"

#include "ui/ClickSoundScript.h"
#include "ui/MainAudioManager.h"

bool ToggleSound::ReadSetting() const {
    auto* audio = MainAudioManager::GetInstance();
    return audio && audio->IsSoundOn();
}

void ToggleSound::WriteSetting(bool on) {
    auto* audio = MainAudioManager::GetInstance();
    if (!audio) return;
    audio->EnableSound(on);
    // Played after switching, so it is heard only when sound is on.
    audio->PlayClickSound(false);
}

void ToggleSound::MuteButtonFeedback(ClickSoundScript& click) { click.DontPlayClickSound = true; }
