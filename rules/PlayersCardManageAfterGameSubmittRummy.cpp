/*
 * Tries to turn the last group of a hand into melds, in two rounds steered by mode flags on the
 * player. The first round runs in one-joker mode and must leave a pure run, or the whole hand
 * falls back to a single group. Otherwise a second round works on what is left without that limit,
 * and a long pure run may be split for the second life. Both ways out switch the modes off again.
 */
#include "rules/PlayersCardManageAfterGameSubmittRummy.h"

#include "rules/RummyContext.h"

void PlayersCardManageAfterGameSubmittRummy::ManageCardsOfInvalidGroups(PlayerRummy& player) {
    if (player.GroupList.empty()) return;
    // The group pointers held below stay usable even if a call takes their group out of the list.
    PlayerRummy::PassScope scope(player);

    player.startingOrEndingArrangment = true;
    player.use1JokerOnly = true;
    _logic.MakePossibleValidGroupOfListThenLives(player.GroupList.back(), player, false);

    if (!player.PureSeqFound) {
        UndoEveryMeld(player);
        return;
    }
    _logic.SetIndexToGroupAndItsCards(player, true);
    player.use1JokerOnly = false;

    if (player.PureSeqFound && !player.GroupList.empty()) {
        CardsGroupRummy* last = player.GroupList.back();
        // Fewer than three cards cannot make a run or a set.
        if (last->IsInvalid() && last->CardsOfGroup.size() > 2) {
            // Now more than one joker may go into a meld.
            _logic.MakePossibleValidGroupOfListThenLives(last, player, false);
            _logic.SetIndexToGroupAndItsCards(player, true);
        }
        if (!player.TwoSequenceFound) {
            for (CardsGroupRummy* g : player.GroupList) {
                // Six is the least that leaves three cards on each side: 7 splits into 3 and 4,
                // while 5 would leave a pair.
                if (g->GroupType != GroupTypeRummy::PureRun || g->CardsOfGroup.size() < 6) continue;
                // A long pure run gives the second life once split in two.
                _context.Log->Warning("Pure run group needs to be divided");
                CardListRummy firstThree(g->CardsOfGroup.begin(), g->CardsOfGroup.begin() + 3);
                _logic.MakeAGroupOf(firstThree, g, GroupTypeRummy::PureRun, player, false);
                _logic.SetIndexToGroupAndItsCards(player, false);
                // The split may change GroupList, so the loop must not go on with its old
                // iterators.
                break;
            }
        }
    }
    player.startingOrEndingArrangment = false;
}

void PlayersCardManageAfterGameSubmittRummy::UndoEveryMeld(PlayerRummy& player) {
    if (player.GroupList.empty()) return;
    PlayerRummy::PassScope scope(player);
    // Without a pure run no meld counts.
    for (CardsGroupRummy* g : player.GroupList) g->CardsOfGroup.clear();
    // The old groups were emptied first, so no card ends up in two groups.
    player.AddListToGroupList(player.CardList, -1);
    _logic.SetIndexToGroupAndItsCards(player, true);
    player.use1JokerOnly = false;
    player.startingOrEndingArrangment = false;
}
