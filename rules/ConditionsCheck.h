#pragma once

#include <span>

#include "rules/Card.h"
#include "rules/CardsGroupRummy.h"
#include "rules/ConstantRummy.h"
#include "rules/LogicToGroupCards.h"
#include "rules/PlayerRummy.h"

struct RummyContext;

// What the show check tells the table screen about the human's show button.
enum class ShowOfferRummy {
    None,        // the game is over: the screen is left alone (the game was made inactive)
    CannotShow,  // "Throw a Card", show button hidden
    CanShow,     // "You can show the game", show button shown
};

// The outcome of validating the human's hand the way every layout of the fan does.
struct HumanHandCheckRummy {
    int SplitCards = 0;  // surplus cards split off into groups of their own
    int Points = 0;      // the running points (also in `playerPoint`)
    ShowOfferRummy Show = ShowOfferRummy::None;  // None also when the show check did not run
};

// Whether a hand is in order: retyping, duplicate repair, the surplus card, the show check and
// the points; and the bots' regrouping after a draw. One per table; it keeps no state.
class ConditionsCheck {
public:
    static constexpr int MaxPoints = 80;

    explicit ConditionsCheck(RummyContext& context) : _context(context), _logic(context) {}

    // Card points: jokers 0, ace 1, two to nine their face value, ten and court cards 10.
    static int CardPoints(const Card& card);

    // Retypes every group with the meld finder, using all of each group's cards.
    void CheckValidityOfAllGroupsOfPlayer(PlayerRummy& player);
    // Adds the cards as a new last group (ordered by `OriginalIndex`), renumbers the groups and
    // types the new group as above. Returns the new group.
    CardsGroupRummy* AddNewGroupAndCheckValidityOf(std::span<Card* const> cardList, PlayerRummy& player);
    // The type the group would have without that card.
    GroupTypeRummy GetGroupTypeRemovingACard(const CardsGroupRummy& checkingGroup, const Card* cardToRemove,
                                             const PlayerRummy& player) const;
    // The one card that keeps the hand's only loose group (four or more cards) from being a meld,
    // or nullptr. The table splits it off into a group of its own once the human has drawn.
    Card* CheckSingleInvalidGroup(PlayerRummy& player);
    // The show check of the human after a layout: runs the life-flag pass and says what the show
    // button shows.
    ShowOfferRummy CheckIfGameFinished(PlayerRummy& human);

    // The checks before the human's fan is laid out: duplicate repair, retyping, renumbering,
    // and (once the human has drawn) splitting off the surplus card until there is none.
    // Returns the number of cards split off.
    int PrepareHumanLayout(PlayerRummy& human);
    // The checks once the fan is laid out: the running points, and the show check while it is
    // the human's turn in an active game after the draw.
    HumanHandCheckRummy AfterHumanLayout(PlayerRummy& human);
    // Both, as one layout runs them.
    HumanHandCheckRummy ValidateHumanHand(PlayerRummy& human);

    // Points of the hand in its current grouping: 80 without a pure run, else the points of the
    // cards in invalid groups (0 for a 14-card hand whose only loose group is one card), never
    // more than 80.
    int GetTotalPointsFrom(PlayerRummy& player);
    // The human's running points, stored in `playerPoint` (the table shows the number).
    int CalculateAndShowTotalPointsOfHumanPlayer(PlayerRummy& human);
    // The points a seat is charged at the end of a game, stored in `playerPoint`: the winner 0,
    // a hand without a pure run 80, else its points, never more than 80.
    int PointsValueCalculationIndianRummy(PlayerRummy& thisPlayer, bool isWinner);
    // The end-of-game finish of one seat, in the table's order: retype, score, park the loose
    // jokers of a bot hand, and without a pure run show every group as invalid. Returns the
    // points.
    int ManageCardsAndCalculatePoints(PlayerRummy& player, bool isWinner);

    // Rebuilds `CardList` from the groups and removes card objects present twice (the earlier
    // copy in group order goes, with a warning in the log). True when something was removed.
    bool CheckAndRemoveDuplicateCards(PlayerRummy& player);

    // The bots' regrouping after a draw: regroups the whole hand from scratch with the final
    // arrangement and keeps the result only when it scores fewer points (or leaves exactly one
    // loose card). forSubmit has no effect; repeate allows one second pass. typedAsBots: the
    // groups are as UtilityRummy::SetBotsGroupTypes has just left them (as after the bots'
    // filing pass), so the grouping kept needs no such typing again.
    void OptimizePlayerGroupList(PlayerRummy& player, bool forSubmit, bool repeate, bool typedAsBots = false);
    // New group objects (from the player's pool, in no list) with the same index, type, suit
    // and cards.
    GroupListRummy GetCopyOfGroupAndItsCards(const GroupListRummy& groupList, PlayerRummy& owner) const;
    // Every card of every group, unmarked, into one invalid group ordered by `OriginalIndex`.
    CardsGroupRummy* MakeAllCardToASingleInvalidGroup(PlayerRummy& player);
    // When group 0 is invalid, the cards of every later invalid group join it (the emptied
    // groups go at the next bookkeeping pass).
    static void CombineMultipleInvalidGroup(GroupListRummy& playerGroupList);
    // A bot's loose jokers (in an invalid group 0) join its first impure run, or its first pure
    // run when it holds two pure runs and no impure run. True when jokers moved.
    bool ManageJokerOfInvalidGroup(PlayerRummy& botPlayer);

    LogicToGroupCards& Finder() { return _logic; }

private:
    void OptimizePass(PlayerRummy& player, bool forSubmit, bool repeate, bool firstPass, bool typedAsBots);
    // False when regrouping the hand from scratch (its groups' cards as one group) cannot carve
    // a pure run out of it.
    static bool HandMayCarveAPureRun(const PlayerRummy& player);
    static bool AnyGroupTyped(const PlayerRummy& player, GroupTypeRummy type);
    // The cards of the groups in order, each unmarked.
    static CardListRummy UnmarkedCardsOf(std::span<CardsGroupRummy* const> groups);
    // The cards as a new invalid group at the end, ordered by `OriginalIndex`.
    static CardsGroupRummy* AddInvalidGroup(std::span<Card* const> cards, PlayerRummy& player);
    // What regrouping a hand from scratch leaves behind once the final arrangement, having found
    // no pure run, has undone every meld: the cards unmarked in group 0, the finder's modes off.
    static void LeaveWhatAnUndoneRegroupingLeaves(PlayerRummy& player);

    RummyContext& _context;
    LogicToGroupCards _logic;
};
