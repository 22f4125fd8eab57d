/*
 * Starts with the whole hand as one ordered group, carves melds out of it, renumbers the groups
 * and then splits the leftovers by suit.
 */
#include "rules/HandArrangementRummy.h"

#include <algorithm>

#include "rules/UtilityRummy.h"

void HandArrangementRummy::MakeInitialGroup(PlayerRummy& player) {
    PlayerRummy::PassScope scope(player);
    player.startingOrEndingArrangment = true;

    CardsGroupRummy* all = player.AddListToGroupList(player.CardList, 0);
    // Carved melds are inserted at this index, so the leftovers stay last, where the split looks
    // for them.
    all->GroupIndex = 0;
    all->GroupType = GroupTypeRummy::InvalidGroup;
    // High to low: suit, then rank, reversed.
    UtilityRummy::SortCardsByTypeAndNumOnly(all->CardsOfGroup);
    std::reverse(all->CardsOfGroup.begin(), all->CardsOfGroup.end());

    _logic.MakePossibleValidGroupOfList(player.GroupList.back(), player, false);
    _logic.SetIndexToGroupAndItsCards(player, false);
    _logic.SplitRemainingInvalidGroupsToItsCardType(player);

    player.startingOrEndingArrangment = false;
}
