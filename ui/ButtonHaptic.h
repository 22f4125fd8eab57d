#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Buzzes lightly on every click of the object's button.
class ButtonHaptic final : public Component {
protected:
    void Start() override;

private:
    Event<>::Subscription _clickSub;
};
