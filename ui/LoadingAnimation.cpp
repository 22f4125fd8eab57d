/*
 * Runs one endless linear tween while enabled, chosen by fillOnly. The fill tween only changes a
 * number, which Update copies to the image each frame; the rotation tween drives the transform
 * directly.
 */
#include "ui/LoadingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Image.h"

Image* LoadingAnimation::GetImage() {
    return GetGameObject().GetComponent<Image>();
}

void LoadingAnimation::OnEnable() {
    if (fillOnly) {
        // Clockwise fills from 0 to 1; the other way empties from 1 to 0.
        currentFillAmount = isClockwiseRotation ? 0.0f : 1.0f;
        fillTween =
            Tween::Float(
                this, [this] { return currentFillAmount; }, [this](float v) { currentFillAmount = v; },
                isClockwiseRotation ? 1.0f : 0.0f, fullCircleTime)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart)
                .SetUpdate(true);
        return;
    }
    Transform& t = GetTransform();
    // Both ends are the same orientation, a full turn apart, so restarting the loop shows no jump.
    const float from = isClockwiseRotation ? 0.0f : -360.0f;
    const float to = isClockwiseRotation ? -360.0f : 0.0f;
    t.SetLocalEulerAngles({0, 0, from});
    rotateTween = Tween::LocalRotate(t, {0, 0, to}, fullCircleTime)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Restart)
                      .SetUpdate(true);
}

void LoadingAnimation::OnDisable() {
    // Both are killed because fillOnly may have changed since OnEnable chose one.
    fillTween.Kill();
    rotateTween.Kill();
}

void LoadingAnimation::Update() {
    if (!fillOnly) return;
    if (auto* image = GetImage()) image->SetFillAmount(currentFillAmount);
}
