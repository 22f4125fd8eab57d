#pragma once

#include <optional>
#include <span>

#include "rules/Card.h"
#include "rules/CardsGroupRummy.h"
#include "rules/ConstantRummy.h"

class PlayerRummy;
struct RummyContext;

// The meld finder: types whole groups, carves runs and sets out of a group, and tests whether a
// card just dropped into a group completes a meld. Keeps no state between calls; reads the
// player's arrangement and one-joker modes.
class LogicToGroupCards {
public:
    explicit LogicToGroupCards(RummyContext& context) : _context(context) {}

    // The group pass: with useAll the group gets the type of a meld made of all its cards
    // (pure run, else impure run, else set, else invalid); without it pure runs, impure runs
    // and sets are carved out into groups of their own, the rest stays behind.
    void MakePossibleValidGroupOfList(CardsGroupRummy* cardGroup, PlayerRummy& player, bool useAllCardToMakeGroup);
    // MakePossibleValidGroupOfList, then the life-flag pass. For a bot (no ticks to set) the
    // passes the carving would run on the way are left out: nothing in it reads the flags, and
    // the last pass counts them afresh.
    void MakePossibleValidGroupOfListThenLives(CardsGroupRummy* cardGroup, PlayerRummy& player, bool useAllCardToMakeGroup);
    // MakePossibleValidGroupOfList with a bot's life-flag passes left out, for a pass that types
    // more groups after this one (the last typing's passes count the flags afresh).
    void MakePossibleValidGroupOfListLivesLater(CardsGroupRummy* cardGroup, PlayerRummy& player, bool useAllCardToMakeGroup);
    // Carves melds of one type out of the group (with useAll: only a meld of all its cards).
    void FindAndMakeGroupOfTheList(CardsGroupRummy* cardGroup, GroupTypeRummy findingGroupType, PlayerRummy& player,
                                   bool useAllCardsToMakeValidGroup);
    // Whether a meld of that type can be found in the cards; nothing changes.
    bool ValidGroupCanBeMade(std::span<Card* const> cards, GroupTypeRummy findingGroupType, const PlayerRummy& player,
                             bool useAllCardsToMakeValidGroup) const;
    // False when no pure run search can find a pure run in these cards (in any grouping): no
    // suit holds three ranks in a row among its naturals and wild jokers. True says it may.
    static bool MayCarveAPureRun(std::span<Card* const> cards);
    // The same for the cards of all the groups together.
    static bool MayCarveAPureRun(std::span<CardsGroupRummy* const> groups);
    // Moves the listed cards out of the group into a new group of that type at the group's
    // recorded `GroupIndex`, then runs the life-flag pass.
    void MakeAGroupOf(CardListRummy tempListToAddAsGroup, CardsGroupRummy* cardGroup, GroupTypeRummy groupType,
                      PlayerRummy& player, bool useAllCardsToMakeValidGroup);

    // The three extractors (results high to low; fewer than three cards means none).
    CardListRummy GetPureRunFrom(std::span<Card* const> cardsOfSameType, bool tryToMakeGroupAsAKQJ) const;
    // jokerList is reduced to the jokers not used.
    CardListRummy GetImpureRunFrom(std::span<Card* const> cardsOfSameType, CardListRummy& jokerList,
                                   const PlayerRummy& player, bool userPowerValueForAce) const;
    CardListRummy GetSetListsFrom(std::span<Card* const> cardListWithoutJoker, const CardListRummy& jokerList,
                                  Card* referenceCard, const PlayerRummy& player) const;
    // The non-jokers of the reference card's suit (with forPureRun also that suit's wild jokers).
    static CardListRummy GetListOfSameTypeCardsNoJoker(std::span<Card* const> cardList, const Card& referenceCard,
                                                       bool forPureRun);

    // The moving-card tests: with theory false and a meld holding the card, the meld is made.
    bool PureRunIsFormed(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player, bool theory);
    bool ImpureRunIsFormed(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player, bool theory);
    bool SetIsFormed(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player, bool theory);
    // After the human drops a card into a group.
    void SplitTheGroupToValidGroups(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player);
    // Splits the hand's last invalid group into single-suit invalid groups.
    void SplitRemainingInvalidGroupsToItsCardType(PlayerRummy& player);

