/*
 * Turns anchors, pivot and size delta into a rectangle, and keeps the object's Transform in step
 * with them. The anchored position is not stored: it is the local position less a reference point
 * computed from the parent's rectangle, so setters that move the reference read the anchored
 * position first and write it back after. Setters compare the shape before and after, and only a
 * real difference raises the shared version and marks the layout tree. KeepAnchoredPosition
 * handles the other case, where the parent's rectangle changes and the reference moves with it.
 */
#include "engine/widgets/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/widgets/Canvas.h"

RectTransform::RectTransform() {
    ++s_shapeVersion;
}
RectTransform::~RectTransform() {
    ++s_shapeVersion;
}

// Setters take `before` ahead of their writes and call this last. Position is not part of the
// shape, so moving a widget alone counts nothing.
void RectTransform::NoteShape(const Shape& before) const {
    if (GetShape() == before) return;
    ++s_shapeVersion;
    GetGameObject().MarkLayoutTreeChanged();  // the rectangles below may have moved with it
}

void RectTransform::Awake() {
    GetGameObject().MarkLayoutTreeChanged();
}

void RectTransform::OnDestroy() {
    // A whole object going leaves its parent's tree, which counts then.
    if (!GetGameObject().IsDestroyPending()) GetGameObject().MarkLayoutTreeChanged();
}

// The local position stays, so the box grows or shrinks about its pivot.
void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    const Shape before = GetShape();
    _sizeDelta = sizeDelta;
    NoteShape(before);
}

// Looks at the direct parent only: a plain object in between gives nullptr even if a widget sits
// above it.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    // The nearest canvas up the parents, this object included.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) return canvas;
    return nullptr;
}

namespace {
Rect RectOfSize(Vector2 size, Vector2 pivot) {
    // The pivot is the origin: size 100 by 40 with a centred pivot gives a lower-left corner at
    // (-50, -20).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}
}  // namespace

Rect RectTransform::GetRect() const {
    return RectOfSize(Size(), _pivot);
}

Rect RectTransform::RectInParentOfSize(Vector2 parentSize) const {
    if (const auto* canvas = GetComponent<Canvas>()) return RectOfSize(canvas->Size(), _pivot);
    return RectInParentOfSizeWithoutCanvas(parentSize);
}

Rect RectTransform::RectInParentOfSizeWithoutCanvas(Vector2 parentSize) const {
    return RectOfSize(SizeInParentOfSize(parentSize), _pivot);
}

namespace {
// The size along an axis whose anchors are one point is the size delta whatever the parent's
// size (0 * size + delta), but for a delta of -0, which a parent's sign could turn to +0.
bool FixedAlong(float anchorMin, float anchorMax, float sizeDelta) {
    return anchorMin == anchorMax && !(sizeDelta == 0 && std::signbit(sizeDelta));
}
}  // namespace

Vector2 RectTransform::Size() const {
    // A canvas's own rectangle is the screen, whatever was set on it.
    if (const auto* canvas = GetComponent<Canvas>()) return canvas->Size();
    // A box hung from one point (most widgets) needs no walk up its parents.
    if (FixedAlong(_anchorMin.x, _anchorMax.x, _sizeDelta.x) && FixedAlong(_anchorMin.y, _anchorMax.y, _sizeDelta.y))
        return _sizeDelta;
    Vector2 parentSize;
    // Stretched parents ask their own parents in turn, until a canvas, a fixed box or the top ends
    // the walk.
    if (const RectTransform* parent = ParentRect()) parentSize = parent->Size();
    return SizeInParentOfSize(parentSize);
}

Vector2 RectTransform::SizeInParentOfSize(Vector2 parentSize) const {
    return {(_anchorMax.x - _anchorMin.x) * parentSize.x + _sizeDelta.x,
            (_anchorMax.y - _anchorMin.y) * parentSize.y + _sizeDelta.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {};
    // Anchors on the parent's pivot are its origin whatever its size (the edge below the anchor
    // and the anchor's share of the size cancel exactly): its size is not needed.
    const Vector2 origin = parent->_pivot;
    if (_anchorMin == origin && _anchorMax == origin) return {};
    return AnchorReferenceIn(parent->GetRect());
}

// Takes the point between the two anchors at the pivot's share. A parent 200 wide with a centred
// pivot spans -100 to 100; anchors 0 and 1 with pivot 0.25 give x = -50.
Vector2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    const Vector2 lo{p.x + _anchorMin.x * p.width, p.y + _anchorMin.y * p.height};
    const Vector2 hi{p.x + _anchorMax.x * p.width, p.y + _anchorMax.y * p.height};
    return {Mathf::LerpUnclamped(lo.x, hi.x, _pivot.x), Mathf::LerpUnclamped(lo.y, hi.y, _pivot.y)};
}

// Worked out from the Transform on each call, so a tween that moves the Transform shows up here.
Vector2 RectTransform::AnchoredPosition() const {
    return GetTransform().LocalPosition().XY() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Transform& t = GetTransform();
    const Vector2 reference = AnchorReference();
    const Vector3 local = t.LocalPosition();
    t.SetLocalPosition({reference.x + position.x, reference.y + position.y, local.z});
    // Remembering the reference used here stops KeepAnchoredPosition from applying the same move a
    // second time.
    _lastReference = reference;
    _referenceKnown = true;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, _anchorMax);
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    const Shape before = GetShape();
    // Must be read before the anchors change, as the reference depends on them. If the reference
    // goes from -100 to 0, an anchored x of 10 takes the local x from -90 to 10.
    const Vector2 anchored = AnchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    SetAnchoredPosition(anchored);
    NoteShape(before);
}

