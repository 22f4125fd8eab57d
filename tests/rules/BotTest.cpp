#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "rules/BotLogicRummy.h"
#include "rules/BotTurnRummy.h"
#include "rules/BotsList.h"
#include "rules/ConditionsCheck.h"
#include "rules/Random.h"
#include "rules/UtilityRummy.h"
#include "tests/rules/HandFixture.h"

namespace {

struct BotHand : HandFixture {
    explicit BotHand(int wildRank = 0) : HandFixture(1, wildRank), logic(ctx) { ctx.Use(nullptr, &log, nullptr, &rng); }
    void Top(const char* name) { ctx.Cards.AddToThrownCards(deck.Get(name)); }
    Random rng{7};
    BotLogicRummy logic;
};

TEST(BotTest, RosterHasDistinctBotsWithFaces) {
    BotsList bots;
    const auto& roster = bots.GetRoster();
    ASSERT_GE(roster.size(), 12u);
    std::set<std::string> names, faces;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        EXPECT_EQ(roster[i].Index, static_cast<int>(i));
        EXPECT_FALSE(roster[i].BotsName.empty());
        names.insert(roster[i].BotsName);
        faces.insert(roster[i].FaceImage);
    }
    EXPECT_EQ(names.size(), roster.size());
    EXPECT_EQ(faces.size(), roster.size());
}

TEST(BotTest, DrawnBotsAreDistinctSeededAndKeepTheirRosterIndex) {
    BotsList bots;
    Random a(3), b(3);
    const auto first = bots.GetBotsList(4, a);
    const auto again = bots.GetBotsList(4, b);
    ASSERT_EQ(first.size(), 4u);
    std::set<int> seen;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Index, again[i].Index);
        seen.insert(first[i].Index);
        // A seat stores the Index; looking it up again (also after a resume) names the same bot.
        EXPECT_EQ(bots.GetBotFromList(first[i].Index).BotsName, first[i].BotsName);
    }
    EXPECT_EQ(seen.size(), 4u);

    // Over many draws every bot gets a seat now and then.
    std::set<int> everSeated;
    Random r(11);
    for (int i = 0; i < 200; ++i)
        for (const BotProfile& p : bots.GetBotsList(4, r)) everSeated.insert(p.Index);
    EXPECT_EQ(everSeated.size(), bots.GetRoster().size());
    EXPECT_EQ(bots.GetBotsList(100, r).size(), bots.GetRoster().size());
}

TEST(BotTest, RosterPositionIsClamped) {
    BotsList bots;
    const int last = static_cast<int>(bots.GetRoster().size()) - 1;
    EXPECT_EQ(bots.GetBotFromList(-5).Index, 0);
    EXPECT_EQ(bots.GetBotFromList(3).Index, 3);
    EXPECT_EQ(bots.GetBotFromList(last + 7).Index, last);
    BotsList empty(std::vector<BotProfile>{});
    EXPECT_FALSE(empty.GetRoster().empty());

    PlayerRummy seat(2);
    EXPECT_EQ(&bots.SetBotProfile(seat, last + 7), &bots.GetRoster().back());
    EXPECT_EQ(seat.BotProfileIndex, last + 7);  // stored as given, as the saved game keeps it
    EXPECT_EQ(seat.Name, bots.GetRoster().back().BotsName);
}

