// Whole hands through the rules, written as text: "5S 6S 7S / QH QD JK" is a hand of two groups
// (":2" a second-pack card, "JK" a printed joker). Each case states the exact outcome a player
// would see: the groups with their types, the points and the life flags.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/BotLogicRummy.h"
#include "rules/BotTurnRummy.h"
#include "rules/CardManagerRummy.h"
#include "rules/ConditionsCheck.h"
#include "rules/HandArrangementRummy.h"
#include "rules/LogicToGroupCards.h"
#include "rules/PlayerRummy.h"
#include "rules/PlayersCardManageAfterGameSubmittRummy.h"
#include "rules/RummyContext.h"
#include "rules/UtilityRummy.h"
#include "tests/rules/HandBuilder.h"

namespace {

class RecordingLog final : public IRummyLog {
public:
    void Log(std::string_view) override {}
    void Warning(std::string_view text) override { Warnings.emplace_back(text); }
    std::vector<std::string> Warnings;
};

// "Pure Run[5S 6S 7S] | Set[9H 9C 9D]": groups in hand order. Within a group the cards are
// listed by pack position (spades, hearts, clubs, diamonds; ace first), printed jokers last as
// "JK", without the pack mark: the order of twin cards and of jokers is left open by the rules.
std::string Describe(const PlayerRummy& player) {
    std::string out;
    for (const CardsGroupRummy* group : player.GroupList) {
        std::vector<const Card*> cards(group->CardsOfGroup.begin(), group->CardsOfGroup.end());
        std::sort(cards.begin(), cards.end(), [](const Card* a, const Card* b) {
            if (a->IsPrintedJoker() != b->IsPrintedJoker()) return b->IsPrintedJoker();
            if (a->OriginalIndex != b->OriginalIndex) return a->OriginalIndex < b->OriginalIndex;
            return a->Index < b->Index;
        });
        if (!out.empty()) out += " | ";
        GroupTypeRummy type = group->GroupType == GroupTypeRummy::Empty ? GroupTypeRummy::InvalidGroup : group->GroupType;
        out += std::string(ConstantRummy::Name(type)) + "[";
        for (std::size_t i = 0; i < cards.size(); ++i) {
            std::string name = cards[i]->IsPrintedJoker() ? "JK" : HandBuilder::Name(*cards[i]);
            if (name.ends_with(":2")) name.resize(name.size() - 2);
            out += (i ? " " : "") + name;
        }
        out += "]";
    }
    return out;
}

class ScenarioTest : public ::testing::Test {
protected:
    ScenarioTest() {
        ctx.Use(nullptr, &log, nullptr, &rng);
        Wild(0);
        human.Name = "You";
    }

    // The wild rank of the deal (0: only the printed jokers are wild).
    void Wild(int rank) {
        deck.SetWildRank(rank);
        ctx.Flags.JokerCardNum = rank == 0 ? Card::PrintedJokerNum : rank;
    }

    // The checks of every layout of the human's fan (duplicate repair, retyping, and after the
    // draw the split of the surplus card; then the points and the show check) on the human's
    // turn. Returns whether the show is offered.
    bool LayOut(bool drawn) {
        GameFlagsRummy& f = ctx.Flags;
        f.GameStarted = f.IsGameActive = f.IsPlayersTurn = true;
        f.CardDrawn = f.ThrowingTurn = drawn;
        HumanHandCheckRummy result = check.ValidateHumanHand(human);
        EXPECT_EQ(result.Points, human.playerPoint);
        return result.Show == ShowOfferRummy::CanShow;
    }

    // The labels of the ribbons under the human's groups, left to right.
    std::string Ribbons() {
        human.FirstLifeMarked = human.SecondLifeMarked = false;
        std::string out;
        for (CardsGroupRummy* g : human.GroupList) {
            GroupRibbonRummy r = g->UpdateBottomIndicator(human, false, 0.0f, 2.0f, 10.0f);
            if (!out.empty()) out += " | ";
            out += std::string(r.Label);
        }
        return out;
    }

