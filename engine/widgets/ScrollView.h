#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/widgets/UIPointerEvent.h"

class RectTransform;

// A scrolling area: the Content rectangle moves inside the Viewport rectangle (which clips it).
// Drags move the content; on release it coasts with Velocity, slowing by DecelerationRate per
// second; past the edges it stretches with a rubber band while dragged (Elastic) and springs back
// within about Elasticity seconds, or stops at the edges (Clamped). The wheel scrolls by
// ScrollSensitivity units per step. Runs on real time so it stays smooth at any game speed.
class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public IPotentialDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    void SetContent(RectTransform* content) { _content = content; }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    RectTransform* Content() const { return _content.Get(); }
    // The viewport, or the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = Mathf::Clamp01(rate); }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }

    // Canvas units per second of the content; settable (a snapping list zeroes it).
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // 0..1 per axis: x 0 shows the content's left edge, y 0 its bottom edge.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // Raised with the normalized position whenever the content moved.
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnPotentialDrag(UIPointerEvent& event) override;
    void OnBeginDrag(UIPointerEvent& event) override;
    void OnDrag(UIPointerEvent& event) override;
    void OnEndDrag(UIPointerEvent& event) override;
    void OnScroll(UIPointerEvent& event) override;

    // One step of coasting and springing back (LateUpdate calls it with the real frame time).
    void Step(float deltaTime);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    // Content bounds in the viewport's local space, and the viewport's own.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content must move to be back within the edges, after moving by delta.
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    Vector2 ContentPosition() const;
    bool PointerToLocal(Vector2 screen, Vector2& local) const;

    WeakRef<RectTransform> _content;
    WeakRef<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 40;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    bool _hasPrevious = false;
    Event<Vector2> _onValueChanged;
};
