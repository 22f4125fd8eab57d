#pragma once

#include "rules/LogicToGroupCards.h"
#include "rules/PlayerRummy.h"

struct RummyContext;

// The opening arrangement of the human's dealt hand: pure runs, impure runs and sets are carved
// out, the rest is split into invalid groups of one suit.
class HandArrangementRummy {
public:
    explicit HandArrangementRummy(RummyContext& context) : _logic(context) {}

    // Groups the hand's `CardList` (sorted by the deal) into a new group 0 and arranges it.
    void MakeInitialGroup(PlayerRummy& player);

private:
    LogicToGroupCards _logic;
};
