#pragma once

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

class Image;

// A busy indicator: a ring that fills round and round, or a picture that turns, on real time
// (it keeps going while the game is paused).
class LoadingAnimation : public Component {
public:
    bool isClockwiseRotation = true;
    bool fillOnly = false;
    float fullCircleTime = 2;

    float CurrentFillAmount() const { return currentFillAmount; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Image* GetImage();
    float currentFillAmount = 0;
    Tween fillTween;
    Tween rotateTween;
};
