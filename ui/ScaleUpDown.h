#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

// An endless pulse around the object's own scale: up by MaxScalePercentage, down by as much, back,
// then a half-second rest.
class ScaleUpDown final : public Component {
public:
    float MaxScalePercentage = 20;
    float ScaleTime = 0.25f;

    void StopScaling();
    const Tween& Pulse() const { return _pulse; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _recorded = false;
    Vector3 _scale;
    Vector3 _max;
    Vector3 _min;
    Tween _pulse;
};
