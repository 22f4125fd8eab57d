#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/widgets/Affine2.h"

class Canvas;

// The rectangle of a widget inside its parent's rectangle, in canvas units (y up).
//
// Anchors (0..1 of the parent's rectangle) give the reference the widget hangs from; the size is
// the anchors' span plus SizeDelta; the pivot (0..1 of the widget's own rectangle) is the point the
// anchored position places and the point scale and rotation turn about. The object's Transform
// local position is the pivot's position in the parent's rectangle, so tweens that move, scale or
// turn a transform move widgets too; AnchoredPosition is that position less the anchor reference.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform();
    ~RectTransform() override;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    // Goes up whenever a widget's anchors, pivot or size change, or a widget comes or goes (any
    // engine): while it stands still, no anchor reference can have moved.
    static std::uint64_t ShapeVersion() { return s_shapeVersion; }
    // Goes up only for the changes no single canvas's own count of changes stands for (see
    // GameObject::LayoutChangeCount): a layout group or a canvas made or destroyed.
    static std::uint64_t SharedVersion() { return s_sharedVersion; }
    // For those (every canvas walks its widgets again).
    static void NoteLayoutChange() {
        ++s_shapeVersion;
        ++s_sharedVersion;
    }
    // For a change only the frame's list of canvases sees (one shown, hidden, reordered or
    // rescaled): the pass runs, and that canvas's own checks tell whether it walks.
    static void NoteCanvasChange() { ++s_shapeVersion; }

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    // These keep the anchored position (the widget moves with its new anchors or pivot).
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // Edges relative to the anchors: lower-left corner minus the lower-left anchor point, and
    // upper-right corner minus the upper-right anchor point.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // Short forms: fill the parent with insets (left, bottom, right, top); a fixed-size box hung
    // from one anchor point.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot = {0.5f, 0.5f});

    // The rectangle in local space (its origin is the pivot).
    Rect GetRect() const;
    Vector2 Size() const;
    // Sets SizeDelta so the size along the axis becomes `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Rectangle of the parent widget (the canvas for a top widget); nullptr when there is none.
    RectTransform* ParentRect() const;
    Canvas* GetCanvas() const;

    // Local space to canvas space, and to screen pixels (origin at the lower-left corner).
    Affine2 LocalToCanvas() const;
    Affine2 LocalToScreen() const;
    // Corners in canvas units: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the corners on the screen, in pixels.
    Rect ScreenBounds() const;
    // False when the widget is scaled flat or not on a canvas.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Keeps the anchored position when the parent's rectangle changed size since the last call
    // (the canvas calls it top-down every frame before layout, input and drawing).
    void KeepAnchoredPosition();
    // The same with the parent's rectangle already known (nullptr: no parent widget), so a
    // top-down pass hands each level's rectangle down instead of every widget asking up the chain.
    void KeepAnchoredPosition(const Rect* parentRect);
    // What GetRect gives under a parent of that size (zero when there is no parent widget).
    Rect RectInParentOfSize(Vector2 parentSize) const;
    // The same for a widget known to hold no canvas (a layout walk passes canvases over).
    Rect RectInParentOfSizeWithoutCanvas(Vector2 parentSize) const;

    // Marked by a canvas as it wakes on this rectangle's object: a rectangle never marked holds
    // no awake canvas, so a layout walk need not look for one on its object.
    void MarkCanvasRoot() { _canvasRoot = true; }
    bool MayHoldCanvas() const { return _canvasRoot; }

protected:
    // A widget joining a shown tree, or leaving one while its object stays, is news to its canvas.
    void Awake() override;
    void OnDestroy() override;

private:
    // Position of the anchor reference point in the parent's local space.
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    // The size from the anchors' span of a parent of that size (not for a canvas's own rectangle).
    Vector2 SizeInParentOfSize(Vector2 parentSize) const;

    struct Shape {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        bool operator==(const Shape&) const = default;
    };
    Shape GetShape() const { return {_anchorMin, _anchorMax, _pivot, _sizeDelta}; }
    // Counts a change when the shape is no longer `before` (setters that set the same values
    // every frame, as layout groups do, change nothing), on its canvas too.
    void NoteShape(const Shape& before) const;
    static inline std::uint64_t s_shapeVersion = 0;
    static inline std::uint64_t s_sharedVersion = 0;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    Vector2 _lastReference;
    bool _referenceKnown = false;
    bool _canvasRoot = false;
};
