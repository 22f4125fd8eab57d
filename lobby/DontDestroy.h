#pragma once

#include "engine/core/Component.h"

// Keeps its object (and children) alive across scene changes.
class DontDestroy final : public Component {
protected:
    void Awake() override;
};
