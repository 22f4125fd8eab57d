/*
 * Keeps a list of weak references to toggles and switches the others off when one reports that it
 * came on. Loops that call SetIsOn run over a copy of the list, since listeners may register or
 * unregister toggles meanwhile.
 */
#include "engine/widgets/ToggleGroup.h"

#include <algorithm>

#include "engine/widgets/Toggle.h"

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : _toggles)
        if (t.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

// Also sweeps out references whose toggle has already gone.
void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const WeakRef<Toggle>& t) { return t.Expired() || t.Is(&toggle); });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Copy: switching a toggle off may run listeners that change the group.
    const auto toggles = _toggles;
    for (const auto& t : toggles)
        if (Toggle* other = t.Get(); other && other != &toggle && other->IsOn()) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : _toggles)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = _allowSwitchOff;
    // Raised for the length of the loop, so that a toggle asking AllowSwitchOff meanwhile gets
    // true, then put back.
    _allowSwitchOff = true;
    const auto toggles = _toggles;
    for (const auto& t : toggles)
        if (Toggle* toggle = t.Get()) toggle->SetIsOn(false);
    _allowSwitchOff = allow;
}
