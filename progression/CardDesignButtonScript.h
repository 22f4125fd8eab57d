#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "progression/CardDesignSelection.h"

class Button;
class Transform;

// A main-menu button that steps the card front or back design: a tap plays the button's press,
// and 0.2 s of real time later the sample cards under CardsHolderPanel show the next design.
class CardDesignButtonScript : public Component {
public:
    static constexpr double kTapDelay = 0.2;

    int TotalBackCards = 4;  // the number of designs
    Transform* CardsHolderPanel = nullptr;

    int CurrentSelectedCard() const { return _currentSelectedCard; }
    bool Playing() const { return _clickAnimation; }
    const std::string& CurrentPicture() const { return _currentSelectedBackSprite; }
    void Tap();

protected:
    explicit CardDesignButtonScript(CardDesignSelection::Side side) : _side(side) {}
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowDesign(int design);
    Routine ShowNextAfterDelay();

    CardDesignSelection::Side _side;
    int _currentSelectedCard = 0;
    std::string _currentSelectedBackSprite;
    bool _clickAnimation = false;
    bool _started = false;
    Event<>::Subscription _click;
};
