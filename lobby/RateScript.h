#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;
class GameObject;
class Transform;

// The request to rate the game: "rate" remembers that the player rated and opens the store page;
// "later" does not. On the menu the panel then closes; at a table a new game is loaded.
class RateScript final : public Component {
public:
    Button* RateBtn = nullptr;
    Button* RateLaterBtn = nullptr;
    // Closes the panel (on the menu); the builder hands in the panel's own close.
    std::function<void()> ClosePanel;

    void Rate();
    void Later();

    // The built-in rate panel under `parent`, hidden: showing it opens it. A table can hand this
    // to WinAnimationMainScript::RatePanelTemplate (then show the result).
    static GameObject& BuildPanel(Transform& parent);

protected:
    void Start() override;

private:
    void After(bool rated);
    Event<>::Subscription _rate, _later;
};
