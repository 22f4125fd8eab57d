#pragma once

#include "rules/BotLogicRummy.h"
#include "rules/ConditionsCheck.h"
#include "rules/PlayerRummy.h"

struct RummyContext;

// What one bot turn did, for the table to animate and the simulator to count.
struct BotTurnResultRummy {
    bool TookDiscard = false;     // drew the top of the discard pile (else the draw pile)
    Card* Drawn = nullptr;        // nullptr: both piles were empty, nothing happened
    bool RefilledDrawPile = false;  // the draw was the last card; the discard pile became the draw pile
    bool Declared = false;        // the bot shows now; the table declares it the winner
    Card* Thrown = nullptr;       // the card thrown (nullptr when it declared)
};

// One whole bot turn in the order the table plays it: the pile choice, the draw, the filing
// pass, the regrouping, the show decision and, unless it shows, the throw.
class BotTurnRummy {
public:
    explicit BotTurnRummy(RummyContext& context) : _context(context), _logic(context), _check(context) {}

    BotTurnResultRummy PlayTurn(PlayerRummy& bot);

    // The part after the draw: the drawn card joins the pool, the hand is filed and regrouped,
    // and the bot decides whether to show. True when it shows.
    bool ArrangeAfterDraw(PlayerRummy& bot, Card* drawn);

    BotLogicRummy& Logic() { return _logic; }
    ConditionsCheck& Check() { return _check; }

private:
    RummyContext& _context;
    BotLogicRummy _logic;
    ConditionsCheck _check;
};
