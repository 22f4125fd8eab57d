/*
 * Start builds one sequence that shows the target, waits, and steps through the scales; OnEnable
 * resets the scale and replays it. Until Start has run there is no sequence, so an earlier enable
 * only sets the scale.
 */
#include "ui/PuchukEffect.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

GameObject& PuchukEffect::Target() const {
    return ImgPuchukObject ? *ImgPuchukObject : GetGameObject();
}

void PuchukEffect::Start() {
    GameObject& target = Target();
    Transform& t = target.GetTransform();
    // The target may be another object with its own lifetime, so the callbacks check that it still
    // exists.
    WeakRef<GameObject> weak(target);
    _sequence = Tween::Sequence();
    _sequence.AppendCallback([weak] {
        if (GameObject* g = weak.Get()) g->SetActive(true);
    });
    _sequence.AppendInterval(Delay);
    for (std::size_t i = 0; i < ScaleList.size(); ++i) {
        // A missing time makes that step instant rather than reading past the list.
        const float seconds = i < TimerList.size() ? TimerList[i] : 0.0f;
        _sequence.Append(Tween::Scale(t, ScaleList[i], seconds));
    }
    const Vector3 finalScale = FinalScale;
    _sequence.OnComplete([weak, finalScale] {
        if (GameObject* g = weak.Get()) g->GetTransform().SetLocalScale(finalScale);
    });
    // Without SetAutoKill(false) the sequence would be gone once finished, and OnEnable could not
    // restart it.
    _sequence.SetUpdate(true).SetAutoKill(false).SetTarget(&GetGameObject());
}

void PuchukEffect::OnEnable() {
    Target().GetTransform().SetLocalScale(StartScale);
    if (_sequence) _sequence.Restart();
}

void PuchukEffect::OnDestroy() {
    _sequence.Kill();
}