    RecordingLog log;
    Random rng{7};
    RummyContext ctx;
    HandBuilder deck;
    ConditionsCheck check{ctx};
    PlayerRummy human{0};
    PlayerRummy bot{1};
};

// ---------------------------------------------------------------------------------------------
// The type a layout gives a group made of all these cards (pure run, else impure run, else set).

TEST_F(ScenarioTest, WholeGroupTypeOfTheHumansGroup) {
    struct Case {
        int Wild;
        const char* Cards;
        const char* Type;
    };
    const Case cases[] = {
        {0, "QH KH AH", "Pure Run"},           // ace above the king
        {0, "AH 2H 3H", "Pure Run"},           // ace below the two
        {0, "KH AH 2H", "Invalid Group"},      // a run never wraps
        {0, "10S JS QS KS AS", "Pure Run"},
        {0, "3D 4D 5D 6D 7D 8D 9D", "Pure Run"},
        {0, "3D 4D 6D", "Invalid Group"},
        {0, "3D 4C 5D", "Invalid Group"},
        {5, "4H 5H 6H", "Pure Run"},           // the wild five stands at its own rank
        {5, "4H 5S 6H", "Impure Run"},         // the wild five stands in for the five of hearts
        {0, "4H 5H 6H JK", "Impure Run"},      // a printed joker never makes a pure run
        {0, "9H 7H JK", "Impure Run"},
        {2, "JS QS KS AS 2S", "Impure Run"},   // the wild two is the ten here
        {0, "JK JK", "Invalid Group"},
        {0, "JK JK JK", "Impure Run"},
        {0, "7S 7H 7C", "Set"},
        {0, "7S 7H 7C 7D", "Set"},
        {0, "7S 7H JK", "Set"},
        {0, "7S JK JK", "Impure Run"},         // runs come first: 7-8-9 of spades
        {0, "7S 7H 7H:2", "Invalid Group"},    // two hearts
        {0, "7S 7H 7C 7D JK", "Invalid Group"},  // a set never has more than four cards
        {0, "5S", "Invalid Group"},
        {0, "5S 6S", "Invalid Group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cards);
        Wild(c.Wild);
        deck.Deal(human, c.Cards);
        check.CheckValidityOfAllGroupsOfPlayer(human);
        ASSERT_EQ(human.GroupList.size(), 1u);
        GroupTypeRummy t = human.GroupList[0]->GroupType;
        EXPECT_EQ(ConstantRummy::Name(t == GroupTypeRummy::Empty ? GroupTypeRummy::InvalidGroup : t), c.Type);
    }
}

TEST_F(ScenarioTest, RunAndSetPredicates) {
    struct Case {
        const char* Cards;
        bool Run;
        bool Set;
    };
    const Case cases[] = {
        {"QH KH AH", true, false},
        {"AH 2H 3H", true, false},
        {"KH AH 2H", false, false},
        {"9H JK 7H", true, false},
        {"AH JK 3H", true, false},       // the joker is the two
        {"AH JK 4H", false, false},      // one joker cannot fill two and three
        {"JK JK JK", true, true},        // jokers only: a run (and nothing contradicts a set)
        {"5S 6S", false, false},         // fewer than three cards
        {"7S 7H 7C JK JK", false, true}, // the set test has no upper size
        {"7S 7H 7H:2", false, false},
        {"7S 8H 9C", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cards);
        std::vector<Card*> cards = deck.Cards(c.Cards);
        EXPECT_EQ(UtilityRummy::IsPureRun(cards), c.Run);
        EXPECT_EQ(UtilityRummy::IsTrial(cards), c.Set);
    }
}

// ---------------------------------------------------------------------------------------------
// Carving melds out of one group (the arrangement passes' group pass).

TEST_F(ScenarioTest, CarvingMeldsOutOfAGroup) {
    struct Case {
        bool Arrangement;
        bool OneJoker;
        const char* Cards;
        const char* After;
    };
    const Case cases[] = {
        {false, false, "AH 2H 3H QH KH", "Pure Run[AH QH KH] | Invalid Group[2H 3H]"},
        {false, false, "AH 2H 3H 5H", "Pure Run[AH 2H 3H] | Invalid Group[5H]"},
        {false, false, "9H 7H JK", "Impure Run[7H 9H JK]"},
        {false, false, "9H 8H JK JK", "Impure Run[8H 9H JK JK]"},
        {true, false, "9H 8H JK JK", "Impure Run[8H 9H JK] | Invalid Group[JK]"},
        {true, true, "9H 8H JK", "Invalid Group[8H 9H JK]"},
        {true, true, "9H 7H JK", "Impure Run[7H 9H JK]"},
        {false, false, "7S 7H 7H:2 7C", "Set[7S 7H 7C] | Invalid Group[7H]"},
        {false, false, "7S JK JK", "Impure Run[7S JK JK]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cards);
        deck.Deal(human, c.Cards);
        human.GroupList[0]->GroupType = GroupTypeRummy::InvalidGroup;
        human.startingOrEndingArrangment = c.Arrangement;
        human.use1JokerOnly = c.OneJoker;
        check.Finder().MakePossibleValidGroupOfList(human.GroupList[0], human, false);
        check.Finder().SetIndexToGroupAndItsCards(human, false);
        EXPECT_EQ(Describe(human), c.After);
    }
}

// ---------------------------------------------------------------------------------------------
// Life flags: the human's second life is a pure run plus any other run; a bot's needs a run of
// four or more as well.

TEST_F(ScenarioTest, LifeFlagsOfHumanAndBot) {
    struct Case {
        int Seat;
        const char* Hand;
        bool Pure, Impure, Second, Four;
    };
    const Case cases[] = {
        {0, "5S 6S 7S / 9H 9C 9D", true, false, false, false},
        {0, "5S 6S 7S / 9H 10H JK", true, true, true, false},
        {0, "9H 10H JK / 5S 6S 7S", true, true, true, false},
        {0, "2C 3C 4C / 8D 9D 10D", true, false, true, false},
        {0, "9H 10H JK / 3D JK 5D", false, true, false, false},
        {1, "5S 6S 7S / 9H 10H JK", true, true, false, false},  // no run of four
        {1, "5S 6S 7S / 9H 10H JH QH", true, false, true, true},
        {1, "5S 6S 7S 8S / 9H 10H JK", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hand);
        PlayerRummy& p = c.Seat == 0 ? human : bot;
        deck.Deal(p, c.Hand);
        check.CheckValidityOfAllGroupsOfPlayer(p);
        check.Finder().UpdateGameConditionsAchivement(p);
        EXPECT_EQ(p.PureSeqFound, c.Pure);
        EXPECT_EQ(p.SecondLifeExists, c.Impure);
        EXPECT_EQ(p.TwoSequenceFound, c.Second);
        EXPECT_EQ(p.FourRunFound, c.Four);
    }
}

// A bot's retyping alone leaves the flags of all its groups, wherever the runs are and whatever
// the last group typed is.
TEST_F(ScenarioTest, ABotsRetypingCountsTheLivesOfEveryGroup) {
    struct Case {
        const char* Hand;
        bool Pure, Impure, Second, Four;
    };
    const Case cases[] = {
        {"5S 6S 7S 8S / 9H 10H JK / KD 2C", true, true, true, true},
        {"5S 6S 7S / 9H 10H JH QH / 3C", true, false, true, true},
        {"9H 10H JK / 3D 4D 5D / KC QS", true, true, false, false},
        {"KC QS / 9H 10H JK / 3D 4D 5D", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hand);
        deck.Deal(bot, c.Hand);
        bot.MakeAllAchivementFalse();
        check.CheckValidityOfAllGroupsOfPlayer(bot);
        EXPECT_EQ(bot.PureSeqFound, c.Pure);
        EXPECT_EQ(bot.SecondLifeExists, c.Impure);
        EXPECT_EQ(bot.TwoSequenceFound, c.Second);
        EXPECT_EQ(bot.FourRunFound, c.Four);
    }
}

TEST_F(ScenarioTest, RibbonLabelsUnderTheHumansGroups) {
    struct Case {
        const char* Hand;
        const char* Labels;
    };
    const Case cases[] = {
        {"5S 6S 7S / 9H 9C 9D", "1st Life | Set"},
        {"9H 10H JK / 3D 4D JK", "1st Life Needed | 1st Life Needed"},
        {"2C 3C 4C / 8D 9D 10D", "1st Life | 2nd Life"},
        {"9H 10H JK / 2C 3C 4C", "2nd Life | 1st Life"},
        {"2C 3C 4C / 9H 10H JK / 5S 6S 7S", "1st Life | 2nd Life | Pure Run"},
        {"2C 3C 4C / 9H 9C 9D / 5S 6S", "1st Life | Set | Invalid Group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hand);
        deck.Deal(human, c.Hand);
        check.CheckValidityOfAllGroupsOfPlayer(human);
        check.Finder().UpdateGameConditionsAchivement(human);
        EXPECT_EQ(Ribbons(), c.Labels);
    }
}

// ---------------------------------------------------------------------------------------------
// The human's hand after a layout: groups, points, flags and the show offer.

TEST_F(ScenarioTest, HumanHandAfterALayout) {
    struct Case {
        const char* Hand;
        bool Drawn;
        const char* After;
        int Points;
        bool Pure, Second, CanShow;
    };
    const Case cases[] = {
        // Fourteen cards, the one loose card is the one to throw: 0 points and the show.
        {"3S 4S 5S 6S / 6H 7H JK / 9C 9D 9H / KS KH KC / 2C", true,
         "Pure Run[3S 4S 5S 6S] | Impure Run[6H 7H JK] | Set[9H 9C 9D] | Set[KS KH KC] | Invalid Group[2C]", 0, true,
         true, true},
        // The one broken group would be a set of four without the 2C: the 2C is split off.
        {"3S 4S 5S / 6H 7H JK / 9C 9D 9H / KS KH KC KD 2C", true,
         "Pure Run[3S 4S 5S] | Impure Run[6H 7H JK] | Set[9H 9C 9D] | Set[KS KH KC KD] | Invalid Group[2C]", 0,
         true, true, true},
        // Before the draw nothing is split.
        {"3S 4S 5S / 6H 7H JK / 9C 9D 9H / KS KH KC KD 2C", false,
         "Pure Run[3S 4S 5S] | Impure Run[6H 7H JK] | Set[9H 9C 9D] | Invalid Group[KS KH 2C KC KD]", 42, true,
         true, false},
        // A pure run but no second run: a card is split off only to make a run.
        {"3S 4S 5S / 9C 9D 9H / KS KH KC KD 2C", true,
         "Pure Run[3S 4S 5S] | Set[9H 9C 9D] | Invalid Group[KS KH 2C KC KD]", 42, true, false, false},
        // An impure run but no pure run: splitting off the 9D makes the pure run.
        {"6H 7H JK / 9C 9D 9H / 2S 3S 4S 9D:2", true,
         "Impure Run[6H 7H JK] | Set[9H 9C 9D] | Pure Run[2S 3S 4S] | Invalid Group[9D]", 9, true, true, true},
        // Two loose single cards are paired, and the pair blocks the show.
        {"3S 4S 5S / 6H 7H JK / 9C 9D 9H / KS KH KC / 2C / 5D", true,
         "Pure Run[3S 4S 5S] | Impure Run[6H 7H JK] | Set[9H 9C 9D] | Set[KS KH KC] | Invalid Group[2C 5D]", 7,
         true, true, false},
        // No pure run: 80, however few the loose cards.
        {"6H 7H JK / 9C 9D 9H / 2C", true, "Impure Run[6H 7H JK] | Set[9H 9C 9D] | Invalid Group[2C]", 80, false,
         false, false},
        // Ace 1, king 10, jokers 0.
        {"5S 6S 7S / AS KH JK JK", false, "Pure Run[5S 6S 7S] | Invalid Group[AS KH JK JK]", 11, true, false,
         false},
        // Never more than 80.
        {"2S 3S 4S / KH QD JC 10H 9D 9C 8H 8D 7C 10D", false,
         "Pure Run[2S 3S 4S] | Invalid Group[8H 10H KH 7C 9C JC 8D 9D 10D QD]", 80, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hand);
        deck.Deal(human, c.Hand);
        bool canShow = LayOut(c.Drawn);
        EXPECT_EQ(Describe(human), c.After);
        EXPECT_EQ(human.playerPoint, c.Points);
        EXPECT_EQ(human.PureSeqFound, c.Pure);
        EXPECT_EQ(human.TwoSequenceFound, c.Second);
        EXPECT_EQ(canShow, c.CanShow);
    }
}

TEST_F(ScenarioTest, ACardInTwoGroupsIsKeptOnceWithOneWarning) {
    deck.Deal(human, "5S 6S 7S / 7S 8S 9S");  // the same 7S object twice
    EXPECT_TRUE(check.CheckAndRemoveDuplicateCards(human));
    EXPECT_EQ(HandBuilder::Names(human.GroupList[0]->CardsOfGroup), "5S 6S");
    EXPECT_EQ(HandBuilder::Names(human.GroupList[1]->CardsOfGroup), "7S 8S 9S");
    EXPECT_EQ(human.CardList.size(), 5u);
    EXPECT_EQ(log.Warnings, std::vector<std::string>{"Player : You has Card_7_spaderedundance"});
    EXPECT_FALSE(check.CheckAndRemoveDuplicateCards(human));
}

// ---------------------------------------------------------------------------------------------
// Arrangement passes.

TEST_F(ScenarioTest, OpeningArrangementOfADealtHand) {
    // 5-6-7 of spades and three nines, no jokers. Hearts and diamonds keep two or more loose
    // cards each and become groups of their own; the lone spade and club stay together last.
    // Every meld and suit group carved from the dealt group lands in front of the earlier ones.
    for (Card* c : deck.Cards("5S 6S 7S QS 9H 2H 7H KH 9C 4C 9D JD 3D")) human.AddCardToList(c);
    PlayerRummy::SortCardAccordingToType(human.CardList);
    HandArrangementRummy(ctx).MakeInitialGroup(human);
    LayOut(false);
    EXPECT_EQ(Describe(human),
              "Set[9H 9C 9D] | Pure Run[5S 6S 7S] | Invalid Group[3D JD] | Invalid Group[2H 7H KH] | "
              "Invalid Group[QS 4C]");
    EXPECT_EQ(human.playerPoint, 3 + 10 + 2 + 7 + 10 + 10 + 4);
    EXPECT_TRUE(human.PureSeqFound);
    EXPECT_FALSE(human.TwoSequenceFound);
    EXPECT_FALSE(human.startingOrEndingArrangment);
}

TEST_F(ScenarioTest, FinalArrangementAfterAnotherSeatsShow) {
    struct Case {
        const char* Loose;
        const char* After;
        int Points;
    };
    const Case cases[] = {
        // A long pure run and no second run: three cards go into a second pure run.
        {"3H 4H 5H 6H 7H 8H 9H KC 2D", "Pure Run[3H 4H 5H] | Pure Run[6H 7H 8H 9H] | Invalid Group[KC 2D]", 12},
        // No pure run comes out: every meld is undone and the hand scores 80.
        {"9C 9D 9H 2S 5D KH", "Invalid Group[2S 9H KH 9C 5D 9D]", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Loose);
        deck.Deal(human, c.Loose);
        human.GroupList[0]->GroupType = GroupTypeRummy::InvalidGroup;
        PlayersCardManageAfterGameSubmittRummy(ctx).ManageCardsOfInvalidGroups(human);
        EXPECT_EQ(Describe(human), c.After);
        EXPECT_EQ(check.GetTotalPointsFrom(human), c.Points);
        EXPECT_FALSE(human.startingOrEndingArrangment);
        EXPECT_FALSE(human.use1JokerOnly);
    }
}

TEST_F(ScenarioTest, ABotsLooseJokersJoinItsFirstPureRunWhenItHasTwo) {
    deck.Deal(bot, "JK JK 9C KD / 5S 6S 7S / 2D 3D 4D");
    check.CheckValidityOfAllGroupsOfPlayer(bot);
    EXPECT_TRUE(check.ManageJokerOfInvalidGroup(bot));
    EXPECT_EQ(Describe(bot), "Invalid Group[9C KD] | Impure Run[5S 6S 7S JK JK] | Pure Run[2D 3D 4D]");
    EXPECT_TRUE(bot.PureSeqFound);
}

// ---------------------------------------------------------------------------------------------
// Bot decisions.

TEST_F(ScenarioTest, BotTakesTheDiscardOrDraws) {
    struct Case {
        int Wild;
        const char* Hand;
        const char* Top;
        bool Take;
    };
    const Case cases[] = {
        {0, "KC 2D 9S", "JK", true},        // a joker is always taken
        {5, "KC 2D 9S", "5C", true},        // a wild joker too
        {0, "5H 7H KC 2D 9S", "6H", true},  // fills the gap
        {0, "4H 5H KC 2D 9S", "6H", true},  // extends downwards
        {0, "7H 8H KC 2D 9S", "6H", true},  // extends upwards
        {0, "QH KH 5C 9D", "AH", true},     // the ace above queen and king
        {0, "5H KC 2D 9S", "8H", false},
        {0, "5S KC 2D 9S", "6H", false},    // a neighbour of another suit does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Hand) + " top " + c.Top);
        Wild(c.Wild);
        deck.Deal(bot, c.Hand);
        ctx.Cards.ClearAllThrownCards();
        ctx.Cards.AddToThrownCards(deck.Get(c.Top));
        EXPECT_EQ(BotLogicRummy(ctx).TestForThrownCard(bot), c.Take);
    }
}

TEST_F(ScenarioTest, BotShowsWithTwoRunsAndOneLooseCardButNeverOnItsFirstTurn) {
    BotLogicRummy logic(ctx);
    deck.Deal(bot, "JK 9C / 5S 6S 7S / 9H 10H JK");
    check.CheckValidityOfAllGroupsOfPlayer(bot);
    check.Finder().UpdateGameConditionsAchivement(bot);

    bot.PlayerRepeatingTurnCount = 0;
    EXPECT_FALSE(logic.CanBotShow(bot));
    EXPECT_TRUE(bot.NeedToMan);
    EXPECT_EQ(bot.PlayerRepeatingTurnCount, 1);
    EXPECT_TRUE(logic.CanBotShow(bot));
    EXPECT_FALSE(bot.NeedToMan);

    deck.Deal(bot, "8C 9C / 5S 6S 7S / 9H 10H JK");  // two loose natural cards
    check.CheckValidityOfAllGroupsOfPlayer(bot);
    check.Finder().UpdateGameConditionsAchivement(bot);
    EXPECT_FALSE(logic.PlayerCanDeclareNow(bot));
}

TEST_F(ScenarioTest, CardABotThrows) {
    struct Case {
        const char* Loose;  // unselected cards; the rest of the hand is a marked pure run
        const char* Thrown;
    };
    const Case cases[] = {
        {"4S 4S:2 QH KH", "4S:2"},  // of a pair of twins the later copy goes
        {"5D 6D KC", "KC"},         // the isolated high card
        {"AC 9D 10D", "AC"},        // an ace with neither king nor two of its suit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Loose);
        deck.Deal(bot, std::string(c.Loose) + " / 6S 7S 8S");
        for (Card* card : bot.GroupList[1]->CardsOfGroup) card->IsSelected = true;
        bot.GroupList[1]->GroupType = GroupTypeRummy::PureRun;
        bot.PureSeqFound = true;
        std::vector<Card*> list(bot.CardList.begin(), bot.CardList.end());
        UtilityRummy::SortCardsByNumOnly(list);
        Card* thrown = BotLogicRummy(ctx).GetCardToThrow(list, bot);
        ASSERT_NE(thrown, nullptr);
        EXPECT_EQ(HandBuilder::Name(*thrown), c.Thrown);
        for (Card* card : bot.CardList) card->IsSelected = false;
    }
}

TEST_F(ScenarioTest, AKingIsNeverIsolatedWhileTheBotHoldsItsAce) {
    std::vector<Card*> withAce = deck.Cards("KH AH 5C");
    std::vector<Card*> without = deck.Cards("KH 5C");
    for (bool trial : {false, true}) {
        EXPECT_FALSE(BotLogicRummy::CheckForTwoSteps(withAce, *withAce[0], trial));
        EXPECT_FALSE(BotLogicRummy::CheckForOneStep(withAce, *withAce[0], trial));
    }
    EXPECT_TRUE(BotLogicRummy::CheckForTwoSteps(without, *without[0], false));
}

TEST_F(ScenarioTest, AWholeBotTurnKeepsTheHandWholeAndThrowsALooseCard) {
    // After the draw the bot holds a pure run, a second run and loose cards; it throws one of
    // the loose cards and keeps thirteen.
    deck.Deal(bot, "3S 4S 5S 9H 10H JH KC 2D 7C 7D QS AD 9C");
    bot.PlayerRepeatingTurnCount = 3;
    ctx.Flags.GameStarted = ctx.Flags.IsGameActive = true;
    ctx.Cards.ClearAllThrownCards();
    ctx.Cards.AddToThrownCards(deck.Get("QH"));  // extends 9-10-J of hearts
    BotTurnRummy turn(ctx);
    BotTurnResultRummy result = turn.PlayTurn(bot);
    EXPECT_TRUE(result.TookDiscard);
    ASSERT_NE(result.Drawn, nullptr);
    EXPECT_EQ(HandBuilder::Name(*result.Drawn), "QH");
    EXPECT_FALSE(result.Declared);
    ASSERT_NE(result.Thrown, nullptr);
    EXPECT_FALSE(result.Thrown->IsSelected);
    EXPECT_EQ(bot.CardList.size(), 13u);
    std::size_t inGroups = 0;
    for (const CardsGroupRummy* g : bot.GroupList) inGroups += g->CardsOfGroup.size();
    EXPECT_EQ(inGroups, 13u);
    EXPECT_TRUE(bot.PureSeqFound);
}

// ---------------------------------------------------------------------------------------------
// The card set of a table and its wild rank.

TEST(ScenarioDeckTest, CardSetOfEveryTable) {
    struct Case {
        GameVariantRummy Variant;
        int PacksPref, JokersPref;
        std::size_t Size;
        std::vector<int> PrintedJokers;
    };
    const Case cases[] = {
        {GameVariantRummy::Indian, 2, 1, 108, {104, 105, 106, 107}},
        {GameVariantRummy::Indian, 1, 1, 54, {104, 105}},  // not 52 and 53
        {GameVariantRummy::Indian, 2, 0, 104, {}},
        {GameVariantRummy::Indian, 3, 1, 108, {104, 105, 106, 107}},  // anything but 1: two packs
        {GameVariantRummy::Nepali, 2, 1, 104, {}},  // never printed jokers
        {GameVariantRummy::Nepali, 1, 1, 52, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.PacksPref) + " packs, jokers " + std::to_string(c.JokersPref));
        MemoryRummyPreferences prefs;
        prefs.SetInt(ConstantRummy::KEY_DeckNumInUse, c.PacksPref);
        prefs.SetInt(ConstantRummy::KEY_USE_JOKER, c.JokersPref);
        RummyContext ctx;
        ctx.Use(&prefs);
        ctx.Flags.CountryGameType = c.Variant;
        ctx.Cards.CreateDeck();
        ASSERT_EQ(ctx.Cards.GetDeck().size(), c.Size);
        std::vector<int> jokers;
        for (const Card* card : ctx.Cards.GetDeck())
            if (card->IsPrintedJoker()) {
                jokers.push_back(card->Index);
                EXPECT_EQ(card->PowerVal, Card::JokerPower);
                EXPECT_EQ(card->Type, CardType::JokerCard);
            }
        EXPECT_EQ(jokers, c.PrintedJokers);
        if (c.Size >= 104) {
            const Card* second = ctx.Cards.FindCardByIndex(52);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->OriginalIndex, 0);
            EXPECT_EQ(second->CardNum, 1);
            EXPECT_EQ(second->PowerVal, 14);
            EXPECT_EQ(second->Type, CardType::Spade);
        }
    }
}

TEST(ScenarioDeckTest, TheIndicatorFixesTheWildRank) {
    struct Case {
        GameVariantRummy Variant;
        int Indicator;  // Index
        int Wild;
    };
    const Case cases[] = {
        {GameVariantRummy::Indian, 25, 13},   // king of hearts: kings
        {GameVariantRummy::Nepali, 25, 1},    // the next rank, king giving ace
        {GameVariantRummy::Nepali, 17, 6},    // five of hearts: sixes
        {GameVariantRummy::Indian, 106, 15},  // a printed joker: only the printed jokers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Indicator);
        Random rng(3);
        RummyContext ctx;
        ctx.Use(nullptr, nullptr, nullptr, &rng);
        ctx.Flags.CountryGameType = c.Variant;
        ctx.Cards.CreateDeckAndShuffleIt();
        std::vector<Card*>& pile = ctx.Cards.GetShuffleDeck();
        Card* indicator = ctx.Cards.FindCardByIndex(c.Indicator);
        ASSERT_NE(indicator, nullptr);
        std::iter_swap(pile.begin(), std::find(pile.begin(), pile.end(), indicator));

        ctx.Cards.SetJokerCardAndIndicatorToAllCards();
        EXPECT_EQ(ctx.Flags.JokerCardNum, c.Wild);
        EXPECT_EQ(ctx.Cards.GetJokerCard(), indicator);
        EXPECT_EQ(indicator->ParentListIndex, ctx.Flags.IndicatorIndex());
        EXPECT_EQ(std::find(pile.begin(), pile.end(), indicator), pile.end());
        for (const Card* card : ctx.Cards.GetDeck()) {
            // The indicator itself and its twin of the other pack are jokers too.
            bool wild = card->IsPrintedJoker() || card->CardNum == c.Wild;
            EXPECT_EQ(card->PowerVal == Card::JokerPower, wild) << card->Index;
        }
    }
}

TEST(ScenarioDeckTest, ARefillMovesTheWholeDiscardPile) {
    Random rng(4);
    RummyContext ctx;
    ctx.Use(nullptr, nullptr, nullptr, &rng);
    ctx.Flags.GameStarted = true;
    ctx.Cards.CreateDeckAndShuffleIt();
    std::vector<Card*> thrown(ctx.Cards.GetShuffleDeck().begin(), ctx.Cards.GetShuffleDeck().begin() + 5);
    ctx.Cards.ClearShuffleDeck();
    for (Card* c : thrown) ctx.Cards.AddToThrownCards(c);

    EXPECT_TRUE(ctx.Cards.RefillShuffledDeckFromThrownCards());
    EXPECT_EQ(ctx.Cards.GetThrownCardsCount(), 0);
    std::vector<Card*> pile = ctx.Cards.GetShuffleDeck();
    ASSERT_EQ(pile.size(), 5u);
    EXPECT_TRUE(std::is_permutation(pile.begin(), pile.end(), thrown.begin()));  // the top card too
    for (const Card* c : pile) EXPECT_EQ(c->ParentListIndex, ctx.Flags.DrawPileIndex());
}

// ---------------------------------------------------------------------------------------------
// More of the finder and the bots.

TEST_F(ScenarioTest, OneNaturalCardAndTwoJokersMakeASet) {
    std::vector<Card*> cards = deck.Cards("7S JK JK");
    CardListRummy naturals{cards[0]};
    CardListRummy jokers{cards[1], cards[2]};
    EXPECT_EQ(check.Finder().GetSetListsFrom(naturals, jokers, cards[0], human).size(), 3u);
    EXPECT_TRUE(check.Finder().ValidGroupCanBeMade(cards, GroupTypeRummy::Set, human, true));
    // Never more than four cards, even with jokers to spare.
    std::vector<Card*> more = deck.Cards("7S 7H 7C JK JK");
    CardListRummy moreNaturals{more[0], more[1], more[2]};
    CardListRummy moreJokers{more[3], more[4]};
    EXPECT_EQ(check.Finder().GetSetListsFrom(moreNaturals, moreJokers, more[0], human).size(), 4u);
}

TEST_F(ScenarioTest, BotRegroupingKeepsTheOldGroupsUnlessItScoresLessOrLeavesOneLooseCard) {
    struct Case {
        const char* Before;
        const char* After;
    };
    const Case cases[] = {
        // The regrouping finds the same melds and the same 12 points: the old order stays.
        {"KC 2D / 9H 9C 9D / 5S 6S 7S", "Invalid Group[KC 2D] | Set[9H 9C 9D] | Pure Run[5S 6S 7S]"},
        // The same points, but one loose card: the new grouping is kept, loose card first.
        {"KC / 9H 9C 9D / 5S 6S 7S", "Invalid Group[KC] | Pure Run[5S 6S 7S] | Set[9H 9C 9D]"},
        // Fewer points: the new grouping is kept.
        {"KC 2D 5S 6S 7S / 9H 9C 9D", "Invalid Group[KC 2D] | Pure Run[5S 6S 7S] | Set[9H 9C 9D]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Before);
        deck.Deal(bot, c.Before);
        check.CheckValidityOfAllGroupsOfPlayer(bot);
        check.Finder().UpdateGameConditionsAchivement(bot);
        check.OptimizePlayerGroupList(bot, false, true);
        EXPECT_EQ(Describe(bot), c.After);
        EXPECT_TRUE(bot.PureSeqFound);
        for (const CardsGroupRummy* g : bot.GroupList)
            for (const Card* card : g->CardsOfGroup) EXPECT_EQ(card->IsSelected, !g->IsInvalid()) << card->Index;
    }
}

TEST_F(ScenarioTest, OnItsFirstTurnABotThrowsARandomCardButNeverAJoker) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Random pick(seed);
        ctx.Use(nullptr, &log, nullptr, &pick);
        deck.Deal(bot, "JK JK JK 9C");
        bot.NeedToMan = true;
        Card* thrown = BotLogicRummy(ctx).ThrowBotCard(bot);
        ASSERT_NE(thrown, nullptr);
        EXPECT_EQ(HandBuilder::Name(*thrown), "9C") << seed;
        EXPECT_EQ(bot.CardList.size(), 3u);
    }
    ctx.Use(nullptr, &log, nullptr, &rng);
}

TEST_F(ScenarioTest, ACardDroppedIntoAGroup) {
    struct Case {
        int Wild;
        const char* Hand;       // before the drop, laid out
        int Group;              // the group the card is dropped into
        const char* Moving;     // the dropped card
        const char* AfterDrop;  // right after the drop (nullptr: not checked)
        const char* After;      // after the layout that follows every drop
    };
    const Case cases[] = {
        {0, "5S 6S", 0, "7S", nullptr, "Pure Run[5S 6S 7S]"},
        {0, "5S 6S 9H", 0, "7S", nullptr, "Pure Run[5S 6S 7S] | Invalid Group[9H]"},
        {0, "5S", 0, "6S", nullptr, "Invalid Group[5S 6S]"},
        {0, "JK JK", 0, "JK3", nullptr, "Impure Run[JK JK JK]"},
        {0, "7S 7H", 0, "7C", nullptr, "Set[7S 7H 7C]"},
        // Two jokers and two naturals of one rank: a set of four, not a run of three.
        {0, "7S JK JK", 0, "7H", "Set[7S 7H JK JK]", "Set[7S 7H JK JK]"},
        // The 10H makes an impure run with 9H and the joker; the 9C left of the set is no set.
        {0, "9H 9C JK", 0, "10H", nullptr, "Impure Run[9H 10H JK] | Invalid Group[9C]"},
        // Without a pure run the natural cards make one and the joker is left over ...
        {0, "5H 6H JK", 0, "7H", nullptr, "Pure Run[5H 6H 7H] | Invalid Group[JK]"},
        // ... with one, a group holding a printed joker is not searched for a pure run.
        {0, "2C 3C 4C / 5H 6H JK", 1, "7H", "Pure Run[2C 3C 4C] | Impure Run[5H 6H 7H JK]",
         "Pure Run[2C 3C 4C] | Impure Run[5H 6H 7H JK]"},
        // The wild five at its own place makes a pure run; with a pure run already in the hand
        // the drop makes an impure run, which the layout then retypes.
        {5, "4H 5H 9D", 0, "6H", "Pure Run[4H 5H 6H] | Invalid Group[9D]", "Pure Run[4H 5H 6H] | Invalid Group[9D]"},
        {5, "2C 3C 4C / 4H 5H 9D", 1, "6H", "Pure Run[2C 3C 4C] | Impure Run[4H 5H 6H] | Invalid Group[9D]",
         "Pure Run[2C 3C 4C] | Pure Run[4H 5H 6H] | Invalid Group[9D]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Hand) + " + " + c.Moving);
        Wild(c.Wild);
        deck.Deal(human, c.Hand);
        LayOut(false);
        CardsGroupRummy* target = human.GroupList[static_cast<std::size_t>(c.Group)];
        Card* moving = deck.Get(c.Moving);
        moving->ParentListIndex = human.PlayerIndex;
        human.AddCardToList(moving);
        target->AddCardToList(moving);
        check.Finder().SplitTheGroupToValidGroups(target, moving, human);
        if (c.AfterDrop) {
            check.Finder().SetIndexToGroupAndItsCards(human, false);
            EXPECT_EQ(Describe(human), c.AfterDrop);
        }
        LayOut(false);
        EXPECT_EQ(Describe(human), c.After);
    }
}

// A meld carved out of a typed group can leave one card behind that still carries the group's
// old type. At the next layout a single card is no meld: it counts its points, gives no life.
TEST_F(ScenarioTest, ALoneCardLeftOfAMeldIsNoLongerAMeld) {
    struct Case {
        GroupTypeRummy Before;  // the lone card's group's type before the layout
        const char* Hand;
        const char* After;
        int Points;
        bool Pure, Second;
    };
    const Case cases[] = {
        {GroupTypeRummy::PureRun, "5H / 6H 7H JK / KC QD",
         "Invalid Group[5H] | Impure Run[6H 7H JK] | Invalid Group[KC QD]", 80, false, false},
        {GroupTypeRummy::PureRun, "5H / 6H 7H 8H / KC QD",
         "Invalid Group[5H] | Pure Run[6H 7H 8H] | Invalid Group[KC QD]", 25, true, false},
        {GroupTypeRummy::Set, "9C / 6H 7H 8H / KC QD",
         "Invalid Group[9C] | Pure Run[6H 7H 8H] | Invalid Group[KC QD]", 29, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hand);
        deck.Deal(human, c.Hand);
        human.GroupList[0]->GroupType = c.Before;
        LayOut(false);
        EXPECT_EQ(Describe(human), c.After);
        EXPECT_EQ(human.playerPoint, c.Points);
        EXPECT_EQ(human.PureSeqFound, c.Pure);
        EXPECT_EQ(human.TwoSequenceFound, c.Second);
    }
}

}  // namespace
