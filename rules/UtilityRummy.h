#pragma once

#include <span>

#include "rules/Card.h"
#include "rules/CardsGroupRummy.h"

class PlayerRummy;
struct RummyContext;

// Predicates, sorts and the whole-group typing passes shared by every rules step.
struct UtilityRummy {
    // The "not found" answer of the look-ups; callers test "< 100".
    static constexpr int NotFound = 100;

    // A run of one suit in which jokers may fill gaps (ace high or low, never wrapping); a
    // list of jokers only is a run. Fewer than three cards: false.
    static bool IsPureRun(std::span<Card* const> cards);
    // A set: every pair of non-jokers has equal `PowerVal` and different suits; jokers are
    // ignored; no upper size. Fewer than three cards: false.
    static bool IsTrial(std::span<Card* const> cards);

    // The run checks of the typing passes, on a group sorted with SortCards. Three cards:
    // c, c+1, c+2 of one suit or A-Q-K. Four or more: the human pass wants every card one above
    // its neighbour (or A-10-J-Q-K style: ace first, king last, the rest consecutive); the bot
    // pass tests only the first four (c..c+3 or A-J-Q-K).
    static bool IsPureRunOfThree(std::span<Card* const> sorted);
    static bool IsPureRunForHuman(std::span<Card* const> sorted);
    static bool IsPureRunForBot(std::span<Card* const> sorted);

    // `CardNum`, then `Index`, then `Type`.
    static void SortCards(std::span<Card*> cards);
    // `Type`, then `CardNum`.
    static void SortCardsByTypeAndNumOnly(std::span<Card*> cards);
    // `PowerVal`, then `Type`, then `Index`.
    static void SortCardsByPowerVal(std::span<Card*> cards);
    // `CardNum`, then `Index`.
    static void SortCardsByNumOnly(std::span<Card*> cards);

    // Position of the first unselected card with that `PowerVal` and suit; NotFound when none.
    static int CheckNotSelectedCardIndexInList(std::span<Card* const> cards, int powerVal, CardType type);
    // The same by `CardNum`.
    static int CheckNotSelectedCardNumInList(std::span<Card* const> cards, int cardNum, CardType type);
    // First unselected card with that `PowerVal`, any suit.
    static int CheckNotSelectedCardIndexInList(std::span<Card* const> cards, int powerVal);
    // First card with that `PowerVal` and suit, selected or not.
    static int CheckCardIndexInList(std::span<Card* const> cards, int powerVal, CardType type);
    // At least two other unselected cards of the card's `CardNum` in suits different from the
    // card's and from each other: the card can complete a set of three.
    static bool CheckCardForTrial(std::span<Card* const> cards, const Card& card);

    // Whole-group typing of a bot hand, with its life flags.
    static void SetBotsGroupTypes(PlayerRummy& player);
    // Whole-group typing of the human hand, with its life flags and ticks.
    static void SetPlayersGroupType(PlayerRummy& human, RummyContext& context);
};
