#include "ui/ToggleHapticFeature.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "ui/ClickSoundScript.h"
#include "ui/HapticFeedbackController.h"

namespace {
void ShowIcon(Image* icon, bool on, const std::string& onIcon, const std::string& offIcon) {
    if (icon) icon->SetPicture(on ? onIcon : offIcon);
}
}  // namespace

void ToggleHapticFeature::Start() {
    // Settings may be handed in after the object was made (and first enabled).
    RefreshIcon();
    if (auto* button = GetComponent<Button>()) _clickSub = button->OnClick().Subscribe([this] { Toggle(); });
}

void ToggleHapticFeature::OnEnable() {
    auto* haptics = HapticFeedbackController::GetInstance();
    _on = haptics && haptics->IsHapticEffectEnabled();
    RefreshIcon();
    if (_firstEnable) {
        _firstEnable = false;
        if (auto* click = GetComponent<ClickSoundScript>()) click->GiveHapticVibration = false;
    }
}

void ToggleHapticFeature::RefreshIcon() {
    ShowIcon(IconImage, _on, OnIcon, OffIcon);
}

void ToggleHapticFeature::Toggle() {
    _on = !_on;
    auto* haptics = HapticFeedbackController::GetInstance();
    if (haptics) {
        haptics->EnableHapticEffect(_on);
        haptics->PlayHapticFeedback(HapticPreset::LightImpact);
    }
    RefreshIcon();
}
