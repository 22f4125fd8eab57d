#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/widgets/Graphic.h"

namespace table {

// A row's hand on the results board: one widget that draws each card (and a joker's hat over
// it) where a picture of its own would stand, in order, instead of an object with a rectangle
// and an image per card. A row is filled once a game, and the pictures come and go with the
// table; the drawing is the same as those pictures'.
class ResultCardStrip final : public Graphic {
public:
    struct Card {
        std::string Picture;  // the front's path
        float X = 0;          // the card's centre across the strip, in the strip's units
        float Grey = 1;       // its colour, grey to white
        bool JokerHat = false;
    };

    // Each card's rectangle before the scale (as a picture of that size would have).
    Vector2 CardSize{100, 140};
    float CardScale = 1;

    void Clear() { _cards.clear(); }
    void Add(Card card) { _cards.push_back(std::move(card)); }
    void Reserve(std::size_t cards) { _cards.reserve(cards); }
    const std::vector<Card>& Cards() const { return _cards; }

    void Draw(WidgetPainter& painter, const DrawContext& context) override;

    ResultCardStrip() { _raycastTarget = false; }

private:
    std::vector<Card> _cards;
};

}  // namespace table
