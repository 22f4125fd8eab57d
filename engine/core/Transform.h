#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Position, rotation (Euler degrees; z is the one that turns things in 2D) and scale of an
// object, relative to its parent. World values compose parent ∘ local: a child's world position
// is the parent's transform of its local position. Every GameObject has exactly one.
class Transform final : public Component {
public:
    // Kept from the last time it was worked out until this object or one above it moves, turns,
    // scales or changes parent (asked for far more often than things move).
    Vector3 Position() const { return _positionKnown ? _position : WorkOutPosition(); }
    void SetPosition(Vector3 world);
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 local) {
        _localPosition = local;
        ForgetPositions();
    }

    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 worldDegrees);
    Vector3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees) {
        _localEuler = degrees;
        ForgetPositionsBelow();
    }

    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) {
        _localScale = scale;
        ForgetPositionsBelow();
    }
    // World scale: the product of the scales up the hierarchy.
    Vector3 LossyScale() const;

    // Local point to world, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // The same, with LossyScale() worked out on the same walk up the parents.
    Vector3 InverseTransformPoint(Vector3 world, Vector3& lossyScale) const;
    // Direction/offset without the translation.
    Vector3 TransformVector(Vector3 local) const;

    Transform* Parent() const { return _parent; }
    Transform& Root();
    // Re-parents (nullptr: to the top). With worldPositionStays the world pose is kept.
    // Parenting under oneself or a descendant is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // A direct child by name, or a path "a/b/c" down the hierarchy.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    class Key {
        friend class GameObject;
        Key() = default;
    };
    explicit Transform(Key) {}

private:
    friend class GameObject;
    friend class SceneManager;
    // A point of the parent's space in this one's, and back: one level of the walks.
    Vector3 InverseOfLocal(Vector3 inParent) const;
    Vector3 LocalToParent(Vector3 local) const;
    // Works the world position out and keeps it; the parent's is worked out first, so a kept
    // position always has kept ones all the way up and one not kept has none kept below it.
    Vector3 WorkOutPosition() const;
    // This one's kept position and those below it (one not kept has none kept below it).
    void ForgetPositions() {
        if (_positionKnown) ForgetSubtreePositions();
    }
    // Only those below: a turn or a scale moves the children, not the object itself.
    void ForgetPositionsBelow() {
        if (_positionKnown) ForgetChildrenPositions();
    }
    void ForgetSubtreePositions();
    void ForgetChildrenPositions();

    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Vector3 _position;
    mutable bool _positionKnown = false;
};