TEST(BotTest, TakesFromTheDiscardPile) {
    struct Case {
        const char* hand;
        const char* selected;  // cards already in melds
        const char* top;       // nullptr: empty discard pile
        bool pure, fourRun;
        bool take;
    };
    const Case cases[] = {
        {"5H 9C KD", "", nullptr, false, false, false},
        {"5H 9C KD", "", "JK", false, false, true},                 // a printed joker
        {"5H 9C KD", "", "4S", false, false, false},
        {"5H 7H KD", "", "6H", false, false, true},                 // fills a gap
        {"6H 7H KD", "", "5H", false, false, true},                 // below two
        {"3H 4H KD", "", "5H", false, false, true},                 // above two
        {"5H 8H KD", "", "6H", false, false, false},
        {"5H 7H KD", "5H 7H", "6H", false, false, false},           // neighbours already in melds
        {"5H 7C KD", "", "6H", false, false, false},                // wrong suit
        {"9C 9D KD", "", "9H", true, false, true},                  // completes a set, pure run held
        {"9C 9D KD", "", "9H", false, false, false},                // ... but not without one
        {"9C 9C:2 KD", "", "9H", true, false, false},               // twins are one suit
        {"QH KH 2C", "", "AH", false, false, true},                 // Q-K-A
        {"QH KH 2C", "QH KH", "AH", false, false, false},
    };
    for (const Case& c : cases) {
        BotHand t(/*wildRank=*/0);
        t.Deal(c.hand);
        t.Select(c.selected);
        t.player.PureSeqFound = c.pure;
        t.player.FourRunFound = c.fourRun;
        if (c.top) t.Top(c.top);
        EXPECT_EQ(t.logic.TestForThrownCard(t.player), c.take) << c.hand << " top " << (c.top ? c.top : "-");
    }
}

TEST(BotTest, TakesACardThatExtendsARunOfThree) {
    struct Case {
        const char* hand;
        const char* top;
        bool fourRun;
        bool take;
    };
    const Case cases[] = {
        {"KD / 6S 7S 8S", "5S", false, true},
        {"KD / 6S 7S 8S", "9S", false, true},
        {"KD / 6S 7S 8S", "9S", true, false},  // a run of four is there already
        {"KD / 2H 3H 4H", "AH", false, true},  // the ace below 2-3-4
        {"KD / JH QH KH", "AH", false, true},  // the ace above J-Q-K
        {"6S 7S 8S / KD", "5S", false, false}, // group 0 is the pool, not a run
    };
    for (const Case& c : cases) {
        BotHand t;
        t.Deal(c.hand);
        t.Select("6S 7S 8S 2H 3H 4H JH QH KH");  // the runs are melds
        t.player.FourRunFound = c.fourRun;
        t.Top(c.top);
        EXPECT_EQ(t.logic.TestForThrownCard(t.player), c.take) << c.hand << " top " << c.top;
    }
}

TEST(BotTest, WildJokerOnTheDiscardPileIsAlwaysTaken) {
    BotHand t(/*wildRank=*/6);
    t.Deal("2C 9D KH");
    t.Top("6S");
    EXPECT_TRUE(t.logic.TestForThrownCard(t.player));
}

