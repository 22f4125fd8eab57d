/*
 * Keeps a switch's icon in step with its stored setting. Enabling reads the setting afresh, so a
 * change made while the switch was hidden shows; a click flips the state, redraws and then stores
 * it.
 */
#include "ui/IconToggle.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "ui/ClickSoundScript.h"

void IconToggle::Start() {
    // Settings may be handed in after the object was made (and first enabled).
    RefreshIcon();
    if (auto* button = GetComponent<Button>()) _clickSub = button->OnClick().Subscribe([this] { Toggle(); });
}

void IconToggle::OnEnable() {
    _on = ReadSetting();
    RefreshIcon();
    // Muting is needed once per object, not at each showing.
    if (_firstEnable) {
        _firstEnable = false;
        if (auto* click = GetComponent<ClickSoundScript>()) MuteButtonFeedback(*click);
    }
}

void IconToggle::RefreshIcon() {
    if (IconImage) IconImage->SetPicture(_on ? OnIcon : OffIcon);
}

void IconToggle::Toggle() {
    _on = !_on;
    RefreshIcon();
    WriteSetting(_on);
}
