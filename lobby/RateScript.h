#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;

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

protected:
    void Start() override;

private:
    void After(bool rated);
    Event<>::Subscription _rate, _later;
};
