/*
 * Holds a value within a range and shows it through the anchors of a fill and a handle. Changes
 * pass through Set, which clamps, updates the visuals and then notifies. Pointer input goes the
 * other way: UpdateDrag turns a screen point into a fraction of the track and hands it to
 * SetNormalizedValue. OnPress comes before any drag, because it sets the grab offset that drags
 * subtract.
 */
#include "engine/widgets/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

void Slider::SetRange(float min, float max) {
    if (max < min) std::swap(min, max);
    _min = min;
    _max = max;
    // Fits the old value into the new range, and notifies if that changed it.
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
}

float Slider::Clamped(float value) const {
    // NaN and both infinities become the minimum, so even positive infinity gives the low end.
    if (!std::isfinite(value)) value = _min;
    value = Mathf::Clamp(value, _min, _max);
    // In a range of 0.5..3.7 the value 3.7 rounds to 4, and the clamp below brings it back to 3.
    if (_wholeNumbers) value = std::round(value);
    // Rounding may step past a fractional end of the range.
    return Mathf::Clamp(value, _wholeNumbers ? std::ceil(_min) : _min,
                        _wholeNumbers ? std::floor(_max) : _max);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    return Mathf::InverseLerp(_min, _max, _value);
}
void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::Lerp(_min, _max, normalized));
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    const bool changed = clamped != _value;
    _value = clamped;
    UpdateVisuals();
    // Raised last, so listeners see the new value already stored and drawn.
    if (changed && notify) _onValueChanged.Invoke(_value);
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Vertical() ? 1 : 0;
    // Changes one axis of a copy, so the anchors across the slider keep their layout.
    auto set = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = _fill.Get()) {
        Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // At a normalized value of 0.25 a reversed fill spans 0.75..1 and its handle sits at 0.75,
        // so the two still meet.
        if (Reversed()) {
            min = set(min, 1 - n);
            max = set(max, 1);
        } else {
            min = set(min, 0);
            max = set(max, n);
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get()) {
        const float at = Reversed() ? 1 - n : n;
        handle->SetAnchors(set(handle->AnchorMin(), at), set(handle->AnchorMax(), at));
    }
}

void Slider::OnPress(UIPointerEvent& event) {
    Selectable::OnPress(event);
    // The base method gives no sign that it ignored the press, so the question is asked again
    // here.
    if (!IsInteractable()) return;
    // A press on the handle keeps the grab point under the finger; anywhere else jumps there.
    _grabOffset = {};
    if (RectTransform* handle = _handle.Get(); handle && handle->ContainsScreenPoint(event.position)) {
        Vector2 local;
        if (handle->ScreenPointToLocalPoint(event.position, local))
            _grabOffset = local - handle->GetRect().Center();
        return;
    }
    UpdateDrag(event);
}

void Slider::OnBeginDrag(UIPointerEvent&) {}

void Slider::OnDrag(UIPointerEvent& event) {
    // Asked on each event, so switching interaction off stops a drag already under way.
    if (IsInteractable()) UpdateDrag(event);
}

void Slider::UpdateDrag(const UIPointerEvent& event) {
    // The value maps onto the handle's parent area (else the fill's, else the slider's rectangle).
    RectTransform* area = nullptr;
    if (RectTransform* handle = _handle.Get()) area = handle->ParentRect();
    if (!area)
        if (RectTransform* fill = _fill.Get()) area = fill->ParentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(event.position, local)) return;
    // After a grab 5 units right of the handle's centre, this maps the centre rather than the
    // finger, and the value does not jump by those 5 units.
    local -= _grabOffset;
    const Rect r = area->GetRect();
    float n =
        Vertical() ? Mathf::InverseLerp(r.y, r.YMax(), local.y) : Mathf::InverseLerp(r.x, r.XMax(), local.x);
    // Mirrors UpdateVisuals, so the handle follows the pointer on a reversed slider as well.
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}
