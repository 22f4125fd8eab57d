#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct Card;
class SpriteRenderer;
class TextMeshRenderer;

namespace table {

// The show area: a marked place on the table that lights up green when a card is dragged into
// it while the human's hand is complete on the human's turn. Dropping a card there does nothing
// more; the show itself is the show button.
class GameShowingPanelScript final : public Component {
public:
    static inline const Color kInsideTint{0, 1, 0, 1};
    Vector2 AreaSize{1.7f, 2.4f};

    SpriteRenderer* _showHereImage = nullptr;
    TextMeshRenderer* Label = nullptr;

    bool Contains(Vector3 world) const;
    // The touch area's enter and leave, for the card being dragged.
    void OnCardEnter(Card* card);
    void OnCardExit(Card* card);
    bool CardIsWithInShowingArea() const { return _cardIsWithInShowingArea; }
    Card* TriggeredCard() const { return _tiggeredCard; }
    // The area is drawn only while the show is possible.
    static bool ShowIsPossible();

protected:
    void Update() override;

private:
    void SetMarkVisible(bool visible);

    bool _cardIsWithInShowingArea = false;
    Card* _tiggeredCard = nullptr;
    bool _markVisible = true;
};

}  // namespace table
