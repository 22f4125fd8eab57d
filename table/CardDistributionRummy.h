#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

struct Card;

namespace table {

class PlayerRummy;

// The deal: every seat's hand one card at a time, the wild-joker indicator, the first grouping
// of the hands and the first change of turn.
class CardDistributionRummy final : public Component, public SceneInstance<CardDistributionRummy> {
public:
    static constexpr float kStartWait = 0.6f;
    static constexpr float kCardInterval = 0.03f;
    static constexpr float kMoveTime = 0.8f;

    void DistributeCardsAmongPlayers();
    Routine DistributeCard(std::function<void(bool)> callback);
    Routine ArrangeBotCards(PlayerRummy* player);
    // The wild-joker choice for the indicator (element 0 of the draw pile at the deal, or the
    // saved one at a restore): marks the jokers, shows it and lays it beside the pile.
    void SetJokerCardAndIndicatorToAllCards(Card* jokerCard);
    bool Dealing() const { return _dealing; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine LayIndicator(Card* jokerCard);
    bool _dealing = false;
};

}  // namespace table
