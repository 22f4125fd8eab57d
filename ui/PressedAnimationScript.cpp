/*
 * Turns a button click into a short pulse of the animator's flag. Start resolves the animator and
 * button and subscribes; each click raises the flag and schedules PlayIdleAnimation to lower it.
 */
#include "ui/PressedAnimationScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "ui/Animator.h"

void PressedAnimationScript::Start() {
    _animator = TargetAnimator ? TargetAnimator : GetComponent<Animator>();
    Button* button = TargetButton ? TargetButton : GetComponent<Button>();
    if (button) _clickSub = button->OnClick().Subscribe([this] { OnClicked(); });
}

void PressedAnimationScript::OnClicked() {
    if (!_animator) {
        EngineLog::Warning("!!! Please attach Animator to the button !!!");
        return;
    }
    _animator->SetBool("pressed", true);
    // A second click during the wait starts it afresh; otherwise the earlier timer would lower the
    // flag too soon.
    _idle.Kill();
    _idle = Tween::DelayedCall(0.25f, [this] { PlayIdleAnimation(); }).SetTarget(this);
}

void PressedAnimationScript::PlayIdleAnimation() {
    if (_animator) _animator->SetBool("pressed", false);
}

void PressedAnimationScript::OnDestroy() {
    _idle.Kill();
}
