#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rules/LogicToGroupCards.h"
#include "rules/PlayerRummy.h"
#include "rules/RummyContext.h"
#include "rules/UtilityRummy.h"
#include "tests/rules/HandBuilder.h"

namespace {

// "Pure Run[QH KH AH] | [2H 3H]": every group with its type ("" when never typed).
std::string Describe(const PlayerRummy& p) {
    std::string s;
    for (const CardsGroupRummy* g : p.GroupList) {
        if (!s.empty()) s += " | ";
        s += std::string(ConstantRummy::Name(g->GroupType)) + "[" + HandBuilder::Names(g->CardsOfGroup) + "]";
    }
    return s;
}

struct FinderTest : ::testing::Test {
    explicit FinderTest(int wildRank = 0) : deck(wildRank), finder(ctx) {}
    HandBuilder deck;
    RummyContext ctx;
    LogicToGroupCards finder;
    PlayerRummy human{0};
};

struct CarveCase {
    const char* group;
    bool arrangement, oneJoker;
    const char* after;
};

TEST_F(FinderTest, CarvingTakesPureRunsThenImpureRunsThenSets) {
    const CarveCase cases[] = {
        // The ace-high attempt wins: Q-K-A is taken, 2 and 3 stay behind.
        {"AH 2H 3H QH KH", false, false, "Pure Run[QH KH AH] | [2H 3H]"},
        // A then 5 is a gap, so the ace-low attempt gives A-2-3.
        {"AH 2H 3H 5H", false, false, "Pure Run[AH 2H 3H] | [5H]"},
        {"9H 7H JK", false, false, "Impure Run[7H JK1 9H] | []"},
        // Outside arrangement mode every leftover joker extends the run (as 7 and 6)...
        {"9H 8H JK JK", false, false, "Impure Run[JK1 JK2 8H 9H] | []"},
        // ...in arrangement mode only until it has three cards.
        {"9H 8H JK JK", true, false, "Impure Run[JK2 8H 9H] | [JK1]"},
        // One-joker mode: a joker may fill one gap, never extend two neighbours.
        {"9H 8H JK", true, true, "Invalid Group[9H 8H JK1]"},
        {"9H 7H JK", true, true, "Impure Run[7H JK1 9H] | []"},
        // One seven of each suit; the second heart stays behind.
        {"7S 7H 7H:2 7C", false, false, "Set[7C 7H:2 7S] | [7H]"},
        // The group's recorded place is not refreshed, so the later run lands in front.
        {"2S 3S 4S 5H 6H 7H", false, false, "Pure Run[5H 6H 7H] | Pure Run[2S 3S 4S] | []"},
        {"KH AH 2H", false, false, "Invalid Group[KH AH 2H]"},
        // Twins of two packs: the second copies make a run of their own.
        {"5H 6H 7H 5H:2 6H:2 7H:2", false, false, "Pure Run[5H:2 6H:2 7H:2] | Pure Run[5H 6H 7H] | []"},
    };
    for (const CarveCase& c : cases) {
        SCOPED_TRACE(c.group);
        deck.Deal(human, c.group);
        human.startingOrEndingArrangment = c.arrangement;
        human.use1JokerOnly = c.oneJoker;
        finder.MakePossibleValidGroupOfList(human.GroupList[0], human, false);
        EXPECT_EQ(Describe(human), c.after);
    }
}

// With sevens wild: a wild seven of its own suit stays in a pure run as itself, elsewhere it is a
// joker; aces run low and above the king.
struct WildSevensTest : FinderTest {
    WildSevensTest() : FinderTest(7) {}
};

TEST_F(WildSevensTest, PureRunsAroundWildCardsAndAces) {
    struct Row {
        const char* group;
        bool useAll;
        const char* after;
    };
    const Row rows[] = {
        {"6H 7H 8H", false, "Pure Run[6H 7H 8H] | []"},
        {"6H 7H 8H", true, "Pure Run[6H 7H 8H]"},
        {"6H 7H 9H", false, "Invalid Group[6H 7H 9H]"},
        {"7H 7H:2 8H 9H", false, "Pure Run[7H 8H 9H] | [7H:2]"},
        {"7H 7H:2 8H 9H", true, "Impure Run[7H 7H:2 8H 9H]"},
        {"QH KH AH 2H 3S", false, "Pure Run[QH KH AH] | [2H 3S]"},
        {"JH QH KH AH 7C", false, "Pure Run[JH QH KH AH] | [7C]"},
        {"JH QH KH AH 7C", true, "Impure Run[7C JH QH KH AH]"},
        {"AS 3S 4S 5S 2S:2", false, "Pure Run[AS 2S:2 3S 4S 5S] | []"},
        {"KD AD 2D 7D", false, "Impure Run[7D KD AD] | [2D]"},
        {"2S 4S 6S 8S JK", false, "Impure Run[6S JK1 8S] | [2S 4S]"},
        {"9C 10C JC 7C 7S 5C", false, "Impure Run[7C 7S 5C] | Pure Run[9C 10C JC] | []"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.group);
        deck.Deal(human, r.group);
        finder.MakePossibleValidGroupOfList(human.GroupList[0], human, r.useAll);
        EXPECT_EQ(Describe(human), r.after);
    }
}

// The shortcut that answers "no pure run" without a search agrees with the carving itself, in
// both directions, with and without wild sevens (wild cards of their suit count as themselves).
TEST(FinderShortcutTest, MayCarveAPureRunAgreesWithTheCarving) {
    struct Row {
        int wildRank;
        const char* cards;
        bool pure;
    };
    const Row rows[] = {
        {0, "2C 4D 7C KD QC QD QS 8H 9S 10H 5S 6S 9S JK", false},
        {0, "5S 6S 7S 2C", true},
        {0, "QH KH AH 2C", true},           // an ace above the king
        {0, "AH 2H 3H 9C", true},           // an ace below the two
        {0, "KH AH 2H 9C", false},          // no run goes round the ace
        {0, "5H 5H:2 6H 6H:2 8H", false},   // twins are one rank
        {0, "5H 6H JK JK 8H", false},       // printed jokers fill no pure run
        {0, "5H 6C 7D 8S", false},          // neighbours of other suits
        {7, "6H 7H 8H 2C", true},           // a wild seven of its own suit is a seven
        {7, "6H 7C 8H 2C", false},          // of another suit it is a joker only
        {7, "6H 8H 7H:2 KS", true},
        {0, "5H 6H", false},
        {0, "JK JK JK", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cards);
        HandBuilder deck(r.wildRank);
        RummyContext ctx;
        PlayerRummy bot(1);
        deck.Deal(bot, r.cards);
        EXPECT_EQ(LogicToGroupCards::MayCarveAPureRun(bot.GroupList[0]->CardsOfGroup), r.pure);
        bot.startingOrEndingArrangment = bot.use1JokerOnly = true;
        LogicToGroupCards(ctx).MakePossibleValidGroupOfList(bot.GroupList[0], bot, false);
        const bool carved = std::any_of(bot.GroupList.begin(), bot.GroupList.end(),
                                        [](const CardsGroupRummy* g) { return g->GroupType == GroupTypeRummy::PureRun; });
        EXPECT_EQ(carved, r.pure);
    }
}

TEST_F(FinderTest, WholeGroupTypingUsesEveryCard) {
    const std::pair<const char*, const char*> cases[] = {
        {"4H 5H 6H JK", "Impure Run[JK1 4H 5H 6H]"},  // a printed joker is never in a pure run
        {"5S 6S 7S JK", "Impure Run[JK1 5S 6S 7S]"},
        {"QH KH AH", "Pure Run[QH KH AH]"},
        {"AH 2H 3H", "Pure Run[AH 2H 3H]"},
        {"KH AH 2H", "Invalid Group[KH AH 2H]"},
        {"JK JK", "Invalid Group[JK1 JK2]"},
        {"JK JK JK", "Impure Run[JK1 JK2 JK3]"},
        {"7S 7H 7C JK", "Set[7C 7H 7S JK1]"},
        {"7S 7H 7C 7D JK", "Invalid Group[7S 7H 7C 7D JK1]"},  // never a set of five
        {"7S 7H", "Invalid Group[7S 7H]"},
        {"2C 3C 4C 4C:2", "Invalid Group[2C 3C 4C 4C:2]"},
    };
    for (const auto& [group, after] : cases) {
        SCOPED_TRACE(group);
        deck.Deal(human, group);
        finder.MakePossibleValidGroupOfList(human.GroupList[0], human, true);
        EXPECT_EQ(Describe(human), after);
    }
}

TEST_F(FinderTest, AWildJokerAtItsOwnRankKeepsTheRunPure) {
    deck.SetWildRank(5);
    deck.Deal(human, "4H 5H 6H");
    finder.MakePossibleValidGroupOfList(human.GroupList[0], human, true);
    EXPECT_EQ(Describe(human), "Pure Run[4H 5H 6H]");
    EXPECT_TRUE(human.PureSeqFound);
    // A wild joker of another suit only fills a gap.
    deck.Deal(human, "4H 6H 5S");
    finder.MakePossibleValidGroupOfList(human.GroupList[0], human, true);
    EXPECT_EQ(Describe(human), "Impure Run[4H 5S 6H]");
    EXPECT_FALSE(human.PureSeqFound);
}

TEST_F(FinderTest, TwoSingleCardsBecomeOnePair) {
    deck.Deal(human, "5S 6S 7S / 9D / KC");
    finder.MakePossibleValidGroupOfList(human.GroupList[2], human, true);
    // [9D's card, this card] at this group's place; the emptied single stays until bookkeeping.
    EXPECT_EQ(Describe(human), "[5S 6S 7S] | [] | Invalid Group[9D KC]");
    finder.SetIndexToGroupAndItsCards(human, false);
    EXPECT_EQ(Describe(human), "Invalid Group[5S 6S 7S] | Invalid Group[9D KC]");
    EXPECT_EQ(human.GroupList[1]->GroupIndex, 1);

    deck.Deal(human, "5S 6S 7S / 9D");
    finder.MakePossibleValidGroupOfList(human.GroupList[1], human, true);
    EXPECT_EQ(Describe(human), "[5S 6S 7S] | Invalid Group[9D]") << "a lone single is no meld";
}

TEST_F(FinderTest, ExtractorsAtTheirEdges) {
    const CardListRummy noJokers;
    // Set search: one seven per suit, the twin heart skipped.
    CardListRummy sevens(deck.Cards("7S 7H:2 7H 7C"));
    EXPECT_EQ(HandBuilder::Names(finder.GetSetListsFrom(sevens, noJokers, sevens[0], human)), "7S 7H:2 7C");
    // One natural and two jokers is a set.
    CardListRummy seven(deck.Cards("7S"));
    CardListRummy jokers(deck.Cards("JK JK"));
    EXPECT_EQ(HandBuilder::Names(finder.GetSetListsFrom(seven, jokers, seven[0], human)), "JK2 7S JK1");
    human.use1JokerOnly = true;
    EXPECT_EQ(finder.GetSetListsFrom(seven, jokers, seven[0], human).size(), 2u);
    human.use1JokerOnly = false;

    // Impure runs give back the jokers they do not use.
    CardListRummy hearts(deck.Cards("9H 7H"));
    CardListRummy three(deck.Cards("JK JK JK"));
    human.startingOrEndingArrangment = true;
    CardListRummy run = finder.GetImpureRunFrom(hearts, three, human, false);
    EXPECT_EQ(HandBuilder::Names(run), "9H JK1 7H");
    EXPECT_EQ(HandBuilder::Names(three), "JK2 JK3");
    CardListRummy lone(deck.Cards("9H"));
    CardListRummy one(deck.Cards("JK"));
    EXPECT_EQ(finder.GetImpureRunFrom(lone, one, human, false).size(), 2u);
    EXPECT_EQ(one.size(), 1u) << "a run of two returns every joker";
    human.startingOrEndingArrangment = false;

    // A low ace with jokers above it: the jokers go in front, extending above the top card.
    CardListRummy aceTwo(deck.Cards("2H AH"));
    CardListRummy two(deck.Cards("JK JK"));
    EXPECT_EQ(HandBuilder::Names(finder.GetImpureRunFrom(aceTwo, two, human, false)), "JK2 JK1 2H AH");

    // Ace-high pure run attempt with no ace in front gives nothing.
    CardListRummy low(deck.Cards("2H 3H 4H"));
    EXPECT_TRUE(finder.GetPureRunFrom(low, true).empty());
    EXPECT_EQ(HandBuilder::Names(finder.GetPureRunFrom(low, false)), "4H 3H 2H");
}

TEST_F(FinderTest, ValidGroupCanBeMadeChangesNothing) {
    deck.Deal(human, "5S 6S 7S 9C");
    const CardListRummy& cards = human.GroupList[0]->CardsOfGroup;
    EXPECT_TRUE(finder.ValidGroupCanBeMade(cards, GroupTypeRummy::PureRun, human, false));
    EXPECT_FALSE(finder.ValidGroupCanBeMade(cards, GroupTypeRummy::PureRun, human, true));
    EXPECT_FALSE(finder.ValidGroupCanBeMade(cards, GroupTypeRummy::Set, human, false));
    EXPECT_EQ(Describe(human), "[5S 6S 7S 9C]");
}

// An impure run with no joker to fill a gap is a run of naturals in a row (an ace low or above
// the king); in one-joker mode it is never made of naturals alone.
TEST_F(FinderTest, ImpureRunWithoutJokers) {
    struct Row {
        const char* cards;
        bool oneJoker;
        bool found;
    };
    const Row rows[] = {
        {"5H 6H 7H", false, true},   {"5H 6H 8H", false, false},  {"QH KH AH", false, true},
        {"AH 2H 3H", false, true},   {"KH AH 2H", false, false},  {"5H 6H 7H", true, false},
        {"5H 6S 7H 8C 9D", false, false}, {"9D 5H 6H 7H 7H:2", false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cards);
        human.use1JokerOnly = r.oneJoker;
        const CardListRummy cards(deck.Cards(r.cards));
        EXPECT_EQ(finder.ValidGroupCanBeMade(cards, GroupTypeRummy::ImpureRun, human, false), r.found);
    }
}

// Each group of the hand typed whole, in turn, as the hand's groups were before.
void TypeEveryGroup(LogicToGroupCards& finder, PlayerRummy& p) {
    PlayerRummy::PassScope scope(p);
    const GroupListRummy groups = p.GroupList;
    for (CardsGroupRummy* g : groups) finder.MakePossibleValidGroupOfList(g, p, true);
}

std::string Lives(const PlayerRummy& p) {
    return std::to_string(p.PureSeqFound) + std::to_string(p.SecondLifeExists) + std::to_string(p.TwoSequenceFound) +
           std::to_string(p.FourRunFound);
}

// A hand typed whole once, changed (or not), and typed again ends as the same hand typed for the
// first time would: the finder keeps what a typing left, and must see every change that matters.
TEST_F(FinderTest, TypingAgainEndsAsAFirstTyping) {
    enum Change { None, Rewild, Retype, OneJoker, StalePlace, Reorder };
    const char* hands[] = {
        "4H 5H 6H JK / QH KH AH / 7S 7H 7C 7D / 2C 9D KS / JK JK JK",
        "5H 6H 7H 5H:2 / 2C 3C 4C 4C:2 / 8S 9S JK 10S / 7D 7S 7C / 4D 5D JK JK",
        "7H 7S 7C / 6D 8D 7D / AS 2S 3S 4S / 7S:2 7C:2 JK JK",
    };
    for (const char* hand : hands) {
        for (int seat : {0, 1}) {
            for (Change change : {None, Rewild, Retype, OneJoker, StalePlace, Reorder}) {
                SCOPED_TRACE(std::string(hand) + " seat " + std::to_string(seat) + " change " + std::to_string(change));
                PlayerRummy twice(seat);  // typed twice
                deck.SetWildRank(0);
                deck.Deal(twice, hand);
                TypeEveryGroup(finder, twice);
                finder.SetIndexToGroupAndItsCards(twice, false);
                if (change == Rewild) deck.SetWildRank(7);
                if (change == Retype)
                    for (CardsGroupRummy* g : twice.GroupList) g->GroupType = GroupTypeRummy::PureRun;
                if (change == OneJoker) twice.use1JokerOnly = true;
                if (change == StalePlace) twice.GroupList[0]->GroupIndex = 2;
                if (change == Reorder)
                    for (CardsGroupRummy* g : twice.GroupList)
                        std::reverse(g->CardsOfGroup.begin(), g->CardsOfGroup.end());

                // The same hand as a new deal, with the same types, places and modes.
                PlayerRummy first(seat);
                std::string layout;
                for (const CardsGroupRummy* g : twice.GroupList)
                    layout += (layout.empty() ? "" : " / ") + HandBuilder::Names(g->CardsOfGroup);
                deck.Deal(first, layout);
                for (std::size_t i = 0; i < first.GroupList.size(); ++i) {
                    first.GroupList[i]->GroupType = twice.GroupList[i]->GroupType;
                    first.GroupList[i]->GroupIndex = twice.GroupList[i]->GroupIndex;
                }
                first.use1JokerOnly = twice.use1JokerOnly;

                TypeEveryGroup(finder, twice);
                TypeEveryGroup(finder, first);
                EXPECT_EQ(Describe(twice), Describe(first));
                EXPECT_EQ(Lives(twice), Lives(first));
            }
        }
    }
}

// Melds carved out of a pool in the arrangement modes, then every group typed whole in the plain
// modes, end as the same groups dealt anew and typed whole: a pure run carved keeps the typing
// that would make it again (aces low and above the king, wild cards, twins left behind in the
// pool, and a run of every rank with the twin ace, which no kept typing may cover).
TEST_F(FinderTest, CarvedPureRunsAreTypedAgainAsAFirstTyping) {
    const std::pair<const char*, int> pools[] = {
        {"QH 2H KH AH 3H 9C", 0},
        {"AS 2S 3S 5S 9S 9D", 0},
        {"4H 5H 6H 7H 8H 4H:2 6H:2 JK KD", 0},
        {"6D 7D 8D 7S 9D 10C 7C", 7},
        {"JC QC KC AC 2C 3C 5D 5S 5H JK", 0},
        {"AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS:2", 0},
        // Pools that give impure runs and sets with jokers as well.
        {"5H 6H JK JK 9C 9D KS", 0},
        {"3D 5D JK 8C 8S JK 8H", 0},
        {"QC KC JK 4S 4H 4D:2 JK", 0},
    };
    for (const auto& [pool, wild] : pools) {
        for (int seat : {0, 1}) {
            for (bool oneJoker : {false, true}) {
                SCOPED_TRACE(std::string(pool) + " seat " + std::to_string(seat) + " one joker " + std::to_string(oneJoker));
                deck.SetWildRank(wild);
                ctx.Flags.JokerCardNum = wild == 0 ? Card::PrintedJokerNum : wild;
                PlayerRummy carved(seat);
                deck.Deal(carved, pool);
                carved.startingOrEndingArrangment = true;
                carved.use1JokerOnly = oneJoker;
                finder.MakePossibleValidGroupOfList(carved.GroupList[0], carved, false);
                finder.SetIndexToGroupAndItsCards(carved, false);
                carved.startingOrEndingArrangment = carved.use1JokerOnly = false;

                PlayerRummy first(seat);
                std::string layout;
                for (const CardsGroupRummy* g : carved.GroupList)
                    layout += (layout.empty() ? "" : " / ") + HandBuilder::Names(g->CardsOfGroup);
                deck.Deal(first, layout);
                for (std::size_t i = 0; i < first.GroupList.size(); ++i)
                    first.GroupList[i]->GroupType = carved.GroupList[i]->GroupType;

                TypeEveryGroup(finder, carved);
                TypeEveryGroup(finder, first);
                EXPECT_EQ(Describe(carved), Describe(first));
                EXPECT_EQ(Lives(carved), Lives(first));
            }
        }
    }
}

struct MoveCase {
    const char* group;
    const char* moving;
    int test;  // 0 pure, 1 impure, 2 set
    bool arrangement;
    bool formed;
    const char* after;
};

TEST_F(FinderTest, MovingCardTestsMakeOnlyMeldsHoldingTheCard) {
    const MoveCase cases[] = {
        {"5H 7H 9C 6H", "6H", 0, false, true, "Pure Run[5H 6H 7H] | [9C]"},
        {"5H 6H 7H KH", "KH", 0, false, false, "[5H 6H 7H KH]"},  // the run found lacks the king
        {"5H 6H 7H 9C", "9C", 0, false, false, "[5H 6H 7H 9C]"},
        {"5H 7H JK", "7H", 1, false, true, "Impure Run[5H JK1 7H] | Invalid Group[]"},
        {"5H 7H 9S JK", "JK1", 1, false, true, "Impure Run[5H JK1 7H] | [9S]"},
        // The dropped joker takes the place of the run's last joker.
        {"5H 6H JK1 JK2", "JK2", 1, true, true, "Impure Run[JK2 5H 6H] | [JK1]"},
        {"5H 7H 9C", "7H", 1, false, false, "[5H 7H 9C]"},  // no joker
        {"7S 7H 2C 7C", "7C", 2, false, true, "Set[7H 7S 7C] | [2C]"},
        {"7S 7H 2C", "2C", 2, false, false, "[7S 7H 2C]"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.group);
        for (bool theory : {true, false}) {
            deck.Deal(human, c.group);
            human.startingOrEndingArrangment = c.arrangement;
            CardsGroupRummy* g = human.GroupList[0];
            Card* moving = deck.Get(c.moving);
            const bool formed = c.test == 0   ? finder.PureRunIsFormed(g, moving, human, theory)
                                : c.test == 1 ? finder.ImpureRunIsFormed(g, moving, human, theory)
                                              : finder.SetIsFormed(g, moving, human, theory);
            EXPECT_EQ(formed, c.formed);
            if (theory) {
                deck.Deal(human, c.group);  // nothing may have changed: compare with a fresh deal
                EXPECT_EQ(Describe(human), "[" + std::string(HandBuilder::Names(human.GroupList[0]->CardsOfGroup)) + "]");
            } else {
                EXPECT_EQ(Describe(human), c.after);
            }
        }
    }
}

TEST_F(FinderTest, DroppingACardSplitsOutWhatIsValid) {
    struct Row {
        const char* hand;  // the last group receives the card
        const char* moving;
        const char* after;
    };
    const Row rows[] = {
        {"5H 6H", "6H", "Invalid Group[5H 6H]"},
        {"JK JK JK", "JK3", "Impure Run[JK1 JK2 JK3]"},
        // Two jokers and a pair: a sure set, never tried as a run.
        {"7S 7H JK JK", "7H", "Set[7S 7H JK1 JK2]"},
        {"7S 8S JK JK", "8S", "Impure Run[JK2 JK1 7S 8S]"},  // jokers in group order
        {"5H 7H 9C 6H", "6H", "Pure Run[5H 6H 7H] | Invalid Group[9C]"},
        // With a pure run in hand, a group with a printed joker is not tried as a pure run.
        {"2S 3S 4S / 4H 5H 6H JK", "6H", "Pure Run[2S 3S 4S] | Impure Run[JK1 4H 5H 6H]"},
        {"2S 3S 4S 9D", "9D", "Invalid Group[2S 3S 4S 9D]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hand);
        deck.Deal(human, r.hand);
        if (human.GroupList.size() > 1) finder.MakePossibleValidGroupOfList(human.GroupList[0], human, true);
        finder.SplitTheGroupToValidGroups(human.GroupList.back(), deck.Get(r.moving), human);
        finder.SetIndexToGroupAndItsCards(human, false);
        EXPECT_EQ(Describe(human), r.after);
    }
}

TEST_F(FinderTest, LeftoverCardsSplitIntoOneGroupPerSuit) {
    deck.Deal(human, "5S 6S 7S / 9H 2H 3C 8D 9D");
    human.GroupList[1]->GroupType = GroupTypeRummy::InvalidGroup;
    finder.SplitRemainingInvalidGroupsToItsCardType(human);
    EXPECT_EQ(Describe(human), "[5S 6S 7S] | Invalid Group[9D 8D] | Invalid Group[2H 9H] | Invalid Group[3C]");

    deck.Deal(human, "9H 3C 5D");
    human.GroupList[0]->GroupType = GroupTypeRummy::InvalidGroup;
    finder.SplitRemainingInvalidGroupsToItsCardType(human);
    EXPECT_EQ(Describe(human), "Invalid Group[9H 3C 5D]") << "single cards of a suit stay together";
}

class CountingSignals : public IRummyTableSignals {
public:
    void HideTicks() override { first = second = zero = false; }
    void SetTick(RummyTick tick, bool on) override {
        (tick == RummyTick::FirstLife ? first : tick == RummyTick::SecondLife ? second : zero) = on;
    }
    bool first = false, second = false, zero = false;
};

TEST_F(FinderTest, LifeFlagPass) {
    using T = GroupTypeRummy;
    struct Row {
        int seat;
        std::vector<std::pair<T, const char*>> groups;
        bool pure, second, two, four;
    };
    const Row rows[] = {
        {0, {{T::PureRun, "2S 3S 4S"}, {T::Set, "9H 9C 9D"}}, true, false, false, false},
        {0, {{T::PureRun, "2S 3S 4S"}, {T::ImpureRun, "5H JK 7H"}}, true, true, true, false},
        {0, {{T::PureRun, "2S 3S 4S"}, {T::PureRun, "5H 6H 7H"}}, true, false, true, false},
        {0, {{T::PureRun, "2S 3S 4S 5S"}, {T::ImpureRun, "5H JK 7H"}}, true, true, true, false},
        {0, {{T::ImpureRun, "2S JK 4S"}, {T::ImpureRun, "5H JK 7H"}}, false, true, false, false},
        // A bot reaches the second life here only with a run of four.
        {1, {{T::PureRun, "2S 3S 4S"}, {T::ImpureRun, "5H JK 7H"}}, true, true, false, false},
        {1, {{T::PureRun, "2S 3S 4S 5S"}, {T::ImpureRun, "5H JK 7H"}}, true, true, true, true},
        {1, {{T::SequenceOfFour, "2S 3S 4S 5S"}, {T::PureRun, "5H 6H 7H"}}, true, false, false, true},
    };
    for (const Row& r : rows) {
        PlayerRummy p(r.seat);
        std::string text;
        for (const auto& [type, cards] : r.groups) {
            CardsGroupRummy* g = p.AddListToGroupList(deck.Cards(cards), static_cast<int>(p.GroupList.size()));
            g->GroupType = type;
            text += std::string(cards) + " / ";
        }
        SCOPED_TRACE(text);
        CountingSignals signals;
        ctx.Use(nullptr, nullptr, &signals);
        finder.UpdateGameConditionsAchivement(p);
        EXPECT_EQ(p.PureSeqFound, r.pure);
        EXPECT_EQ(p.SecondLifeExists, r.second);
        EXPECT_EQ(p.TwoSequenceFound, r.two);
        EXPECT_EQ(p.FourRunFound, r.four);
        if (r.seat == 0) {
            EXPECT_EQ(p.AllAchivemntExceptZeroPointCompleted, r.pure && r.two);
            EXPECT_EQ(signals.first, r.pure);
            EXPECT_EQ(signals.second, r.two);
            EXPECT_FALSE(signals.zero) << "points are not 0";
            p.playerPoint = 0;
            finder.UpdateGameConditionsAchivement(p);
            EXPECT_EQ(signals.zero, r.pure && r.two);
        } else {
            EXPECT_FALSE(signals.first) << "bots show no ticks";
        }
    }
}

TEST_F(FinderTest, BookkeepingRenumbersAndMarks) {
    deck.Deal(human, "5S 6S 7S / 2H 9H / 3C");
    CardsGroupRummy* empty = human.AddListToGroupList(CardListRummy{}, 1);
    human.GroupList[0]->GroupType = GroupTypeRummy::PureRun;
    human.GroupList[3]->CardsTypeInGroup = CardType::Mixed;
    (void)empty;
    finder.SetIndexToGroupAndItsCards(human, true);
    ASSERT_EQ(human.GroupList.size(), 3u);
    EXPECT_EQ(Describe(human), "Pure Run[5S 6S 7S] | Invalid Group[2H 9H] | Invalid Group[3C]");
    for (std::size_t i = 0; i < human.GroupList.size(); ++i) {
        const CardsGroupRummy* g = human.GroupList[i];
        EXPECT_EQ(g->GroupIndex, static_cast<int>(i));
        for (const Card* c : g->CardsOfGroup) {
            EXPECT_EQ(c->GroupIndexRummy, static_cast<int>(i));
            EXPECT_EQ(c->IsSelected, i == 0);
            EXPECT_EQ(c->CallbreakSelected, i == 0);
        }
    }
    EXPECT_EQ(human.GroupList[1]->CardsTypeInGroup, CardType::Heart);
    EXPECT_EQ(human.GroupList[2]->CardsTypeInGroup, CardType::None) << "one card names no suit";
    finder.SetIndexToGroupAndItsCards(human, false);
    EXPECT_FALSE(human.GroupList[0]->CardsOfGroup[0]->IsSelected);
}

std::vector<std::string> Labels(PlayerRummy& p) {
    p.FirstLifeMarked = p.SecondLifeMarked = false;
    std::vector<std::string> out;
    for (CardsGroupRummy* g : p.GroupList) out.emplace_back(g->UpdateBottomIndicator(p, false, 0, 2.8f, 10).Label);
    return out;
}

TEST_F(FinderTest, RibbonLabels) {
    using V = std::vector<std::string>;
    const std::pair<const char*, V> rows[] = {
        {"2S 3S 4S / 9H 9C 9D", {"1st Life", "Set"}},
        {"2S JK 4S / 9H 9C 9D / 5D 6D JK", {"1st Life Needed", "Set", "1st Life Needed"}},
        {"2S 3S 4S / 5H 6H 7H", {"1st Life", "2nd Life"}},
        {"5H JK 7H / 2S 3S 4S", {"2nd Life", "1st Life"}},
        {"2S 3S 4S / 9H 9C 9D / 2D KC", {"1st Life", "Set", "Invalid Group"}},
    };
    for (const auto& [hand, labels] : rows) {
        SCOPED_TRACE(hand);
        deck.Deal(human, hand);
        GroupListRummy snapshot = human.GroupList;
        for (CardsGroupRummy* g : snapshot) finder.MakePossibleValidGroupOfList(g, human, true);
        finder.SetIndexToGroupAndItsCards(human, false);
        EXPECT_EQ(Labels(human), labels);
    }
}

TEST_F(FinderTest, RibbonOfARunWhileTheSecondLifeIsMissing) {
    deck.Deal(human, "2S 3S 4S / 5H 6H 7H / 2D");
    for (CardsGroupRummy* g : human.GroupList) g->GroupType = GroupTypeRummy::PureRun;
    human.PureSeqFound = true;
    human.TwoSequenceFound = false;
    EXPECT_EQ(Labels(human), (std::vector<std::string>{"1st Life", "2nd Life Needed", "Invalid Group"}));
    EXPECT_EQ(human.GroupList[2]->GroupType, GroupTypeRummy::InvalidGroup) << "a single card is retyped";

    GroupRibbonRummy r = human.GroupList[2]->UpdateBottomIndicator(human, false, 1.0f, 1.0f, 10);
    EXPECT_EQ(r.ColorName, "SingleCardColor");
    EXPECT_FLOAT_EQ(r.Y, -4.45f);
    EXPECT_FLOAT_EQ(r.Width, 2.25f);
    r = human.GroupList[0]->UpdateBottomIndicator(human, false, -2.0f, 0.8f, 10);
    EXPECT_EQ(r.ColorName, "Pure Run");
    EXPECT_FLOAT_EQ(r.X, -0.6f);
    EXPECT_FLOAT_EQ(r.Width, 5.05f);
    r = human.GroupList[0]->UpdateBottomIndicator(human, true, -2.0f, 0.8f, 10);
    EXPECT_TRUE(r.Placed);
    EXPECT_FALSE(r.Show) << "left alone while a card is dragged";
    human.Arranging = true;
    r = human.GroupList[0]->UpdateBottomIndicator(human, false, -2.0f, 0.8f, 10);
    EXPECT_TRUE(r.Show);
    EXPECT_TRUE(r.KeepLabel);
    CardsGroupRummy* none = human.NewGroup();
    EXPECT_FALSE(none->UpdateBottomIndicator(human, false, 0, 0, 10).Placed);
}

}  // namespace
