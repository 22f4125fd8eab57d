/*
 * Tracks pointer state and interactability and turns them into one tint on the target graphic.
 * Pointer events change the flags and apply the tint at once, while LateUpdate applies it again to
 * pick up changes in canvas groups, the hierarchy or the tints. A press shows only while the
 * pointer is inside, so sliding off hides it and coming back before release shows it again.
 */
#include "engine/widgets/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"

void Selectable::Awake() {
    if (!_target) _target = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    // A press still held must not show again when interaction is switched back on.
    if (!on) _pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic would otherwise keep the tint of its last state.
    if (Graphic* old = _target.Get(); old && old != graphic) old->SetTint(Color::White());
    _target = graphic;
    ApplyTint();
}

void Selectable::OnPress(UIPointerEvent&) {
    if (!IsInteractable()) return;
    _pressed = true;
    // Set here too, so that a press shows even when no enter event came first.
    _inside = true;
    ApplyTint();
}

void Selectable::OnRelease(UIPointerEvent&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(UIPointerEvent&) {
    _inside = true;
    _hovered = true;
    ApplyTint();
}

void Selectable::OnPointerExit(UIPointerEvent&) {
    _inside = false;
    _hovered = false;
    ApplyTint();
}

void Selectable::OnEnable() {
    // Groups switched while this branch was hidden told no one: read them afresh.
    _groupsSeen.known = false;
}

void Selectable::OnDisable() {
    _pressed = false;
    _inside = false;
    _hovered = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    // A canvas group above may have switched interaction off or on since the last frame.
    const std::uint64_t groups = CanvasGroup::InteractionVersion();
    const std::uint64_t hierarchy = GetGameObject().Manager().HierarchyVersion();
    GroupsSeen& seen = _groupsSeen;
    if (!seen.known || seen.groups != groups || seen.hierarchy != hierarchy)
        seen = {true, CanvasGroup::AllowsInteraction(GetGameObject()), groups, hierarchy};
    ApplyTint(_interactable && seen.allow);
}

void Selectable::ApplyTint() {
    ApplyTint(IsInteractable());
}

void Selectable::ApplyTint(bool interactable) {
    Graphic* target = _target.Get();
    if (!target) return;
    // The first match wins: a disabled widget under the mouse looks disabled, and a pressed one
    // looks pressed although it is also hovered.
    if (!interactable)
        target->SetTint(_tints.disabled);
    else if (IsPressed())
        target->SetTint(_tints.pressed);
    else if (_hovered)
        target->SetTint(_tints.highlighted);
    else
        target->SetTint(_tints.normal);
}