TEST(BotTest, FilingPass) {
    struct Case {
        const char* hand;
        bool twoSeqAndFour;  // the hand already has both lives and a run of four
        GameVariantRummy variant;
        const char* after;
        const char* types;
    };
    const Case cases[] = {
        {"5H 6H 7H 9C KD", false, GameVariantRummy::Indian, "9C KD / 5H 6H 7H", "Invalid Group|Pure Run"},
        {"5H 6H 7H 8H 2C", false, GameVariantRummy::Indian, "2C / 5H 6H 7H 8H", "Invalid Group|sequenceoffour"},
        {"QH KH AH 2C 5D", false, GameVariantRummy::Indian, "2C 5D / AH QH KH", "Invalid Group|Pure Run"},
        {"JH QH KH AH 2C", false, GameVariantRummy::Indian, "2C / AH JH QH KH", "Invalid Group|sequenceoffour"},
        // Onto the hand's run: 5S below 6-7-8 gives a run of four.
        {"5S 9D / PR: 6S 7S 8S", false, GameVariantRummy::Indian, "9D / 5S 6S 7S 8S", "Invalid Group|sequenceoffour"},
        // Above a run: the 9S runs on from the 8S filed just before it.
        {"8S 9S 2D / PR: 5S 6S 7S", false, GameVariantRummy::Indian, "2D / 5S 6S 7S 8S 9S",
         "Invalid Group|sequenceoffour"},
        {"9H 2C / PR: 5S 6S 7S / PR: 6H 7H 8H", false, GameVariantRummy::Indian, "2C / 5S 6S 7S / 6H 7H 8H 9H",
         "Invalid Group|Pure Run|sequenceoffour"},
        // Sets only once the runs are complete ("indian") or with a pure run ("nepali").
        {"QC QD QH 2C", false, GameVariantRummy::Indian, "2C QC QD QH", "Invalid Group"},
        {"QC QD QH 2C", true, GameVariantRummy::Indian, "2C / QC QD QH", "Invalid Group|Set"},
        {"QC QD QH 2C / PR: 5S 6S 7S", false, GameVariantRummy::Nepali, "2C / 5S 6S 7S / QC QD QH",
         "Invalid Group|Pure Run|Set"},
        // A hand holding 5H and 6H twice: once in the run they are used, the twin 4H finds no
        // free neighbours (and no card past the hand's end is read).
        {"4H 5H 5H 6H 6H 4H:2", false, GameVariantRummy::Indian, "4H:2 5H 6H / 4H 5H 6H", "Pure Run|Pure Run"},
    };
    for (const Case& c : cases) {
        BotHand t;
        t.ctx.Flags.CountryGameType = c.variant;
        t.Deal(c.hand);
        for (std::size_t g = 1; g < t.player.GroupList.size(); ++g)
            for (Card* card : t.player.GroupList[g]->CardsOfGroup) card->IsSelected = true;
        if (std::string_view(c.hand).find("PR:") != std::string_view::npos) t.player.PureSeqFound = true;
        t.player.TwoSequenceFound = t.player.FourRunFound = c.twoSeqAndFour;
        t.logic.BotCardLogicToArrange(t.player);
        EXPECT_EQ(t.SortedGroups(), c.after) << c.hand;
        EXPECT_EQ(t.Types(), c.types) << c.hand;
        for (std::size_t g = 1; g < t.player.GroupList.size(); ++g)
            for (const Card* card : t.player.GroupList[g]->CardsOfGroup) EXPECT_TRUE(card->IsSelected) << c.hand;
    }
}

TEST(BotTest, ShowDecision) {
    struct Case {
        const char* hand;
        int turn;  // PlayerRepeatingTurnCount before the check
        bool show;
    };
    const Case cases[] = {
        {"IG: JK 9D / PR: 5S 6S 7S / IR: 8H 9H JK / SET: QC QD QS / SET: 2C 2D 2H", 1, true},
        {"IG: JK 9D / PR: 5S 6S 7S / IR: 8H 9H JK / SET: QC QD QS / SET: 2C 2D 2H", 0, false},  // first turn
        {"IG: 9D 10C / PR: 5S 6S 7S / IR: 8H 9H JK / SET: QC QD QS / SET: 2C 2D 2H", 3, false},
        {"IG: 9D / PR: 5S 6S 7S / PR: 8H 9H 10H / SET: QC QD QS / SET: 2C 2D 2H", 3, true},
        {"IG: 9D / IR: 5S 6S JK / IR: 8H 9H JK / SET: QC QD QS / SET: 2C 2D 2H", 3, false},  // no pure run
        {"IG: 9D / PR: 5S 6S 7S / SET: 8H 8C 8D / SET: QC QD QS / SET: 2C 2D 2H", 3, false},  // one run
        // Group 0 a meld: the hand still needs every other group to be one.
        {"SET: 4C 4D 4H / PR: 5S 6S 7S / PR: 8H 9H 10H / SET: QC QD QS / IG: 9D", 3, true},
        {"SET: 4C 4D 4H / PR: 5S 6S 7S / PR: 8H 9H 10H / IG: QC 2D / IG: 9D", 3, false},
    };
    for (const Case& c : cases) {
        BotHand t;
        t.Deal(c.hand);
        t.player.PureSeqFound = std::string_view(c.hand).find("PR:") != std::string_view::npos;
        t.player.PlayerRepeatingTurnCount = c.turn;
        EXPECT_EQ(t.logic.CanBotShow(t.player), c.show) << c.hand << " turn " << c.turn;
        EXPECT_EQ(t.player.PlayerRepeatingTurnCount, c.turn + 1);
        EXPECT_EQ(t.player.NeedToMan, c.turn <= 0);
    }
}

