/*
 * Keeps an on/off state in step with its check graphic, its group and its listeners. Taps and both
 * setters go through one private method, which ignores a state that is already set.
 */
#include "engine/widgets/Toggle.h"

#include "engine/widgets/Graphic.h"
#include "engine/widgets/ToggleGroup.h"

Toggle::~Toggle() {
    if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    // State and graphic change before the group and the listeners are told, so both see the new
    // value. The group is told even when `notify` is false.
    _isOn = on;
    ShowCheck();
    if (on)
        if (ToggleGroup* group = _group.Get()) group->NotifyToggleOn(*this);
    if (notify) _onValueChanged.Invoke(on);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _check = graphic;
    ShowCheck();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = group;
    if (group) {
        group->Register(*this);
        // A toggle that joins while on announces itself, just as if it had been switched on.
        if (_isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnClick(UIPointerEvent&) {
    if (!IsInteractable()) return;
    ToggleGroup* group = _group.Get();
    // In a group that must keep one on, tapping the one that is on changes nothing.
    if (_isOn && group && !group->AllowSwitchOff()) return;
    SetIsOn(!_isOn);
}

void Toggle::ShowCheck() {
    if (Graphic* check = _check.Get()) check->SetEnabled(_isOn);
}
