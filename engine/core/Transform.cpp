/*
 * Turns points, angles and scales between a transform's own space and the world by walking the
 * parent links, and keeps those links and the sibling order. A point going out is scaled, turned
 * about z and shifted at each level; coming in, the same steps are undone from the root down.
 * World positions are worked out on demand and kept until a change forgets them. Angles add and
 * scales multiply level by level, whatever the turns between.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {
// Positive degrees take x towards y: (1, 0) turned by 90 gives (0, 1). z passes through.
[[gnu::noinline]] Vector3 RotateZTurned(Vector3 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// Most transforms are not turned: that case costs a comparison where it is asked, not a call.
inline Vector3 RotateZ(Vector3 v, float degrees) {
    return degrees == 0 ? v : RotateZTurned(v, degrees);
}
// A scale of zero has no inverse: that axis becomes 0 instead of infinity or NaN.
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
}  // namespace

// The order matters: with position (10, 0), scale 2 and a turn of 90, (1, 0) becomes (2, 0), then
// (0, 2), then (10, 2). InverseOfLocal undoes these steps backwards.
[[gnu::always_inline]] inline Vector3 Transform::LocalToParent(Vector3 local) const {
    return _localPosition + RotateZ(Vector3::Scale(_localScale, local), _localEuler.z);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = LocalToParent(local);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

// Inline: each walk below takes one step of it per level.
[[gnu::always_inline]] inline Vector3 Transform::InverseOfLocal(Vector3 inParent) const {
    const Vector3 unrotated = RotateZ(inParent - _localPosition, -_localEuler.z);
    // A division by one gives the number itself: most levels are not scaled.
    if (_localScale.x == 1 && _localScale.y == 1 && _localScale.z == 1) return unrotated;
    return {SafeDiv(unrotated.x, _localScale.x), SafeDiv(unrotated.y, _localScale.y),
            SafeDiv(unrotated.z, _localScale.z)};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return InverseOfLocal(_parent ? _parent->InverseTransformPoint(world) : world);
}

// Works out the local point and the world scale in one walk, each level multiplying its scale in
// on the way back down.
Vector3 Transform::InverseTransformPoint(Vector3 world, Vector3& lossyScale) const {
    if (!_parent) {
        lossyScale = _localScale;
        return InverseOfLocal(world);
    }
    // A touch area mostly hangs right under a top object: that level is taken here, not called.
    Vector3 parentScale, inParent;
    if (!_parent->_parent) {
        parentScale = _parent->_localScale;
        inParent = _parent->InverseOfLocal(world);
    } else {
        inParent = _parent->InverseTransformPoint(world, parentScale);
    }
    lossyScale = Vector3::Scale(parentScale, _localScale);
    return InverseOfLocal(inParent);
}

// The difference cancels every level's shift, leaving only turns and scales.
Vector3 Transform::TransformVector(Vector3 local) const {
    return TransformPoint(local) - TransformPoint(Vector3::Zero());
}

Vector3 Transform::WorkOutPosition() const {
    if (_parent) {
        // Parents become known first, so a known transform never sits under an unknown one; the
        // forgetting below relies on this.
        if (!_parent->_positionKnown) _parent->WorkOutPosition();
        // The same walk up as ever, not the parent's kept position: the same bits as before.
        // Most objects hang right under a top one: its one level is taken here, not called.
        _position = _parent->_parent ? _parent->TransformPoint(_localPosition) : _parent->LocalToParent(_localPosition);
    } else {
        _position = _localPosition;
    }
    _positionKnown = true;
    return _position;
}

void Transform::ForgetSubtreePositions() {
    _positionKnown = false;
    ForgetChildrenPositions();
}

// An unknown child has no known descendants, so its whole branch can be skipped.
void Transform::ForgetChildrenPositions() {
    for (Transform* child : _children)
        if (child->_positionKnown) child->ForgetSubtreePositions();
}

void Transform::SetPosition(Vector3 world) {
    // A moving card hangs right under a top object: that one level is taken here, not called.
    if (!_parent)
        _localPosition = world;
    else if (!_parent->_parent)
        _localPosition = _parent->InverseOfLocal(world);
    else
        _localPosition = _parent->InverseTransformPoint(world);
    ForgetPositions();
}

Vector3 Transform::EulerAngles() const {
    return _parent ? _parent->EulerAngles() + _localEuler : _localEuler;
}

void Transform::SetEulerAngles(Vector3 worldDegrees) {
    _localEuler = _parent ? worldDegrees - _parent->EulerAngles() : worldDegrees;
    // Its own position depends on its parents' turns, not on its own, so only those below go
    // stale.
    ForgetPositionsBelow();
}

Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return true;
    // IsChildOf counts the transform itself, so this refuses self-parenting too, before anything
    // has changed.
    if (parent && parent->IsChildOf(*this)) {
        EngineLog::Error("A transform cannot be parented under itself or its children: " + Name());
        return false;
    }
    GameObject& object = GetGameObject();
    const bool wasActive = object.ActiveInHierarchy();
    Vector3 worldPos, worldEuler, worldScale;
    // Read while the old parent is still linked; afterwards these would be measured under the new
    // one.
    if (worldPositionStays) {
        worldPos = Position();
        worldEuler = EulerAngles();
        worldScale = LossyScale();
    }
    if (_parent) {
        _parent->GetGameObject().MarkLayoutChanged();  // the tree it leaves
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    ForgetPositions();  // kept under the old parent
    if (_parent) _parent->_children.push_back(this);
    object.RefreshActivity();
    object.Manager().HierarchyChanged();
    object.MarkLayoutTreeChanged();  // and the one it joins, all of it
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        const Vector3 ps = _parent ? _parent->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives 3; a parent axis of 0 gives 0.
        SetLocalScale({SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)});
    }
    // Comes last, once the links and the local values are settled.
    if (wasActive != object.ActiveInHierarchy()) object.Manager().ActivationChanged(object, wasActive);
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

// Follows names separated by slashes, one level of direct children each, inactive ones included.
// The first match is taken without going back: a later sibling of the same name is not tried. An
// empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->_children)
            if (child->GetGameObject().Name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C. Out-of-range
// values go to the nearest end, and a root is left alone.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size is one past the end once this child is taken out; the clamp brings it back.
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}
