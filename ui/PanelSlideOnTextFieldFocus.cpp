/*
 * Slides the object between the position recorded in Awake and that of finalPosition. The field's
 * focus events and the application focus report both end in MoveTo, which replaces the tween in
 * progress. The subscriptions capture this, so they are dropped in OnDestroy.
 */
#include "ui/PanelSlideOnTextFieldFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/widgets/InputField.h"

void PanelSlideOnTextFieldFocus::Awake() {
    initialPosition = GetTransform().Position();
}

void PanelSlideOnTextFieldFocus::SetInputField(InputField* field) {
    _inputField = field;
    // Dropping the old subscriptions before the null check means a null field just detaches the
    // panel, and a replaced field stops driving it.
    _focusGained.Reset();
    _focusLost.Reset();
    if (!field) return;
    _focusGained = field->OnFocusGained().Subscribe([this] { MoveToTarget(); });
    _focusLost = field->OnFocusLost().Subscribe([this] { MoveBack(); });
}

void PanelSlideOnTextFieldFocus::OnApplicationFocus(bool hasFocus, bool keyboardVisible) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Only mixed flags move the panel; when both are true or both false it stays where it is.
    if (hasFocus && !keyboardVisible)
        MoveBack();
    else if (!hasFocus && keyboardVisible)
        MoveToTarget();
}

void PanelSlideOnTextFieldFocus::MoveToTarget() {
    if (Transform* target = finalPosition.Get(); target && GetGameObject().ActiveInHierarchy())
        MoveTo(target->Position());
}

void PanelSlideOnTextFieldFocus::MoveBack() {
    if (GetGameObject().ActiveInHierarchy()) MoveTo(initialPosition);
}

void PanelSlideOnTextFieldFocus::MoveTo(Vector3 world) {
    Transform& t = GetTransform();
    // A quick focus change must not leave two tweens pulling the same transform.
    Tween::KillTweensOf(t);
    Tween::Move(t, world, animationTime).SetEase(ease).SetUpdate(true).OnComplete([&t, world] {
        t.SetPosition(world);
    });
}

void PanelSlideOnTextFieldFocus::OnDestroy() {
    _focusGained.Reset();
    _focusLost.Reset();
}
