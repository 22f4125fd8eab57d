/*
 * Runs a looping scale sequence while the object is enabled. Each enable kills the old pulse and
 * restarts from the recorded scale.
 */
#include "ui/ScaleUpDown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ScaleUpDown::OnEnable() {
    Transform& t = GetTransform();
    // Recorded once only: a later enable may find the object stopped mid-pulse, and that scale
    // must not become the new base.
    if (!_recorded) {
        _recorded = true;
        _scale = t.LocalScale();
        const float p = MaxScalePercentage / 100.0f;
        // At 20 percent, a scale of 1 swings between 1.2 and 0.8.
        _max = _scale * (1 + p);
        _min = _scale * (1 - p);
    }
    _pulse.Kill();
    t.SetLocalScale(_scale);
    _pulse = Tween::Sequence()
                 .Append(Tween::Scale(t, _max, ScaleTime))
                 .Append(Tween::Scale(t, _min, ScaleTime))
                 .Append(Tween::Scale(t, _scale, ScaleTime))
                 .AppendInterval(0.5f);
    _pulse.SetLoops(-1).SetTarget(&GetGameObject());
}

void ScaleUpDown::StopScaling() {
    _pulse.Kill();
}
void ScaleUpDown::OnDisable() {
    StopScaling();
}
void ScaleUpDown::OnDestroy() {
    StopScaling();
}
