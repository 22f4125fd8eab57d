#pragma once

#include <span>

#include "rules/Card.h"
#include "rules/PlayerRummy.h"

struct RummyContext;

// The bots' decisions: which pile to draw from, how a drawn card is filed into the hand, when to
// declare and which card to throw. A bot's group 0 is its pool of loose cards; `IsSelected` on
// its cards means "already part of a meld". Random choices draw from the context's source.
class BotLogicRummy {
public:
    explicit BotLogicRummy(RummyContext& context) : _context(context) {}

    // Take the top card of the discard pile (true) or draw from the deck (false).
    bool TestForThrownCard(const PlayerRummy& thisPlayer) const;

    // Files the loose cards into new runs, onto runs of the hand, and (once the hand is far
    // enough) into sets; then retypes every group with the bots' typing.
    void BotCardLogicToArrange(PlayerRummy& bot) const;

    // Counts the turn; never on the bot's first turn, otherwise PlayerCanDeclareNow.
    bool CanBotShow(PlayerRummy& bot) const;
    // The hand qualifies: a pure run, two runs in all, and at most one loose non-joker in
    // group 0, with no other group that is no meld.
    bool PlayerCanDeclareNow(const PlayerRummy& bot) const;

    // Chooses the card to throw and takes it out of the hand onto the discard pile (the table
    // animates it). On the bot's first turn the card is random. nullptr for an empty hand.
    Card* ThrowBotCard(PlayerRummy& bot) const;
    // The card to throw from the bot's hand; the list is sorted by `CardNum`, then `Index`.
    Card* GetCardToThrow(std::span<Card*> cardList, const PlayerRummy& bot) const;

    // Isolation tests of a card (neighbours are unselected cards of its suit, by `PowerVal`).
    static bool CheckForTwoSteps(std::span<Card* const> cardlist, const Card& thiscard, bool checkForTrial);
    static bool CheckForOneStep(std::span<Card* const> cardlist, const Card& thiscard, bool trial);

private:
    RummyContext& _context;
};
