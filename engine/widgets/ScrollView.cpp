/*
 * Scrolls a content rectangle under a viewport by changing its anchored position. Both are
 * compared in the viewport's local space, and Offset turns that comparison into the correction
 * used by drags, the wheel and Step. OnBeginDrag records where a drag starts and OnDrag works out
 * each position from there. Step, run from LateUpdate, measures the content's speed during the
 * drag and coasts or springs back after it. The moves end in SetContentPosition, which holds
 * locked axes still and raises the change event.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace {

// Critically damped spring toward target (the classic game-programming smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // The output was just set to the target, so this leaves zero velocity and the spring
        // rests. Step turns away a deltaTime of zero, which would make it 0 / 0.
        velocity = (output - target) / deltaTime;
    }
    return output;
}

// How far content dragged `overStretch` past an edge is drawn: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Keeps the sign and approaches viewSize as the stretch grows: in a view of 100, a stretch of
    // 100 gives about 35 and one of 1000 about 85.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return GetComponent<RectTransform>();
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    const RectTransform* viewport = Viewport();
    if (!viewport) return {};
    const Rect r = viewport->GetRect();
    return {{r.x, r.y}, {r.XMax(), r.YMax()}};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    const RectTransform* viewport = Viewport();
    const RectTransform* content = _content.Get();
    // With no content the view stands in for it, so Offset finds nothing to correct.
    if (!viewport || !content) return ViewBounds();
    // Goes through the canvas so that scaled or rotated content is measured in the view's units.
    // Rotation can put any corner at an extreme, hence all four are checked below.
    const Affine2 toView = viewport->LocalToCanvas().Inverse() * content->LocalToCanvas();
    const Rect r = content->GetRect();
    const Vector2 corners[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.x, r.YMax()}),
                                toView.Apply({r.XMax(), r.YMax()}), toView.Apply({r.XMax(), r.y})};
    Bounds b{corners[0], corners[0]};
    for (const Vector2& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    // Content shorter than the view behaves as if it filled it, hung from its pivot (a short list
    // with its pivot at the top stays at the top).
    const Vector2 pivot = content->Pivot();
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float size = Axis(b.max, axis) - Axis(b.min, axis);
        const float viewSize = Axis(view.max, axis) - Axis(view.min, axis);
        const float excess = viewSize - size;
        if (excess > 0) {
            // With a view 100 high, content 60 high and pivot y 1, the excess of 40 all goes
            // below: min drops by 40 and max stays.
            Axis(b.min, axis) -= excess * Axis(pivot, axis);
            Axis(b.max, axis) += excess * (1 - Axis(pivot, axis));
        }
    }
    return b;
}

Vector2 ScrollView::Offset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !_horizontal : !_vertical) continue;
        // Delta is a move not yet applied. With a view of 0..100 and content of -50..150 moved by
        // 70, min becomes 20 and the offset is -20. The 0.001 slack keeps rounding noise from
        // counting as a stretch, which would make LateUpdate go on requesting frames.
        const float min = Axis(content.min, axis) + Axis(delta, axis);
        const float max = Axis(content.max, axis) + Axis(delta, axis);
        // Right/top edges: content must reach them; left/bottom: content must not leave them.
        if (min > Axis(view.min, axis) + 0.001f)
            Axis(offset, axis) = Axis(view.min, axis) - min;
        else if (max < Axis(view.max, axis) - 0.001f)
            Axis(offset, axis) = Axis(view.max, axis) - max;
    }
    return offset;
}

Vector2 ScrollView::ContentPosition() const {
    const RectTransform* content = _content.Get();
    return content ? content->AnchoredPosition() : Vector2{};
}

void ScrollView::SetContentPosition(Vector2 anchored) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) anchored.x = current.x;
    if (!_vertical) anchored.y = current.y;
    // Listeners hear only of real moves. This also ends the recursion when a listener sets the
    // same position again.
    if (anchored == current) return;
    content->SetAnchoredPosition(anchored);
    _onValueChanged.Invoke(NormalizedPosition());
}

bool ScrollView::PointerToLocal(Vector2 screen, Vector2& local) const {
    const RectTransform* viewport = Viewport();
    return viewport && viewport->ScreenPointToLocalPoint(screen, local);
}

void ScrollView::OnPotentialDrag(UIPointerEvent&) {
    // A finger on the list stops its coasting.
    _velocity = {};
}

void ScrollView::OnBeginDrag(UIPointerEvent& event) {
    if (!IsActiveAndEnabled() || !_content) return;
    // From where the finger went down, so the content stays under it (the drag threshold is not lost).
    if (!PointerToLocal(event.pressPosition, _pointerStartLocal)) return;
    _contentStart = ContentPosition();
    // Reached only when the press could be mapped into the viewport; until then OnDrag ignores the
    // pointer.
    _dragging = true;
}

void ScrollView::OnDrag(UIPointerEvent& event) {
    if (!_dragging || !IsActiveAndEnabled()) return;
    Vector2 local;
    if (!PointerToLocal(event.position, local)) return;
    // Worked out from the start of the drag rather than added up event by event, so a clamped or
    // stretched move does not leave the content shifted from the finger afterwards.
    Vector2 position = _contentStart + (local - _pointerStartLocal);
    const Vector2 offset = Offset(position - ContentPosition());
    // The full correction puts the content at its edge; Elastic then gives a damped part back. In
    // a view of 100, a pull 100 past the edge has offset -100 and a rubber delta of about -35, so
    // the content shows 35 past it.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0)
                Axis(position, axis) -=
                    RubberDelta(Axis(offset, axis), Axis(view.max, axis) - Axis(view.min, axis));
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(UIPointerEvent&) {
    // The velocity stays as Step last measured it, and Step decides whether to coast on it.
    _dragging = false;
}

void ScrollView::OnScroll(UIPointerEvent& event) {
    if (!IsActiveAndEnabled() || !_content) return;
    Vector2 delta = event.scrollDelta;
    // Wheel away from the user shows what is above: the content moves down.
    delta.y = -delta.y;
    if (_vertical && !_horizontal) {
        // A list that scrolls only vertically also obeys a sideways wheel when that movement is
        // the larger.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        // The y delta was negated above, so negating it again restores the wheel's own sign: a
        // wheel y of 1 becomes an x of 1.
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
        delta.y = 0;
    }
    Vector2 position = ContentPosition() + delta * _scrollSensitivity;
    // Elastic gets the whole correction here too, so the wheel stops at the edge without
    // stretching past it.
    if (_movementType != MovementType::Unrestricted) position += Offset(position - ContentPosition());
    _velocity = {};
    SetContentPosition(position);
}

void ScrollView::OnDisable() {
    // Otherwise the view would still be dragging or coasting when enabled again.
    _dragging = false;
    _velocity = {};
}

void ScrollView::LateUpdate() {
    Engine& engine = Engine::Current();
    Step(static_cast<float>(engine.GetClock().UnscaledDeltaTime()));
    // Frames are requested only while there is a drag, some speed left or an edge to return to.
    if (_dragging || _velocity.x != 0 || _velocity.y != 0 || Offset({}).x != 0 || Offset({}).y != 0)
        engine.RequestFrame();
}

void ScrollView::Step(float deltaTime) {
    if (!_content || deltaTime <= 0) return;
    const Vector2 before = ContentPosition();
    const Vector2 offset = Offset({});
    // During a drag OnDrag places the content, so coasting and springing wait for the release.
    if (!_dragging && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0)) {
        Vector2 position = before;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(_velocity, axis);
            // Axes are handled separately: one can spring back from its edge while the other still
            // coasts.
            if (_movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                const float now = Axis(position, axis);
                Axis(position, axis) = SmoothDamp(now, now + Axis(offset, axis), v, _elasticity, deltaTime);
                if (std::fabs(v) < 1) v = 0;
            } else if (_inertia) {
                // The power makes the slowing independent of frame rate: at 0.135, a speed of 500
                // falls to about 67 after one second, however many steps that took. Below 1 it is
                // cut to zero, since decay alone would take long to end.
                v *= std::pow(_decelerationRate, deltaTime);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * deltaTime;
            } else {
                v = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // Offset wants the move still to be made, hence the difference from before. An axis
            // that is pushed back has met its edge and loses its speed.
            const Vector2 back = Offset(position - before);
            position += back;
            if (back.x != 0) _velocity.x = 0;
            if (back.y != 0) _velocity.y = 0;
        }
        SetContentPosition(position);
    }
    if (_dragging && _inertia) {
        const Vector2 now = ContentPosition();
        // Measures the content, not the finger, so a stretched drag yields the damped speed. The
        // first step has no earlier position and counts as zero. At 60 frames a second each new
        // measurement weighs about 0.43.
        const Vector2 measured = _hasPrevious ? (now - _previousPosition) / deltaTime : Vector2{};
        // Smoothed over the last few hundredths of a second, so a quick flick keeps its speed.
        _velocity = Vector2::Lerp(_velocity, measured, 1.0f - std::exp(-deltaTime / 0.03f));
    }
    // Also drops speed given to a locked axis through SetVelocity, which would otherwise keep
    // frames coming.
    if (!_horizontal) _velocity.x = 0;
    if (!_vertical) _velocity.y = 0;
    // Recorded with or without a drag, so the first step of a drag measures from the step before
    // it.
    _previousPosition = ContentPosition();
    _hasPrevious = true;
}

Vector2 ScrollView::NormalizedPosition() const {
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    Vector2 n;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (Axis(content.max, axis) - Axis(content.min, axis)) -
                            (Axis(view.max, axis) - Axis(view.min, axis));
        // ContentBounds widens short content to the view's size, so the range is then about zero
        // and cannot be divided by. The axis reports one end or the other instead.
        if (range <= 0.001f) {
            Axis(n, axis) = Axis(view.min, axis) > Axis(content.min, axis) ? 1.0f : 0.0f;
            continue;
        }
        // With a view of 0..100 and content of -50..250 the range is 200, giving 50 / 200 = 0.25.
        Axis(n, axis) = (Axis(view.min, axis) - Axis(content.min, axis)) / range;
    }
    return n;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    Vector2 anchored = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (Axis(content.max, axis) - Axis(content.min, axis)) -
                            (Axis(view.max, axis) - Axis(view.min, axis));
        if (range <= 0) continue;
        // The inverse of NormalizedPosition: for a view starting at 0 and a range of 200, 0.25
        // wants the content's min at -50. The anchored position then shifts by the distance from
        // the present min.
        const float wantedMin = Axis(view.min, axis) - Axis(position, axis) * range;
        Axis(anchored, axis) += wantedMin - Axis(content.min, axis);
    }
    // Leftover speed would carry the content away from the place just set.
    _velocity = {};
    SetContentPosition(anchored);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}
void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}
