#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/CardsGroupRummy.h"
#include "rules/SmallList.h"

class IRummyTableSignals;

// The groups of a hand, in display order (non-owning: the player's group pool owns them).
using GroupListRummy = SmallList<CardsGroupRummy*, 16>;

// One seat's hand as the rules see it: its cards, its groups and the flags the passes set.
// The table's seat component holds one.
//
// Groups come from the player's own pool (NewGroup) so the passes do not allocate. A group
// taken out of GroupList stays valid until the outermost PassScope on this player ends; the
// passes open one, so a pass may keep using a group it has just emptied and removed.
class PlayerRummy {
public:
    PlayerRummy() = default;
    explicit PlayerRummy(int playerIndex) : PlayerIndex(playerIndex) {}
    PlayerRummy(const PlayerRummy&) = delete;
    PlayerRummy& operator=(const PlayerRummy&) = delete;
    PlayerRummy(PlayerRummy&&) = default;
    PlayerRummy& operator=(PlayerRummy&&) = default;

    CardListRummy CardList;
    GroupListRummy GroupList;
    bool FourRunFound = false;
    bool TwoSequenceFound = false;
    bool SecondLifeExists = false;
    bool PureSeqFound = false;
    int PlayerIndex = 0;   // 0 is the human
    int playerPoint = 80;  // the hand's points
    int CurrentRoundScore = 0;
    std::string Name;
    int BotProfileIndex = 0;
    int PlayerRepeatingTurnCount = 0;
    bool NeedToMan = false;  // a bot's first turn: it throws a random card
    bool Arranging = false;  // the human's fan is being laid out: ribbons keep their labels
    bool FirstLifeMarked = false;
    bool SecondLifeMarked = false;
    bool startingOrEndingArrangment = false;  // arrangement mode of the meld finder
    bool use1JokerOnly = false;               // one-joker mode of the meld finder
    bool AllAchivemntExceptZeroPointCompleted = false;

    bool IsHuman() const { return PlayerIndex == 0; }
    bool IsBot() const { return PlayerIndex != 0; }

    void AddCardToList(Card* card) { CardList.push_back(card); }

    // A new group with the cards. position -1: cards ordered by `OriginalIndex`, group appended
    // at the end; otherwise cards as given, group inserted at that position (clamped to the
    // list). Returns the new group.
    CardsGroupRummy* AddListToGroupList(std::span<Card* const> cards, int position);

    // Order by suit (as names compare), then `PowerVal`.
    static void SortCardAccordingToType(std::span<Card*> cards);

    // `GroupIndex` of every group and `GroupIndexRummy` of its cards = the group's position.
    void UpdateIndexOfCardGroups();

    // Clears the four life flags (the human's ticks are hidden by the passes that call this).
    void MakeAllAchivementFalse();

    // Position of the group in GroupList, or -1.
    int IndexOfGroup(const CardsGroupRummy* group) const;

    // The group pool. NewGroup gives an empty, untyped group that is in no list yet.
    CardsGroupRummy* NewGroup();
    // Takes the group at that position out of GroupList and gives it back to the pool.
    void RemoveGroupAt(std::size_t position);
    // The same by pointer; false when the group is not in GroupList.
    bool RemoveGroup(CardsGroupRummy* group);
    // Removes every group.
    void ClearGroups();
    // Gives back a group that is in no list (a copy that is no longer needed).
    void RetireGroup(CardsGroupRummy* group);

    // Keeps retired groups alive (not reused) while a pass runs. Nestable.
    class PassScope {
    public:
        explicit PassScope(PlayerRummy& player) : _player(player) { ++_player._passDepth; }
        ~PassScope() {
            if (--_player._passDepth == 0) _player.RecycleGroups();
        }
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

    private:
        PlayerRummy& _player;
    };

private:
    void RecycleGroups();

    std::vector<std::unique_ptr<CardsGroupRummy>> _groupPool;  // every group ever made here
    std::vector<CardsGroupRummy*> _freeGroups;
    std::vector<CardsGroupRummy*> _retiredGroups;
    int _passDepth = 0;
};