void RectTransform::SetPivot(Vector2 pivot) {
    const Shape before = GetShape();
    // The reference depends on the pivot only where the anchors differ; with point anchors the
    // local position stays and the box shifts around it.
    const Vector2 anchored = AnchoredPosition();
    _pivot = pivot;
    SetAnchoredPosition(anchored);
    NoteShape(before);
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2{_sizeDelta.x * _pivot.x, _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2{_sizeDelta.x * (1 - _pivot.x), _sizeDelta.y * (1 - _pivot.y)};
}

// Moves the lower-left edges and leaves OffsetMax as it was. Raising x from 0 to 10 with a centred
// pivot takes 10 off the size delta and moves the position by 5, so the right edge stays.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Shape before = GetShape();
    const Vector2 change = offset - OffsetMin();
    _sizeDelta -= change;
    SetAnchoredPosition(AnchoredPosition() + Vector2{change.x * (1 - _pivot.x), change.y * (1 - _pivot.y)});
    NoteShape(before);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Shape before = GetShape();
    const Vector2 change = offset - OffsetMax();
    _sizeDelta += change;
    // The mirror case: the size grows by the change and the pivot moves by its share, so OffsetMin
    // stays.
    SetAnchoredPosition(AnchoredPosition() + Vector2{change.x * _pivot.x, change.y * _pivot.y});
    NoteShape(before);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    const Shape before = GetShape();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // Insets of 10 left and 30 right give a delta of -40 and, with a centred pivot, position -10:
    // in a parent 200 wide the widget runs from 10 to 170.
    _sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition(
        {Mathf::LerpUnclamped(left, -right, _pivot.x), Mathf::LerpUnclamped(bottom, -top, _pivot.y)});
    NoteShape(before);
}

void RectTransform::Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot) {
    const Shape before = GetShape();
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = pivot;
    _sizeDelta = size;
    // Comes after the fields above because the reference is computed from the new anchors and
    // pivot.
    SetAnchoredPosition(anchoredPosition);
    NoteShape(before);
}

// Solves the size formula for the delta: anchors 0 to 1 in a parent 200 wide need -50 for a size
// of 150. The result holds for the parent's present size only.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Shape before = GetShape();
    Vector2 parentSize;
    if (const RectTransform* parent = ParentRect()) parentSize = parent->Size();
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - (_anchorMax.x - _anchorMin.x) * parentSize.x;
    else
        _sizeDelta.y = size - (_anchorMax.y - _anchorMin.y) * parentSize.y;
    NoteShape(before);
}

Affine2 RectTransform::LocalToCanvas() const {
    // Compose local transforms up to (not including) the canvas object, whose space is the canvas.
    Affine2 m;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) break;
        const Vector3 p = t->LocalPosition();
        const Vector3 s = t->LocalScale();
        // Each parent's matrix goes on the left, so a point passes through the child's transform
        // first.
        m = Affine2::Trs({p.x, p.y}, t->LocalEulerAngles().z, {s.x, s.y}) * m;
    }
    return m;
}

// Without a canvas the result is in the space of the topmost object, not in pixels.
Affine2 RectTransform::LocalToScreen() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas) return LocalToCanvas();
    return canvas->CanvasToScreenMatrix() * LocalToCanvas();
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Affine2 m = LocalToCanvas();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
            m.Apply({r.XMax(), r.y})};
}

Rect RectTransform::ScreenBounds() const { return LocalToScreen().ApplyBounds(GetRect()); }

// On false `local` is left unwritten, so callers must test the result first.
bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    if (!GetCanvas()) return false;
    const Affine2 m = LocalToScreen();
    if (!m.Invertible()) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // The && keeps `local` from being read when the conversion failed.
    return ScreenPointToLocalPoint(screen, local) && GetRect().Contains(local);
}

void RectTransform::KeepAnchoredPosition() {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        KeepAnchoredPosition(nullptr);
        return;
    }
    const Rect parentRect = parent->GetRect();
    KeepAnchoredPosition(&parentRect);
}

void RectTransform::KeepAnchoredPosition(const Rect* parentRect) {
    const Vector2 reference = parentRect ? AnchorReferenceIn(*parentRect) : Vector2{};
    // The first call only records the reference, as there is nothing to compare with.
    if (_referenceKnown && !(reference == _lastReference)) {
        Transform& t = GetTransform();
        const Vector3 local = t.LocalPosition();
        // Adding the difference keeps any offset a tween has put on the Transform. For a widget
        // anchored to the right edge of a centred parent that grows from 200 to 300, the reference
        // goes from 100 to 150 and x rises by 50.
        const Vector2 shift = reference - _lastReference;
        t.SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
    }
    _lastReference = reference;
    _referenceKnown = true;
}
