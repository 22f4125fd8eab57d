#pragma once

#include "rules/LogicToGroupCards.h"
#include "rules/PlayerRummy.h"

struct RummyContext;

// The final arrangement: carves melds out of a hand's last group, taking one joker per meld
// first so the jokers spread, and undoes every meld when no pure run comes out. Used when the
// human submits after another seat has shown and inside the bots' regrouping.
class PlayersCardManageAfterGameSubmittRummy {
public:
    explicit PlayersCardManageAfterGameSubmittRummy(RummyContext& context) : _context(context), _logic(context) {}

    void ManageCardsOfInvalidGroups(PlayerRummy& player);

private:
    RummyContext& _context;
    LogicToGroupCards _logic;
};
