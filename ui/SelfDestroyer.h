#pragma once

#include "engine/core/Component.h"

// Removes its parent object when enabled (or its own object when it has no parent).
class SelfDestroyer final : public Component {
protected:
    void OnEnable() override;
};
