#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

class GameObject;

enum class SlideDirection { FromLeft = 0, FromRight = 1, FromTop = 2, FromBottom = 3 };

// Slides the object in from one side (SlideDistance world units away) to where TargetObject
// stood when first shown, growing to full size on the way. Real time.
class SlideEffect final : public Component {
public:
    GameObject* TargetObject = nullptr;  // null: this object
    SlideDirection SlideFrom = SlideDirection::FromLeft;
    float Delay = 0;
    float Duration = 0.02f;
    float SlideDistance = 5;
    float StartScaleFactor = 0.75f;

    Vector3 TargetPosition() const { return _targetPosition; }
    Vector3 StartPosition() const { return _startPosition; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Routine FirstSlide(WeakRef<SlideEffect> self);
    Vector3 Offset() const;
    void SetPositions();
    void Slide();
    bool _positionsKnown = false;
    bool _enabledBefore = false;
    Vector3 _targetPosition;
    Vector3 _startPosition;
    Tween _move;
    Tween _scale;
};
