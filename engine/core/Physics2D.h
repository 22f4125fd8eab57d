#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BoxCollider2D;
class Camera;

// The touch areas of one engine.
class ColliderWorld {
public:
    void Add(BoxCollider2D& collider);
    void Remove(const BoxCollider2D& collider);
    // Every enabled collider under the point, topmost first: higher sorting layer, then higher
    // order, then nearer the camera (smaller z), then the later enabled.
    std::vector<BoxCollider2D*> OverlapPointAll(Vector2 world) const;
    // The first of those (null: none), without listing the rest.
    BoxCollider2D* OverlapPoint(Vector2 world) const;
    std::size_t Count() const { return _colliders.size(); }

private:
    std::map<const BoxCollider2D*, std::uint64_t> _colliders;  // -> enable order
    std::uint64_t _next = 0;
};

// Hit tests through the current engine.
class Physics2D {
public:
    static BoxCollider2D* OverlapPoint(Vector2 world);
    static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 world);
};

// The world's input layer: a press on a touch area sends OnPointerDown to the components of the
// topmost one's object, moves send OnPointerDrag to the pressed one, the release OnPointerUp and,
// when still over the same area, OnPointerClick. Presses that hit nothing pass on.
class WorldInputLayer final : public InputLayer {
public:
    explicit WorldInputLayer(ColliderWorld& world) : _world(world) {}
    bool HandlePointer(const PointerEvent& event) override;

private:
    ColliderWorld& _world;
    std::map<int, WeakRef<BoxCollider2D>> _pressed;
};
