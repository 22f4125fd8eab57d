#pragma once

#include "engine/core/Event.h"
#include "engine/widgets/Selectable.h"

// A tappable widget. OnClick is raised when a press is released over the button without a drag
// having begun, and only while the button is interactable. OnPointerPressed and OnPointerReleased
// are raised for presses on an interactable button, for press effects.
class Button : public Selectable, public IClickHandler {
public:
    Event<>& OnClick() { return _onClick; }
    Event<>& OnPointerPressed() { return _onPointerDown; }
    Event<>& OnPointerReleased() { return _onPointerUp; }

    // Raises OnClick as a tap would (when interactable).
    void Press();

    void OnPress(UIPointerEvent& event) override;
    void OnRelease(UIPointerEvent& event) override;
    void OnClick(UIPointerEvent& event) override;

private:
    Event<> _onClick;
    Event<> _onPointerDown;
    Event<> _onPointerUp;
};
