#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Toggle;

// At most one toggle of the group is on; turning one on turns the others off. Without
// AllowSwitchOff the one that is on cannot be turned off by a tap.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

    // Called by toggles.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

private:
    std::vector<WeakRef<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};
