#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameObject;
class LayoutGroup;

// Pops a list of items in one after another (each with its own PuchukEffect), Interval apart,
// with the layout helpers off meanwhile so the growing items do not shove each other. Real time.
class PuchukEffectSequence final : public Component {
public:
    float Interval = 0.03f;
    float Delay = 0;
    std::vector<WeakRef<GameObject>> ItemList;
    // Copy the values below into every item's effect.
    bool TickThisToUseBelowValues = false;
    Vector3 StartScale{0, 0, 0};
    Vector3 FinalScale{1, 1, 1};
    std::vector<Vector3> ScaleList{{1.1f, 1.1f, 1}, {0.95f, 0.95f, 1}, {1.025f, 1.025f, 1}, {1, 1, 1}};
    std::vector<float> TimerList{0.15f, 0.05f, 0.05f, 0.05f};
    Component* ContentSizeFitter_ = nullptr;  // any size helper to pause; optional
    LayoutGroup* LayoutGroup_ = nullptr;      // optional

protected:
    void Start() override;
    void OnEnable() override;

private:
    static Routine PlaySequence(WeakRef<PuchukEffectSequence> self);
    void SetHelpersEnabled(bool on);
    bool _prepared = false;
};
