/*
 * Builds a test panel with one button per haptic preset, plus buttons to toggle the panel and
 * replay the last choice.
 */
#include "ui/HapticCheckPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "ui/HapticFeedbackController.h"

void HapticCheckPanel::Start() {
    if (Panel) Panel->SetActive(false);
    if (ShowHideButton)
        _subs.push_back(ShowHideButton->OnClick().Subscribe([this] {
            if (Panel) Panel->SetActive(!Panel->ActiveSelf());
        }));
    if (PlayButton) _subs.push_back(PlayButton->OnClick().Subscribe([this] { PlayCurrent(); }));
    // Without a list parent there are no preset buttons, but the two subscriptions above still
    // work.
    if (!PresetListParent) return;
    for (HapticPreset preset : AllHapticPresets()) {
        Button& choice =
            Style::MakeButton(*PresetListParent, HapticPresetName(preset), Palette::Secondary, {300, 64});
        choice.GetGameObject().SetName(HapticPresetName(preset));
        // The preset is captured by value, because the loop variable is gone when the click
        // arrives.
        _subs.push_back(choice.OnClick().Subscribe([this, preset] { Choose(preset); }));
    }
}

void HapticCheckPanel::Choose(HapticPreset preset) {
    // Remembered even when no controller exists, so PlayCurrent uses the latest choice.
    _current = preset;
    if (auto* haptics = HapticFeedbackController::GetInstance()) haptics->PlayHapticFeedback(preset);
}

void HapticCheckPanel::PlayCurrent() {
    EngineLog::Info(std::string("hapticType is : ") + HapticPresetName(_current));
    if (auto* haptics = HapticFeedbackController::GetInstance()) haptics->PlayHapticFeedback(_current);
}
