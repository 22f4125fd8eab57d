#pragma once

#include "engine/core/Component.h"

class Animator;

// Sets its animator's playback speed at start.
class AnimationSpeedController final : public Component {
public:
    float SpeedFactor = 1;
    Animator* TargetAnimator = nullptr;  // null: the object's own

protected:
    void Start() override;
};
