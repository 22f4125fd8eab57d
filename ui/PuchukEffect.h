#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

class GameObject;

// The pop-in: every time the object is shown it grows from StartScale through ScaleList (each
// step over the matching TimerList entry) and settles at FinalScale. Real time.
class PuchukEffect final : public Component {
public:
    GameObject* ImgPuchukObject = nullptr;  // null: this object
    float Delay = 0;
    Vector3 StartScale{0, 0, 0};
    Vector3 FinalScale{1, 1, 1};
    std::vector<Vector3> ScaleList{{1.1f, 1.1f, 1}, {0.95f, 0.95f, 1}, {1.025f, 1.025f, 1}, {1, 1, 1}};
    std::vector<float> TimerList{0.15f, 0.05f, 0.05f, 0.05f};

    const Tween& Sequence() const { return _sequence; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    GameObject& Target() const;
    Tween _sequence;
};
