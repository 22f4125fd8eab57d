/*
 * Tweens position and scale from an offset start to a remembered resting place each time the
 * component is enabled. OnEnable fixes both ends through SetPositions before Slide uses them, and
 * OnDisable puts the object back at the start, scaled by StartScaleFactor, for the next showing.
 */
#include "ui/SlideEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

Vector3 SlideEffect::Offset() const {
    switch (SlideFrom) {
        case SlideDirection::FromLeft:
            return {-SlideDistance, 0, 0};
        case SlideDirection::FromRight:
            return {SlideDistance, 0, 0};
        case SlideDirection::FromTop:
            return {0, SlideDistance, 0};
        case SlideDirection::FromBottom:
            return {0, -SlideDistance, 0};
    }
    return {};
}

void SlideEffect::SetPositions() {
    if (!_positionsKnown) {
        // The resting place is read once: later enables start from wherever the last hide left it.
        const GameObject& target = TargetObject ? *TargetObject : GetGameObject();
        _targetPosition = target.GetTransform().Position();
        _positionsKnown = true;
    }
    // Worked out on each enable, so a changed SlideFrom or SlideDistance counts from the next
    // showing. FromLeft with distance 5 and a target x of 2 starts at -3.
    _startPosition = _targetPosition + Offset();
}

void SlideEffect::Slide() {
    Transform& t = GetTransform();
    // Older tweens would fight the new ones over the same transform.
    _move.Kill();
    _scale.Kill();
    t.SetPosition(_startPosition);
    _move = Tween::Move(t, _targetPosition, Duration).SetDelay(Delay).SetUpdate(true);
    _scale = Tween::Scale(t, Vector3::One(), Duration).SetUpdate(true);
}

void SlideEffect::OnEnable() {
    SetPositions();
    if (!_enabledBefore) {
        _enabledBefore = true;
        // Give layouts a moment to place the object before its resting place is trusted.
        StartRoutine(FirstSlide(this));
        return;
    }
    Slide();
}

// Holds a weak reference, since the component may be gone after the wait.
Routine SlideEffect::FirstSlide(WeakRef<SlideEffect> self) {
    co_await Wait::Realtime(0.1);
    if (self) self->Slide();
}

void SlideEffect::OnDisable() {
    _move.Kill();
    _scale.Kill();
    if (!_positionsKnown) return;
    Transform& t = GetTransform();
    t.SetPosition(_startPosition);
    t.SetLocalScale({StartScaleFactor, StartScaleFactor, StartScaleFactor});
}
