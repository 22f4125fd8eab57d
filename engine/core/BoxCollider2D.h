#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A rectangular touch area in the object's local space (it turns and scales with the object).
// Tags come from the object. Registered with the engine's hit test while enabled and active.
class BoxCollider2D final : public Component {
public:
    Vector2 Size = {1, 1};
    Vector2 Offset;

    bool OverlapPoint(Vector2 world) const;
    // Where the object draws: the first sorting key any of its components gives (0, 0 if none).
    SortingKey HitSortingKey() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
