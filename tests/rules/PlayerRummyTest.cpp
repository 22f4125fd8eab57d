#include <gtest/gtest.h>

#include "rules/PlayerRummy.h"
#include "tests/rules/HandBuilder.h"

// A pass may keep using a group it has just removed: the pool hands it out again only after the
// outermost pass on the player has ended.
TEST(PlayerRummy, RemovedGroupsAreReusedOnlyAfterThePass) {
    HandBuilder deck;
    PlayerRummy p(1);
    deck.Deal(p, "5S 6S 7S / 9H");
    CardsGroupRummy* removed = p.GroupList[1];
    {
        PlayerRummy::PassScope outer(p);
        {
            PlayerRummy::PassScope inner(p);
            EXPECT_TRUE(p.RemoveGroup(removed));
        }
        EXPECT_EQ(removed->CardsOfGroup.size(), 1u) << "still intact inside the outer pass";
        EXPECT_NE(p.NewGroup(), removed);
    }
    EXPECT_TRUE(removed->CardsOfGroup.empty()) << "reset when given back";
    EXPECT_EQ(p.NewGroup(), removed);
    EXPECT_FALSE(p.RemoveGroup(removed)) << "not in the list";
}

TEST(PlayerRummy, AddingGroupsAtAPositionOrSortedAtTheEnd) {
    HandBuilder deck;
    PlayerRummy p(0);
    deck.Deal(p, "5S 6S 7S");
    p.AddListToGroupList(deck.Cards("KD 2H 9C"), -1);
    p.AddListToGroupList(deck.Cards("QC"), 0);
    p.AddListToGroupList(deck.Cards("3D"), 99);  // past the end: appended
    p.UpdateIndexOfCardGroups();
    ASSERT_EQ(p.GroupList.size(), 4u);
    EXPECT_EQ(HandBuilder::Names(p.GroupList[0]->CardsOfGroup), "QC");
    EXPECT_EQ(HandBuilder::Names(p.GroupList[2]->CardsOfGroup), "2H 9C KD");  // by OriginalIndex
    EXPECT_EQ(HandBuilder::Names(p.GroupList[3]->CardsOfGroup), "3D");
    EXPECT_EQ(p.GroupList[2]->CardsOfGroup[0]->GroupIndexRummy, 2);
    EXPECT_EQ(p.GroupList[3]->GroupIndex, 3);
}
