/*
 * Joins the button's clicks at start, if there is a button, and looks the controller up at each
 * click, so it may appear later.
 */
#include "ui/ButtonHaptic.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "ui/HapticFeedbackController.h"

void ButtonHaptic::Start() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    _clickSub = button->OnClick().Subscribe([] {
        if (auto* haptics = HapticFeedbackController::GetInstance()) haptics->PlayHapticEffectOnButtonClick();
    });
}
