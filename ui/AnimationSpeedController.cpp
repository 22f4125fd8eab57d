/*
 * At start, hands SpeedFactor once to the chosen animator; later changes to the factor have no
 * effect.
 */
#include "ui/AnimationSpeedController.h"

#include "engine/core/GameObject.h"
#include "ui/Animator.h"

void AnimationSpeedController::Start() {
    Animator* animator = TargetAnimator ? TargetAnimator : GetComponent<Animator>();
    if (animator) animator->Speed = SpeedFactor;
}
