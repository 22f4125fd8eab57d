#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RectTransform;

// Keeps its content inside the screen's safe area (notches, rounded corners, gesture bars) by
// insetting its own rectangle, re-applied whenever the safe area changes.
class SafeAreaContainer final : public Component {
public:
    bool IgnoreVerticalSafeArea = false;
    bool IgnoreHorizontalSafeArea = false;

    // Applies the current safe area now.
    void ApplySafeArea(Rect safeArea);

protected:
    void Start() override;
    void Update() override;

private:
    RectTransform* Reference() const;
    bool _applied = false;
    Rect _lastSafeArea;
};
