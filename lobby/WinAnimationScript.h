#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class GameObject;
class Transform;

// Fireworks over the table while the win panel shows: twenty bursts, one a second, at random
// points of the table (x -5..5, y 0..4 world units).
class WinAnimationScript final : public Component {
public:
    static constexpr int Bursts = 20;

    GameObject* BurstEffect = nullptr;  // shown at each point, hidden a second later

    // The point on this object's canvas (or in the world without one) for a table point.
    Vector3 PlaceFor(Vector3 tablePoint) const;
    int BurstsShown() const { return _shown; }

    // Rings of coloured sparks that fly out and fade; a widget for a canvas.
    static GameObject& DefaultBurst(Transform* parent);

protected:
    void OnEnable() override;

private:
    Routine Fireworks();
    int _shown = 0;
};
