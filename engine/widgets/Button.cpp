/*
 * Runs Selectable's handling of a press or release first, then raises the matching event if the
 * button is interactable.
 */
#include "engine/widgets/Button.h"

void Button::Press() {
    if (IsInteractable()) _onClick.Invoke();
}

void Button::OnPress(UIPointerEvent& event) {
    Selectable::OnPress(event);
    if (IsInteractable()) _onPointerDown.Invoke();
}

void Button::OnRelease(UIPointerEvent& event) {
    Selectable::OnRelease(event);
    if (IsInteractable()) _onPointerUp.Invoke();
}

void Button::OnClick(UIPointerEvent&) {
    Press();
}
