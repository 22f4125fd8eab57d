#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rules/ConditionsCheck.h"
#include "rules/HandArrangementRummy.h"
#include "rules/LogicToGroupCards.h"
#include "rules/PlayersCardManageAfterGameSubmittRummy.h"
#include "rules/UtilityRummy.h"
#include "tests/rules/HandFixture.h"

namespace {

// A dealt hand as the deal leaves it: CardList sorted by suit and value, no groups yet.
void DealCards(HandFixture& t, std::string_view cards) {
    for (Card* c : t.deck.Cards(cards)) {
        c->ParentListIndex = t.player.PlayerIndex;
        t.player.CardList.push_back(c);
    }
    PlayerRummy::SortCardAccordingToType(t.player.CardList);
}

TEST(ArrangementTest, OpeningArrangement) {
    struct Case {
        const char* cards;
        int wild;
        const char* groups;
        const char* types;
    };
    const Case cases[] = {
        // A pure run and a set; hearts and clubs keep invalid groups of their own, the single
        // diamond and spade stay together in the last group.
        {"5S 6S 7S 9H 9C 9D 2H 6H KH 3C JC 4D 10S", 0, "9C 9D 9H / 5S 6S 7S / 3C JC / 2H 6H KH / 10S 4D",
         "Set|Pure Run|Invalid Group|Invalid Group|Invalid Group"},
        // Nines wild. Pure runs first (Q-K-A ace high, a club run of four), then the two jokers
        // complete the lone heart as an impure run; each meld lands in front of the earlier ones.
        {"QH KH AH 2C 3C 4C 5C 7D 9D JK 5S 5H 10S", 9, "9D JK1 5H / 2C 3C 4C 5C / QH KH AH / 5S 10S / 7D",
         "Impure Run|Pure Run|Pure Run|Invalid Group|Invalid Group"},
    };
    for (const Case& c : cases) {
        HandFixture t(0, c.wild);
        DealCards(t, c.cards);
        HandArrangementRummy(t.ctx).MakeInitialGroup(t.player);
        EXPECT_FALSE(t.player.startingOrEndingArrangment);
        EXPECT_EQ(t.Groups(), c.groups) << c.cards;
        EXPECT_EQ(t.Types(), c.types) << c.cards;
        std::size_t n = 0;
        for (const CardsGroupRummy* g : t.player.GroupList) n += g->CardsOfGroup.size();
        EXPECT_EQ(n, 13u) << c.cards;
    }
}

TEST(ArrangementTest, FinalArrangementWithoutAPureRunUndoesEveryMeld) {
    HandFixture t;
    t.Deal("8H 9H JK QC QD KS 3D");
    t.player.GroupList[0]->GroupType = GroupTypeRummy::InvalidGroup;
    PlayersCardManageAfterGameSubmittRummy(t.ctx).ManageCardsOfInvalidGroups(t.player);
    EXPECT_EQ(t.Groups(), "JK1 KS 8H 9H QC 3D QD");
    EXPECT_EQ(t.Types(), "Invalid Group");
    EXPECT_FALSE(t.player.PureSeqFound);
    EXPECT_FALSE(t.player.startingOrEndingArrangment);
    EXPECT_FALSE(t.player.use1JokerOnly);
    EXPECT_EQ(ConditionsCheck(t.ctx).GetTotalPointsFrom(t.player), 80);
}

TEST(ArrangementTest, FinalArrangementSplitsALongPureRunForTheSecondLife) {
    HandFixture t;
    t.Deal("3H 4H 5H 6H 7H 8H 9H KS 2D");
    PlayersCardManageAfterGameSubmittRummy(t.ctx).ManageCardsOfInvalidGroups(t.player);
    EXPECT_EQ(t.SortedGroups(), "3H 4H 5H / 6H 7H 8H 9H / 2D KS");
    EXPECT_EQ(t.Types(), "Pure Run|Pure Run|Invalid Group");
    EXPECT_EQ(t.log.Warnings, std::vector<std::string>{"Pure run group needs to be divided"});
    EXPECT_TRUE(t.player.TwoSequenceFound);
}

TEST(ArrangementTest, FinalArrangementSpreadsJokersOnePerMeldFirst) {
    HandFixture t;
    // One joker per meld in the first carving: the set of sevens and the heart run each get one,
    // where a free hand would put both into the first meld found.
    t.Deal("5S 6S 7S 7C 7D 9H JH JK JK 2D");
    PlayersCardManageAfterGameSubmittRummy(t.ctx).ManageCardsOfInvalidGroups(t.player);
    int jokerGroups = 0;
    for (const CardsGroupRummy* g : t.player.GroupList) {
        int jokers = 0;
        for (const Card* c : g->CardsOfGroup) jokers += c->IsJoker();
        EXPECT_LE(jokers, 1) << t.Groups();
        jokerGroups += jokers > 0;
    }
    EXPECT_EQ(jokerGroups, 2) << t.Groups() << " " << t.Types();
}

// The final arrangement carves a bot's hand as the human's (the bot's life-flag passes on the
// way are left out), and the life flags it leaves are those of the hand it leaves.
TEST(ArrangementTest, FinalArrangementLeavesTheLivesOfItsHand) {
    struct Row {
        const char* hand;
        int wild;
        const char* groups;
    };
    const Row rows[] = {
        {"5S 6S 7S 7C 7D 9H JH JK JK 2D", 0, "7C 7D JK1 / 9H JK2 JH / 5S 6S 7S / 2D"},
        {"3H 4H 5H 6H 7H 8H 9H KS 2D", 0, "5H 4H 3H / 6H 7H 8H 9H / KS 2D"},
        {"QH KH AH 2C 3C 4C 5C 7D 9D JK 5S 5H 10S", 9, "5H 5S JK1 / 2C 3C 4C 5C / QH KH AH / 7D 9D 10S"},
        {"2S 3S 4S 6H 7H 8H 9H 10D JD QD KD 5C", 0, "10D JD QD KD / 6H 7H 8H 9H / 2S 3S 4S / 5C"},
    };
    for (const Row& r : rows) {
        for (int seat : {0, 1}) {
            SCOPED_TRACE(std::string(r.hand) + " seat " + std::to_string(seat));
            HandFixture t(seat, r.wild);
            t.Deal(r.hand);
            t.player.GroupList[0]->GroupType = GroupTypeRummy::InvalidGroup;
            PlayersCardManageAfterGameSubmittRummy(t.ctx).ManageCardsOfInvalidGroups(t.player);
            EXPECT_EQ(t.Groups(), r.groups);
            auto lives = [&t] {
                const PlayerRummy& p = t.player;
                return std::to_string(p.PureSeqFound) + std::to_string(p.SecondLifeExists) +
                       std::to_string(p.TwoSequenceFound) + std::to_string(p.FourRunFound);
            };
            const std::string left = lives();
            LogicToGroupCards(t.ctx).UpdateGameConditionsAchivement(t.player);
            EXPECT_EQ(left, lives());
        }
    }
}

// The bots' regrouping after a draw, on hands whose melds are already found.
TEST(ArrangementTest, OptimisationKeepsTheLowerScore) {
    struct Case {
        const char* before;
        const char* after;
        int points;
    };
    const Case cases[] = {
        // Dealt as one group: regrouping finds the melds; the loose cards become group 0.
        {"5S 6S 7S 8H 9H 10H QC QD QS 2C 4D 7C KD", "2C 4D 7C KD / 5S 6S 7S / 8H 9H 10H / QC QD QS", 23},
        // Already grouped this well: the same score, so the old grouping stays.
        {"2C 4D 7C KD / QC QD QS / 8H 9H 10H / 5S 6S 7S", "2C 4D 7C KD / QC QD QS / 8H 9H 10H / 5S 6S 7S", 23},
        // The same score, but the regrouping leaves one loose card: it is kept.
        {"KD / QC QD QS / 8H 9H 10H / 5S 6S 7S / 2C 3C 4C", "KD / 5S 6S 7S / 8H 9H 10H / 2C 3C 4C / QC QD QS", 10},
    };
    for (const Case& c : cases) {
        HandFixture t(1);
        t.Deal(c.before);
        UtilityRummy::SetBotsGroupTypes(t.player);
        ConditionsCheck check(t.ctx);
        check.OptimizePlayerGroupList(t.player, false, true);
        EXPECT_EQ(t.SortedGroups(), c.after) << c.before;
        EXPECT_EQ(check.GetTotalPointsFrom(t.player), c.points) << c.before;
        // Meld cards are marked for the bot's next decisions, loose cards are not.
        for (std::size_t i = 0; i < t.player.GroupList.size(); ++i)
            for (const Card* card : t.player.GroupList[i]->CardsOfGroup)
                EXPECT_EQ(card->IsSelected, i != 0) << c.before << " " << HandBuilder::Name(*card);
        EXPECT_EQ(t.player.CardList.size(), 13u);
    }
}

// The bots' turn tells the regrouping that its filing pass has just typed the groups: the
// grouping kept is then not typed that way again, and ends exactly as one typed again.
TEST(ArrangementTest, OptimisationOfGroupsTypedJustNowEndsAsOneThatTypesThemAgain) {
    const char* hands[] = {
        "2C 4D 7C KD / QC QD QS / 10H 8H 9H / 7S 5S 6S",
        "9D KC / 5S JK 7S / 8H 9H 10H JH / 2C 2D 2H / QD",
        "JK / 3C 4C 5C 6C / 9S 9H JK / KD KC 2S 7H",
        "AH KD 5C / QS KS AS / 2D 3D 4D 5D 6D / 8C",
    };
    for (const char* hand : hands) {
        SCOPED_TRACE(hand);
        std::string outcome[2];
        for (bool typedAsBots : {false, true}) {
            HandFixture t(1);
            t.Deal(hand);
            UtilityRummy::SetBotsGroupTypes(t.player);
            ConditionsCheck(t.ctx).OptimizePlayerGroupList(t.player, false, true, typedAsBots);
            std::string& o = outcome[typedAsBots];
            o = t.Groups() + " (" + t.Types() + ") " + HandBuilder::Names(t.player.CardList);
            for (bool flag : {t.player.PureSeqFound, t.player.SecondLifeExists, t.player.TwoSequenceFound,
                              t.player.FourRunFound})
                o += flag ? " 1" : " 0";
        }
        EXPECT_EQ(outcome[1], outcome[0]);
    }
}

// A hand with no three ranks in a row in any suit has no pure run however it is regrouped, and
// a pool without them adds none to a hand without one. A bot's regrouping knows so without
// carving; it ends as the human's seat, which carves every time: the same groups, types, marks
// and modes.
TEST(ArrangementTest, OptimisationOfAHandWithoutAPureRunEndsAsAFullRegrouping) {
    const char* hands[] = {
        "2C 4D 7C KD 9S / QC QD QS / 8H JK 10H / 5S 6S",
        "IR: 8H JK 10H / 2C 4D / SET: QC QD QS / KD 9S 5S 6S 7C",
        "2C 2C:2 3C 3C:2 5C / JK JK / AD KD QS",
        // The regrouping's pure run leaves 80 points: the set stays, and the pool is the set.
        "SET: 7S 7H 7D / 5S 6S KH KD QC QS JH JD 9D 9C",
    };
    for (const char* hand : hands) {
        SCOPED_TRACE(hand);
        std::string outcome[2];
        for (int seat : {0, 1}) {
            HandFixture t(seat);
            t.Deal(hand);
            UtilityRummy::SetBotsGroupTypes(t.player);
            t.Select("QC QD QS 8H JK1 10H");
            for (Card* c : t.player.CardList) c->CallbreakSelected = true;
            t.player.use1JokerOnly = t.player.startingOrEndingArrangment = true;
            ConditionsCheck check(t.ctx);
            check.OptimizePlayerGroupList(t.player, false, true);
            std::string& o = outcome[seat];
            o = t.Groups() + " (" + t.Types() + ") " + std::to_string(check.GetTotalPointsFrom(t.player));
            for (const Card* c : t.player.CardList)
                o += " " + HandBuilder::Name(*c) + ":" + std::to_string(c->IsSelected) +
                     std::to_string(c->CallbreakSelected) + std::to_string(c->GroupIndexRummy);
            o += t.player.PureSeqFound || t.player.SecondLifeExists ? " lives" : "";
            o += t.player.use1JokerOnly || t.player.startingOrEndingArrangment ? " modes" : "";
        }
        EXPECT_EQ(outcome[1], outcome[0]);
    }
    // Without a pure run the final arrangement leaves every card in one invalid group.
    HandFixture t(1);
    t.Deal(hands[0]);
    UtilityRummy::SetBotsGroupTypes(t.player);
    ConditionsCheck(t.ctx).OptimizePlayerGroupList(t.player, false, true);
    EXPECT_EQ(t.Groups(), "JK1 5S 6S 9S QS 8H 10H 2C 7C QC 4D QD KD");
    EXPECT_EQ(t.Types(), "Invalid Group");
}

TEST(ArrangementTest, OptimisationRepairsADuplicatedCard) {
    HandFixture t(1);
    // The filing pass may leave a card in the pool and in a meld at once.
    t.Deal("5S 6S 7S 9D KC / PR: 5S 6S 7S");
    UtilityRummy::SetBotsGroupTypes(t.player);
    ConditionsCheck(t.ctx).OptimizePlayerGroupList(t.player, false, true);
    EXPECT_EQ(t.SortedGroups(), "9D KC / 5S 6S 7S");
    EXPECT_NE(std::find(t.log.Warnings.begin(), t.log.Warnings.end(), "==duplicate found and optimization recalled=="),
              t.log.Warnings.end());
}

TEST(ArrangementTest, CopiesAndPools) {
    HandFixture t(1);
    t.Deal("IG: 2C 4D / PR: 5S 6S 7S / IG: KD / SET: QC QD QS / IG: 9H");
    ConditionsCheck check(t.ctx);

    GroupListRummy copy = check.GetCopyOfGroupAndItsCards(t.player.GroupList, t.player);
    ASSERT_EQ(copy.size(), 5u);
    for (std::size_t i = 0; i < copy.size(); ++i) {
        EXPECT_NE(copy[i], t.player.GroupList[i]);
        EXPECT_EQ(copy[i]->GroupType, t.player.GroupList[i]->GroupType);
        EXPECT_EQ(copy[i]->GroupIndex, t.player.GroupList[i]->GroupIndex);
        EXPECT_TRUE(copy[i]->CardsOfGroup == t.player.GroupList[i]->CardsOfGroup);
    }

    ConditionsCheck::CombineMultipleInvalidGroup(t.player.GroupList);
    EXPECT_EQ(t.Groups(), "2C 4D KD 9H / 5S 6S 7S /  / QC QD QS / ");

    t.Select("5S 6S 7S");
    check.MakeAllCardToASingleInvalidGroup(t.player);
    EXPECT_EQ(t.Groups(), "5S 6S 7S QS 9H 2C QC 4D QD KD");
    EXPECT_EQ(t.Types(), "Invalid Group");
    for (const Card* c : t.player.GroupList[0]->CardsOfGroup) EXPECT_FALSE(c->IsSelected);
    for (CardsGroupRummy* g : copy) t.player.RetireGroup(g);
}

TEST(ArrangementTest, CombiningNeedsAnInvalidPool) {
    HandFixture t(1);
    t.Deal("PR: 5S 6S 7S / IG: KD 2C");
    ConditionsCheck::CombineMultipleInvalidGroup(t.player.GroupList);
    EXPECT_EQ(t.Groups(), "5S 6S 7S / KD 2C");
}

TEST(ArrangementTest, ParkingLooseJokers) {
    struct Case {
        const char* hand;
        bool moved;
        const char* after;
        const char* types;
    };
    const Case cases[] = {
        // Two pure runs, no impure run: the jokers join the first pure run.
        {"IG: JK JK 9D / PR: 5S 6S 7S / PR: 8H 9H 10H", true, "9D / 5S 6S 7S JK1 JK2 / 8H 9H 10H",
         "Invalid Group|Impure Run|Pure Run"},
        // An impure run takes them.
        {"IG: JK 9D / PR: 5S 6S 7S / IR: 8H 10H JK", true, "9D / 5S 6S 7S / 8H 10H JK1 JK2",
         "Invalid Group|Pure Run|Impure Run"},
        // A single pure run keeps the first life: nothing moves.
        {"IG: JK 9D / PR: 5S 6S 7S / SET: QC QD QS", false, "9D JK1 / 5S 6S 7S / QC QD QS",
         "Invalid Group|Pure Run|Set"},
        // No loose jokers, or a pool that is a meld: nothing moves.
        {"IG: 2C 9D / PR: 5S 6S 7S / PR: 8H 9H 10H", false, "2C 9D / 5S 6S 7S / 8H 9H 10H",
         "Invalid Group|Pure Run|Pure Run"},
        {"SET: QC QD JK / PR: 5S 6S 7S / PR: 8H 9H 10H", false, "QC QD JK1 / 5S 6S 7S / 8H 9H 10H",
         "Set|Pure Run|Pure Run"},
    };
    for (const Case& c : cases) {
        HandFixture t(1);
        t.Deal(c.hand);
        EXPECT_EQ(ConditionsCheck(t.ctx).ManageJokerOfInvalidGroup(t.player), c.moved) << c.hand;
        EXPECT_EQ(t.SortedGroups(), c.after) << c.hand;
        EXPECT_EQ(t.Types(), c.types) << c.hand;
        EXPECT_TRUE(t.player.PureSeqFound || !c.moved) << c.hand;
    }
}

}  // namespace
