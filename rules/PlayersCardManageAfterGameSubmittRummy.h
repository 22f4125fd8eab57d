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
    // What ManageCardsOfInvalidGroups ends with for a hand that comes out of its carving without
    // a pure run: every meld undone, the card list one invalid group. For a hand that cannot come
    // out with one (no group typed a pure run, none carvable from the last group), without the
    // carving; the life flags are then left for the caller's next pass to count.
    void UndoEveryMeld(PlayerRummy& player);

private:
    RummyContext& _context;
    LogicToGroupCards _logic;
};
