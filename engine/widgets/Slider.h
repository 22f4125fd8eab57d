#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/widgets/Selectable.h"

class RectTransform;

// A value between MinValue and MaxValue picked by dragging a handle along the slider (a press on
// the track jumps the handle there; a press on the handle keeps where it was grabbed). The fill
// rectangle spans from the start to the value. WholeNumbers rounds every value.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction) {
        _direction = direction;
        UpdateVisuals();
    }

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 along the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    Event<float>& OnValueChanged() { return _onValueChanged; }

    // The fill's parent and the handle's parent are the areas the value maps onto.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    RectTransform* FillRect() const { return _fill.Get(); }
    RectTransform* HandleRect() const { return _handle.Get(); }

    void OnPress(UIPointerEvent& event) override;
    void OnBeginDrag(UIPointerEvent& event) override;
    void OnDrag(UIPointerEvent& event) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    // Moves the value to the pointer, less the grab offset.
    void UpdateDrag(const UIPointerEvent& event);
    bool Vertical() const {
        return _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    }
    bool Reversed() const {
        return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    }

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    WeakRef<RectTransform> _fill;
    WeakRef<RectTransform> _handle;
    Vector2 _grabOffset;
    Event<float> _onValueChanged;
};
