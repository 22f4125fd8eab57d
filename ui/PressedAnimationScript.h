#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Tween.h"

class Animator;
class Button;

// Raises the animator's "pressed" flag on a click and lowers it a quarter second later.
class PressedAnimationScript final : public Component {
public:
    Animator* TargetAnimator = nullptr;  // null: the object's own
    Button* TargetButton = nullptr;      // null: the object's own

    void PlayIdleAnimation();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClicked();
    Animator* _animator = nullptr;
    Event<>::Subscription _clickSub;
    Tween _idle;
};