TEST(BotTest, IsolationTests) {
    struct Case {
        const char* hand;
        const char* card;
        bool twoStepsWithTrial, twoSteps, oneStepWithTrial, oneStep;
    };
    const Case cases[] = {
        {"KH 5C", "KH", true, true, false, true},
        {"KH AH 5C", "KH", false, false, false, false},  // the ace is the king's neighbour
        {"AH 5C", "AH", true, true, true, true},
        {"AH 2H", "AH", false, false, false, false},
        {"AH 3H", "AH", false, false, true, true},
        {"2H AH", "2H", true, true, false, true},        // a two does not see the ace
        {"7H 9H", "7H", false, false, false, true},
        {"7H 5H", "7H", false, false, false, true},
        {"7H 6H", "7H", false, false, false, false},
        {"7H 7C 7D", "7H", false, true, false, false},   // it can complete a set
        {"KH QH:2", "KH", false, false, false, false},
    };
    for (const Case& c : cases) {
        HandBuilder deck;
        auto hand = deck.Cards(c.hand);
        const Card& x = *deck.Get(c.card);
        EXPECT_EQ(BotLogicRummy::CheckForTwoSteps(hand, x, true), c.twoStepsWithTrial) << c.hand;
        EXPECT_EQ(BotLogicRummy::CheckForTwoSteps(hand, x, false), c.twoSteps) << c.hand;
        EXPECT_EQ(BotLogicRummy::CheckForOneStep(hand, x, true), c.oneStepWithTrial) << c.hand;
        EXPECT_EQ(BotLogicRummy::CheckForOneStep(hand, x, false), c.oneStep) << c.hand;
    }
}

TEST(BotTest, CardToThrow) {
    struct Case {
        const char* hand;
        const char* selected;
        const char* thrown;
    };
    const Case cases[] = {
        {"3S 4S 9D KC", "", "KC"},                 // the isolated high card
        {"4S 4S:2 9H 10H JD QD", "", "4S:2"},      // twins: the later copy goes
        {"4S 4S:2 5S 9H 10H JD QD", "4S", "QD"},   // one twin in a meld: no twin rule
        {"KH AH 5C 6C", "", "AH"},                 // nothing isolated: an ace before the king
        {"5C 6C 9H 10H", "", "10H"},               // nothing isolated: the highest card
        {"JK 5C 6C", "", "6C"},                    // never a joker while a natural is loose
        {"5S 6S 7S KD", "5S 6S 7S", "KD"},         // meld cards stay
        {"JK 5S 6S", "5S 6S", "5S"},               // only meld cards and jokers: the first card
        // Twins among cards of their rank: the lowest loose pair's later copy.
        {"4H 4S 4D 4S:2 9C 9C:2 10C", "", "4S:2"},
        {"4H 4S 4D 4S:2 9C 9C:2 10C", "4S", "9C:2"},  // its twin in a meld: the next pair
        {"2D 2D:2 3D 2S 2S:2 4D", "2D:2", "2S:2"},
    };
    for (const Case& c : cases) {
        BotHand t;
        t.Deal(c.hand);
        t.Select(c.selected);
        Card* card = t.logic.GetCardToThrow(t.player.CardList, t.player);
        ASSERT_NE(card, nullptr) << c.hand;
        EXPECT_EQ(HandBuilder::Name(*card), c.thrown) << c.hand;
    }
}

TEST(BotTest, ThrowTakesTheCardOutOfTheHandOntoTheDiscardPile) {
    BotHand t;
    t.Deal("IG: 3S 9D KC / PR: 5H 6H 7H");
    t.Select("5H 6H 7H");
    t.ctx.Flags.CardDrawn = t.ctx.Flags.ThrowingTurn = true;
    Card* card = t.logic.ThrowBotCard(t.player);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(HandBuilder::Name(*card), "KC");
    EXPECT_EQ(t.ctx.Cards.GetAllThrownCards().back(), card);
    EXPECT_EQ(card->ParentListIndex, t.ctx.Flags.ThrownPileIndex());
    EXPECT_FALSE(t.player.CardList.Contains(card));
    EXPECT_EQ(t.Groups(), "3S 9D / 5H 6H 7H");
    EXPECT_FALSE(t.ctx.Flags.CardDrawn);
    EXPECT_FALSE(t.ctx.Flags.ThrowingTurn);
}

