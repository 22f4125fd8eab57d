#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AnimatedPanel;

// Closes a panel (animated) a little while after this object is shown: notices that go by themselves.
class PanelCloser : public Component {
public:
    WeakRef<AnimatedPanel> PanelToClose;
    float CloseTimer = 1;  // seconds of real time

protected:
    void OnEnable() override;

private:
    Routine CloseLater();
};
