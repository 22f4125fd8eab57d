#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneInstance.h"

struct Card;

namespace table {

// The row in which the human's dealt cards land, one slot per card, before the first layout.
class CardDistribution final : public Component, public SceneInstance<CardDistribution> {
public:
    float CardMoveTime = 0.4f;
    int TotalNumberOfCardsInPlayerHand = 13;
    std::vector<Vector3> CardsPosInArrangedList;
    int totalPlayerCard = 0;
    std::vector<Card*> cards;
    int sortingOrder = 52;

    void Init(int totalCardForEachPlayer);
    void CardsPosition(int totalCardsInList);
    void Reset();
    void ArrangePlayerCard(Card* card, int cardIndex);
    void FlipCard(Card* card, bool flipUp, std::function<void()> callback);

    float Width() const { return _width; }
    float Height() const { return _height; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float _width = 0, _height = 0;
};

}  // namespace table
