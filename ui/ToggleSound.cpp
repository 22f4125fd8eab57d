#include "ui/ToggleSound.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "ui/ClickSoundScript.h"
#include "ui/MainAudioManager.h"

namespace {
void ShowIcon(Image* icon, bool on, const std::string& onIcon, const std::string& offIcon) {
    if (icon) icon->SetPicture(on ? onIcon : offIcon);
}
}  // namespace

void ToggleSound::Start() {
    // Settings may be handed in after the object was made (and first enabled).
    RefreshIcon();
    if (auto* button = GetComponent<Button>()) _clickSub = button->OnClick().Subscribe([this] { Toggle(); });
}

void ToggleSound::OnEnable() {
    auto* audio = MainAudioManager::GetInstance();
    _on = audio && audio->IsSoundOn();
    RefreshIcon();
    if (_firstEnable) {
        _firstEnable = false;
        // The toggle plays its own click after switching, so it is heard only when sound is on.
        if (auto* click = GetComponent<ClickSoundScript>()) click->DontPlayClickSound = true;
    }
}

void ToggleSound::RefreshIcon() {
    ShowIcon(IconImage, _on, OnIcon, OffIcon);
}

void ToggleSound::Toggle() {
    _on = !_on;
    auto* audio = MainAudioManager::GetInstance();
    if (audio) audio->EnableSound(_on);
    RefreshIcon();
    if (audio) audio->PlayClickSound(false);
}
