#include <gtest/gtest.h>

#include <string>

#include "rules/ConditionsCheck.h"
#include "tests/rules/HandFixture.h"

namespace {

struct CheckedHand : HandFixture {
    explicit CheckedHand(int seat = 0, int wildRank = 0) : HandFixture(seat, wildRank), check(ctx) {
        ctx.Flags.GameStarted = true;
        ctx.Flags.IsGameActive = true;
        ctx.Flags.IsPlayersTurn = seat == 0;
    }
    ConditionsCheck check;
};

TEST(ConditionsCheckTest, CardPoints) {
    HandBuilder deck(/*wildRank=*/4);
    const std::pair<const char*, int> cases[] = {
        {"AS", 1}, {"2H", 2}, {"9C", 9}, {"10D", 10}, {"JS", 10}, {"QH", 10}, {"KC", 10}, {"JK", 0}, {"4D", 0},
    };
    for (auto [name, points] : cases) EXPECT_EQ(ConditionsCheck::CardPoints(*deck.Get(name)), points) << name;
}

// The validation every layout of the human's fan runs, on hands as the human grouped them.
TEST(ConditionsCheckTest, HumanHandPointsAndShow) {
    struct Case {
        const char* hand;
        bool drawn;
        int points;
        ShowOfferRummy show;
        const char* groupsAfter;  // nullptr: as dealt
    };
    const Case cases[] = {
        // 14 cards: pure run, impure run, two sets and the card to discard.
        {"5S 6S 7S / 8H 9H JK / QC QD QS QH / 2C 2D 2H / KD", true, 0, ShowOfferRummy::CanShow, nullptr},
        // 13 cards before the draw: the loose king counts.
        {"5S 6S 7S / 8H 9H JK / QC QD QS / 2C 2D 2H / KD", false, 10, ShowOfferRummy::None, nullptr},
        // A five-card group that is a set of four but for one card: the card is split off.
        {"5S 6S 7S / 8H 9H JK / QC QD QS / 2C 2D 2H 2S 9C", true, 0, ShowOfferRummy::CanShow,
         "5S 6S 7S / 8H 9H JK1 / QC QD QS / 2C 2D 2H 2S / 9C"},
        // Without the draw the surplus card stays where it is.
        {"5S 6S 7S / 8H 9H JK / QC QD QS / 2C 2D 2H 2S 9C", false, 17, ShowOfferRummy::None, nullptr},
        // Two single cards are paired into one invalid group, which blocks the show.
        {"5S 6S 7S / 8H 9H JK / QC QD QS / 2C 2D 2H / KD / 4C", true, 14, ShowOfferRummy::CannotShow, nullptr},
        // No pure run: 80 however few the loose cards.
        {"8H 9H JK / QC QD QS / 2C 2D 2H / 3S 4S 6S / KD", true, 80, ShowOfferRummy::CannotShow, nullptr},
        // A pure run but no second run: points of the loose cards, no show.
        {"5S 6S 7S / QC QD QS / 2C 2D 2H / 3H 4D 6C / KD", true, 23, ShowOfferRummy::CannotShow, nullptr},
        // Ace, king and two jokers outside melds: 1 + 10 + 0 + 0.
        {"5S 6S 7S / 8H 9H 10H / QC QD QS / AH KD JK JK", false, 11, ShowOfferRummy::None, nullptr},
        // More than 80 points of loose cards: 80.
        {"5S 6S 7S / KH QD JC 10S 9D 8C 7H KD QC", false, 80, ShowOfferRummy::None, nullptr},
    };
    for (const Case& c : cases) {
        CheckedHand t;
        t.ctx.Flags.CardDrawn = c.drawn;
        t.Deal(c.hand);
        const HumanHandCheckRummy r = t.check.ValidateHumanHand(t.player);
        EXPECT_EQ(r.Points, c.points) << c.hand;
        EXPECT_EQ(t.player.playerPoint, c.points) << c.hand;
        EXPECT_EQ(r.Show, c.show) << c.hand;
        if (c.groupsAfter) {
            EXPECT_EQ(t.SortedGroups(), c.groupsAfter) << c.hand;
        }
    }
}

TEST(ConditionsCheckTest, TwoSinglesArePairedIntoOneInvalidGroup) {
    CheckedHand t;
    t.ctx.Flags.CardDrawn = true;
    t.Deal("5S 6S 7S / 8H 9H JK / KD / 4C");
    t.check.ValidateHumanHand(t.player);
    EXPECT_EQ(t.SortedGroups(), "5S 6S 7S / 8H 9H JK1 / 4C KD");
    EXPECT_EQ(t.Types(), "Pure Run|Impure Run|Invalid Group");
}

// The retyping renumbers the hand once and keeps every group's and card's index at its place,
// typing groups for the first time or again (kept meld typings), with two single cards paired. A
// meld typed again outside that pass still renumbers the hand.
TEST(ConditionsCheckTest, RetypingLeavesEveryIndexAtItsPlace) {
    auto placesRight = [](const PlayerRummy& p) {
        for (std::size_t i = 0; i < p.GroupList.size(); ++i) {
            if (p.GroupList[i]->GroupIndex != static_cast<int>(i)) return false;
            for (const Card* c : p.GroupList[i]->CardsOfGroup)
                if (c->GroupIndexRummy != static_cast<int>(i)) return false;
        }
        return true;
    };
    const char* hands[] = {
        "5S 6S 7S / QH KH AH / 9D / 2C 3C 4C / JD",
        "8H 9H 10H / 2C 3C 4C / KD QD / 5S 6S 7S",
        "4H 5H 6H JK / 7S 7H 7C / KD QD / 9C 10C JC QC",
    };
    for (const char* hand : hands) {
        for (int seat : {0, 1}) {
            SCOPED_TRACE(std::string(hand) + " seat " + std::to_string(seat));
            CheckedHand t(seat);
            t.Deal(hand);
            for (CardsGroupRummy* g : t.player.GroupList) g->GroupIndex = 7;
            for (int pass = 0; pass < 2; ++pass) {
                t.check.CheckValidityOfAllGroupsOfPlayer(t.player);
                EXPECT_TRUE(placesRight(t.player)) << "pass " << pass;
            }
            CardsGroupRummy* first = t.player.GroupList[0];
            for (Card* c : first->CardsOfGroup) c->GroupIndexRummy = 7;
            PlayerRummy::PassScope scope(t.player);
            t.check.Finder().MakePossibleValidGroupOfList(first, t.player, true);
            EXPECT_TRUE(placesRight(t.player));
        }
    }
}

TEST(ConditionsCheckTest, FinishedGameLeavesTheShowButtonAloneAndStopsTheGame) {
    CheckedHand t;
    t.ctx.Flags.CardDrawn = true;
    t.ctx.Flags.GameFinished = true;
    t.Deal("5S 6S 7S / 8H 9H JK / QC QD QS / 2C 2D 2H / KD");
    EXPECT_EQ(t.check.CheckIfGameFinished(t.player), ShowOfferRummy::None);
    EXPECT_FALSE(t.ctx.Flags.IsGameActive);
}

TEST(ConditionsCheckTest, WinningHumanScoresZero) {
    CheckedHand t;
    t.ctx.Flags.GameFinished = true;
    t.ctx.Flags.WinnerIndex = 0;
    t.Deal("8H 9H JK / KD QC");
    t.check.CheckValidityOfAllGroupsOfPlayer(t.player);
    EXPECT_EQ(t.check.CalculateAndShowTotalPointsOfHumanPlayer(t.player), 0);
}

TEST(ConditionsCheckTest, FinalPointsOfASeat) {
    struct Case {
        const char* hand;
        bool winner;
        int points;
    };
    const Case cases[] = {
        {"5S 6S 7S / 8H 9H 10H / QC QD QS / AH KD JK 2C", false, 13},
        {"5S 6S 7S / 8H 9H 10H / QC QD QS / AH KD JK 2C", true, 0},
        {"8H 9H JK / QC QD QS / 2C 2D 2H / AH", false, 80},               // no pure run
        {"5S 6S 7S / KH QD JC 10S 9D 8C 7H KD QC 9C", false, 80},          // capped
    };
    for (const Case& c : cases) {
        CheckedHand t(1);
        t.Deal(c.hand);
        EXPECT_EQ(t.check.ManageCardsAndCalculatePoints(t.player, c.winner), c.points) << c.hand;
        EXPECT_EQ(t.player.playerPoint, c.points) << c.hand;
    }
}

TEST(ConditionsCheckTest, WithoutAPureRunEveryGroupIsShownInvalidAtTheEnd) {
    CheckedHand t(1);
    t.Deal("8H 9H JK / QC QD QS / 2C 5D");
    t.check.ManageCardsAndCalculatePoints(t.player, false);
    EXPECT_EQ(t.Types(), "Invalid Group|Invalid Group|Invalid Group");
}

TEST(ConditionsCheckTest, PointsCountEmptyTypesAsInvalid) {
    CheckedHand t(1);
    t.Deal("PR: 5S 6S 7S / 9D KC");
    t.player.PureSeqFound = true;
    EXPECT_EQ(t.check.GetTotalPointsFrom(t.player), 19);
    EXPECT_EQ(t.player.GroupList[1]->GroupType, GroupTypeRummy::InvalidGroup);
}

TEST(ConditionsCheckTest, DuplicateCardObjectKeepsTheLaterCopyWithOneWarningEach) {
    CheckedHand t;
    t.Deal("5S 6S 7S / 7S 8H / 9C 8H / 2D");
    EXPECT_TRUE(t.check.CheckAndRemoveDuplicateCards(t.player));
    EXPECT_EQ(t.Groups(), "5S 6S / 7S / 9C 8H / 2D");
    EXPECT_EQ(HandBuilder::Names(t.player.CardList), "5S 6S 7S 9C 8H 2D");
    ASSERT_EQ(t.log.Warnings.size(), 2u);
    EXPECT_EQ(t.log.Warnings[0], "Player : You has Card_7_spaderedundance");
    EXPECT_EQ(t.log.Warnings[1], "Player : You has Card_8_heartredundance");
    EXPECT_FALSE(t.check.CheckAndRemoveDuplicateCards(t.player));
    EXPECT_EQ(t.log.Warnings.size(), 2u);
}

TEST(ConditionsCheckTest, TwinCardsOfTwoPacksAreNoDuplicates) {
    CheckedHand t;
    t.Deal("7S 7S:2 / 8H");
    EXPECT_FALSE(t.check.CheckAndRemoveDuplicateCards(t.player));
    EXPECT_EQ(t.player.CardList.size(), 3u);
}

TEST(ConditionsCheckTest, SurplusCard) {
    struct Case {
        const char* hand;  // types are taken as written; life flags as given
        bool pure, secondLife;
        const char* surplus;  // nullptr: none
    };
    const Case cases[] = {
        // Both lives: any meld left behind counts.
        {"PR: 5S 6S 7S / IR: 8H 9H JK / IG: 2C 2D 2H 2S 9C", true, true, "9C"},
        // Only a pure run: the card must leave a run behind.
        {"PR: 5S 6S 7S / IG: 2C 2D 2H 2S 9C", true, false, nullptr},
        {"PR: 5S 6S 7S / IG: 9C 10C JC QC 4D", true, false, "4D"},
        // Only an impure run: the card must leave a pure run behind.
        {"IR: 8H 9H JK / IG: 9C 10C JC QC 4D", false, true, "4D"},
        {"IR: 8H 9H JK / IG: 2C 2D 2H 2S 9C", false, true, nullptr},
        // No life at all.
        {"SET: QC QD QS / IG: 2C 2D 2H 2S 9C", false, false, nullptr},
        // The loose group is too small, or there are two of them.
        {"PR: 5S 6S 7S / IR: 8H 9H JK / IG: 2C 2D 9C", true, true, nullptr},
        {"PR: 5S 6S 7S / IR: 8H 9H JK / IG: 2C 2D 2H 2S 9C / IG: KD", true, true, nullptr},
        // No card of the group leaves a meld behind.
        {"PR: 5S 6S 7S / IR: 8H 9H JK / IG: 2C 5D 8C 9S", true, true, nullptr},
    };
    for (const Case& c : cases) {
        CheckedHand t;
        t.Deal(c.hand);
        t.player.PureSeqFound = c.pure;
        t.player.SecondLifeExists = c.secondLife;
        Card* card = t.check.CheckSingleInvalidGroup(t.player);
        EXPECT_EQ(card ? HandBuilder::Name(*card) : std::string("none"), c.surplus ? c.surplus : "none") << c.hand;
    }
}

TEST(ConditionsCheckTest, TypeWithoutACard) {
    CheckedHand t;
    t.Deal("2C 2D 2H 2S 9C / 9C:2 10C JC QC 4D");
    const CardsGroupRummy& set = *t.player.GroupList[0];
    const CardsGroupRummy& run = *t.player.GroupList[1];
    EXPECT_EQ(t.check.GetGroupTypeRemovingACard(set, t.deck.Get("9C"), t.player), GroupTypeRummy::Set);
    EXPECT_EQ(t.check.GetGroupTypeRemovingACard(set, t.deck.Get("2C"), t.player), GroupTypeRummy::InvalidGroup);
    EXPECT_EQ(t.check.GetGroupTypeRemovingACard(run, t.deck.Get("4D"), t.player), GroupTypeRummy::PureRun);
    // The group itself is left as it was.
    EXPECT_EQ(set.CardsOfGroup.size(), 5u);
}

TEST(ConditionsCheckTest, NewGroupIsSortedAppendedAndTyped) {
    CheckedHand t;
    t.Deal("KD 2C");
    auto cards = t.deck.Cards("7S 5S 6S");
    CardsGroupRummy* g = t.check.AddNewGroupAndCheckValidityOf(cards, t.player);
    ASSERT_EQ(t.player.GroupList.size(), 2u);
    EXPECT_EQ(t.player.GroupList[1]->GroupType, GroupTypeRummy::PureRun);
    EXPECT_EQ(HandBuilder::Names(t.player.GroupList[1]->CardsOfGroup), "5S 6S 7S");
    EXPECT_TRUE(g == t.player.GroupList[1] || g->CardsOfGroup.empty());
}

}  // namespace
