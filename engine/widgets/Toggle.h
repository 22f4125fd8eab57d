#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/widgets/Selectable.h"

class Graphic;
class ToggleGroup;

// An on/off switch: a tap flips IsOn (within a group, see ToggleGroup). The check graphic is shown
// only while on. OnValueChanged is raised for every change, by tap or by SetIsOn.
class Toggle : public Selectable, public IClickHandler {
public:
    ~Toggle() override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    Graphic* CheckGraphic() const { return _check.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnClick(UIPointerEvent& event) override;

private:
    void Set(bool on, bool notify);
    void ShowCheck();

    bool _isOn = false;
    WeakRef<Graphic> _check;
    WeakRef<ToggleGroup> _group;
    Event<bool> _onValueChanged;
};