TEST(BotTest, FirstTurnThrowsARandomCardButNeverAJoker) {
    std::set<std::string> thrown;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        BotHand t;
        t.rng.Seed(seed);
        t.Deal("IG: JK JK 9D / PR: 5H 6H 7H");
        t.player.NeedToMan = true;
        Card* card = t.logic.ThrowBotCard(t.player);
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->IsJoker());
        thrown.insert(HandBuilder::Name(*card));
    }
    // The pick is random (meld cards included); a joker pick falls back to the normal choice.
    EXPECT_GT(thrown.size(), 2u);
    EXPECT_TRUE(thrown.count("9D"));
}

TEST(BotTest, EmptyHandThrowsNothing) {
    BotHand t;
    t.player.NeedToMan = true;
    EXPECT_EQ(t.logic.ThrowBotCard(t.player), nullptr);
    EXPECT_EQ(t.log.Lines, std::vector<std::string>{"________throwing card is null__________"});
}

// A bot whose hand the discard pile completes takes the card and declares at once.
TEST(BotTest, TurnTakesTheCardAndDeclares) {
    BotHand t;
    t.Deal("4S 5S 6S 7S 7H 9H JK QC QD QS 2C 3C KD");
    t.player.PlayerRepeatingTurnCount = 2;
    t.Top("4C");
    BotTurnRummy turn(t.ctx);
    const BotTurnResultRummy r = turn.PlayTurn(t.player);
    EXPECT_TRUE(r.TookDiscard);
    ASSERT_NE(r.Drawn, nullptr);
    EXPECT_EQ(HandBuilder::Name(*r.Drawn), "4C");
    EXPECT_TRUE(r.Declared);
    EXPECT_EQ(r.Thrown, nullptr);
    EXPECT_EQ(t.player.CardList.size(), 14u);
    EXPECT_EQ(t.SortedGroups(), "KD / 4S 5S 6S 7S / 2C 3C 4C / 7H 9H JK1 / QC QD QS");
    EXPECT_EQ(ConditionsCheck(t.ctx).GetTotalPointsFrom(t.player), 0);
}

TEST(BotTest, TurnTakesTheCardAndThrowsTheIsolatedOne) {
    BotHand t;
    t.Deal("4S 5S 6S 7S QC QD QS 2C 3C KD 9H 2H 6D");
    t.player.PlayerRepeatingTurnCount = 2;
    t.Top("4C");
    BotTurnRummy turn(t.ctx);
    const BotTurnResultRummy r = turn.PlayTurn(t.player);
    EXPECT_TRUE(r.TookDiscard);
    EXPECT_FALSE(r.Declared);
    ASSERT_NE(r.Thrown, nullptr);
    EXPECT_EQ(HandBuilder::Name(*r.Thrown), "KD");
    EXPECT_EQ(t.ctx.Cards.GetAllThrownCards().back(), r.Thrown);
    EXPECT_EQ(t.player.CardList.size(), 13u);
    EXPECT_EQ(t.SortedGroups(), "2H 6D 9H / 4S 5S 6S 7S / 2C 3C 4C / QC QD QS");
}

// Checked without the finder: at most one loose natural, every other group a run or a set,
// two runs of which one is pure.
bool IsAValidShow(const PlayerRummy& bot) {
    int looseNaturals = 0, runs = 0, pureRuns = 0;
    for (const CardsGroupRummy* g : bot.GroupList) {
        std::vector<Card*> cards(g->CardsOfGroup.begin(), g->CardsOfGroup.end());
        if (g->IsInvalid()) {
            for (const Card* c : cards) looseNaturals += !c->IsJoker();
            continue;
        }
        if (UtilityRummy::IsPureRun(cards)) {
            ++runs;
            UtilityRummy::SortCards(cards);
            const bool printed = std::any_of(cards.begin(), cards.end(), [](const Card* c) { return c->IsPrintedJoker(); });
            if (!printed && (cards.size() == 3 ? UtilityRummy::IsPureRunOfThree(cards) : UtilityRummy::IsPureRunForHuman(cards)))
                ++pureRuns;
        } else if (!UtilityRummy::IsTrial(cards) || cards.size() > 4) {
            return false;
        }
    }
    return looseNaturals <= 1 && runs >= 2 && pureRuns >= 1;
}

