#pragma once

#include <string_view>

#include "engine/core/Math.h"

class GameObject;

// What a widget handler receives. Positions are screen pixels with the origin at the lower-left
// corner; RectTransform::ScreenPointToLocalPoint turns them into a widget's own units.
struct UIPointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // wheel steps (y > 0: away from the user)
    bool dragging = false;
    GameObject* pressed = nullptr;  // the object that took the press
    GameObject* hovered = nullptr;  // the object under the pointer now
};

// Widget handlers. Events go to the hit object or the nearest parent that has a handler of the
// kind, and to every enabled handler component of that object. A press goes to the press handler;
// a release to the object that took the press; a click only when the release is over that same
// object and no drag began. A drag begins after the pointer moved past the drag threshold and goes
// to the nearest drag handler (a scroll view around a button takes the drag; the button then gets
// its release and no click).
class IPressHandler {
public:
    virtual ~IPressHandler() = default;
    virtual void OnPress(UIPointerEvent& event) = 0;
};
class IReleaseHandler {
public:
    virtual ~IReleaseHandler() = default;
    virtual void OnRelease(UIPointerEvent& event) = 0;
};
class IClickHandler {
public:
    virtual ~IClickHandler() = default;
    virtual void OnClick(UIPointerEvent& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(UIPointerEvent& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(UIPointerEvent& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(UIPointerEvent& event) = 0;
};
// Told at the press when it may grow into a drag of this object (a scroll view stops coasting
// when a finger lands on one of its rows).
class IPotentialDragHandler {
public:
    virtual ~IPotentialDragHandler() = default;
    virtual void OnPotentialDrag(UIPointerEvent& event) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(UIPointerEvent& event) = 0;
};
// Sent when the pointer goes over an object (pressed or hovering with a mouse) and leaves it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(UIPointerEvent& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(UIPointerEvent& event) = 0;
};

// Keys a focused widget may need.
enum class WidgetKey { Backspace, Delete, Enter, Left, Right, Home, End, Escape };

// Focus: a press selects the pressed object when it has a selection handler, and deselects the
// previous one. The selected object receives typed text and keys.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(WidgetKey key) = 0;
};