    // Sets the type, then runs the life-flag pass.
    void NameGroupAndUpdateAchieveStatus(CardsGroupRummy* groupOfCards, GroupTypeRummy groupType, PlayerRummy& player);
    // The life-flag pass (with the human's ticks).
    void UpdateGameConditionsAchivement(PlayerRummy& player);
    // Told by a pass that has just renumbered the hand (`PlayerRummy::UpdateIndexOfCardGroups`)
    // and now types its groups whole: every group's and card's index is its place, and the
    // typings keep it so (one that makes a group beside the one it typed says otherwise), so a
    // kept meld typing needs no renumbering. The pass sets it back to false when it ends.
    void SetIndicesCurrent(bool current) { _indicesCurrent = current; }
    // Bookkeeping after a regrouping: drops empty groups, renumbers groups and cards, clears or
    // sets the cards' marks, fills `CardsTypeInGroup` of invalid groups.
    void SetIndexToGroupAndItsCards(PlayerRummy& player, bool markSelectedCards);

    static bool AllCardsAreJoker(std::span<Card* const> cardList);
    static bool ThisGroupConsistOfPureJoker(const CardsGroupRummy& group, bool pureJoker);
    static bool CardGroupIsSureToMakeSet(const CardsGroupRummy& cardGroup);
    static bool ThisCardMadeGroup(std::span<Card* const> cardList, const Card* movedCard);
    static CardListRummy GetCopyListOf(std::span<Card* const> cardListToCopy) {
        return CardListRummy(cardListToCopy.begin(), cardListToCopy.end());
    }

private:
    // A group's cards the way every search reads them: high to low, and split into jokers and
    // naturals in that order. Kept in step with the group while melds are carved out of it (the
    // order is stable, so what is left is in the order sorting it again would give).
    struct SearchCards {
        explicit SearchCards(std::span<Card* const> cards);
        void Remove(std::span<Card* const> meld);
        CardListRummy Ordered, Jokers, Naturals;
    };

    // A group whose kept typing still holds (the same cards with the same values, the same
    // modes; made in its place) is typed again by setting the type and running the passes the
    // typing would run; false when the group has to be searched.
    bool RepeatTyping(CardsGroupRummy* group, PlayerRummy& player);
    // Keeps the whole-group typing that left the group as it is. A made meld counts only when no
    // two of its cards share suit and rank: then the search orders its cards one way whatever
    // order they come in, and finds the same meld of them again.
    static void KeepTyping(CardsGroupRummy* group, GroupTypeRummy type, bool made, const PlayerRummy& player);
    // MakeAGroupOf; returns the group made.
    CardsGroupRummy* MakeGroup(CardListRummy cards, CardsGroupRummy* cardGroup, GroupTypeRummy groupType,
                               PlayerRummy& player, bool useAllCardsToMakeValidGroup);
    // The life-flag pass; a group just emptied of a meld made in its place still counts its old
    // type (it is in the list until the typing takes it out).
    void UpdateAchievements(PlayerRummy& player, GroupTypeRummy emptiedGroupType);

    // The descending order of every search.
    static void OrderHighToLow(std::span<Card*> cards);
    // The first meld of that type the search finds in the cards (empty: none).
    CardListRummy FindMeld(const SearchCards& cards, GroupTypeRummy type, const PlayerRummy& player,
                           bool jokerReferencesForSet) const;
    // FindAndMakeGroupOfTheList on cards already set out for the search.
    // The search's cards are set out on its first use.
    void CarveMelds(CardsGroupRummy* cardGroup, std::optional<SearchCards>& search, GroupTypeRummy type,
                    PlayerRummy& player, bool useAllCardsToMakeValidGroup);
    // The extractors on a list already in the order they sort it into.
    static CardListRummy PureRunFromOrdered(std::span<Card* const> cards, bool tryToMakeGroupAsAKQJ);
    // Returns the run; jokersUsed is how many of the jokers (from the front) it took.
    static CardListRummy ImpureRunFromOrdered(std::span<Card* const> cards, std::span<Card* const> jokers,
                                              const PlayerRummy& player, bool userPowerValueForAce,
                                              std::size_t& jokersUsed);
    // An impure run around the reference's suit: ace-high first when its lowest card is an ace.
    CardListRummy ImpureRunFor(std::span<Card* const> groupCards, const Card& reference, const CardListRummy& jokers,
                               const PlayerRummy& player) const;

    RummyContext& _context;
    bool _livesLater = false;  // a bot's life-flag passes wait for the one at the end
    bool _indicesCurrent = false;  // SetIndicesCurrent
};