// Whole games between bots from a seeded deal: every turn keeps the cards accounted for, and the
// same seed plays the same game.
std::vector<int> PlayBotGame(std::uint64_t seed, int seats, GameVariantRummy variant, bool* declaredValidly) {
    RummyContext ctx;
    Random rng(seed);
    ctx.Use(nullptr, nullptr, nullptr, &rng);
    ctx.Flags.NumberOfPlayers = seats;
    ctx.Flags.CountryGameType = variant;
    const std::size_t handSize = variant == GameVariantRummy::Nepali ? 10 : 13;
    ctx.Cards.CreateDeckAndShuffleIt();
    std::vector<PlayerRummy> bots;
    bots.reserve(static_cast<std::size_t>(seats));
    for (int s = 0; s < seats; ++s) bots.emplace_back(s + 1);
    for (std::size_t k = 0; k < handSize; ++k)
        for (PlayerRummy& b : bots) {
            Card* c = ctx.Cards.DealFromShuffledDeck();
            c->ParentListIndex = b.PlayerIndex;
            b.AddCardToList(c);
        }
    ctx.Cards.SetJokerCardAndIndicatorToAllCards();
    for (PlayerRummy& b : bots) {
        PlayerRummy::SortCardAccordingToType(b.CardList);
        b.AddListToGroupList(b.CardList, 0);
    }
    ctx.Flags.GameStarted = ctx.Flags.IsGameActive = true;

    std::vector<int> trace;
    BotTurnRummy turn(ctx);
    *declaredValidly = true;
    const std::size_t total = ctx.Cards.GetDeck().size();
    for (int t = 0; t < 400; ++t) {
        PlayerRummy& bot = bots[static_cast<std::size_t>(t % seats)];
        const BotTurnResultRummy r = turn.PlayTurn(bot);
        EXPECT_NE(r.Drawn, nullptr);
        if (!r.Drawn) break;
        trace.push_back(r.Drawn->Index);
        if (r.Declared) {
            *declaredValidly = IsAValidShow(bot);
            trace.push_back(-1 - bot.PlayerIndex);
            break;
        }
        EXPECT_NE(r.Thrown, nullptr);
        if (!r.Thrown) break;
        trace.push_back(r.Thrown->Index);

        std::size_t inHands = 0;
        for (const PlayerRummy& b : bots) {
            std::size_t grouped = 0;
            for (const CardsGroupRummy* g : b.GroupList) grouped += g->CardsOfGroup.size();
            EXPECT_EQ(b.CardList.size(), handSize);
            EXPECT_EQ(grouped, handSize);
            inHands += b.CardList.size();
        }
        EXPECT_EQ(inHands + ctx.Cards.GetShuffleDeck().size() + ctx.Cards.GetAllThrownCards().size() + 1, total);
        if (testing::Test::HasFailure()) break;
    }
    return trace;
}

TEST(BotTest, SeededBotGamesKeepEveryCardAndReplay) {
    int declared = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        bool valid = false;
        // Two to five seats "indian", two to four "nepali".
        const auto variant = seed % 3 == 0 ? GameVariantRummy::Nepali : GameVariantRummy::Indian;
        const int seats = 2 + static_cast<int>(seed % (variant == GameVariantRummy::Nepali ? 3 : 4));
        const auto a = PlayBotGame(seed, seats, variant, &valid);
        bool validAgain = false;
        const auto b = PlayBotGame(seed, seats, variant, &validAgain);
        EXPECT_EQ(a, b) << "seed " << seed;
        EXPECT_TRUE(valid) << "seed " << seed;
        declared += !a.empty() && a.back() < 0;
        if (HasFailure()) break;
    }
    EXPECT_GT(declared, 0);
}

}  // namespace
