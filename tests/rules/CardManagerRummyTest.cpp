/*
 * Checks how a rummy deck is built, shuffled, drawn from, given its wild rank and refilled, and
 * that card identities and enum names convert as expected. Tests that need a game build their own
 * RummyContext, set its Flags where the defaults won't do, and call CreateDeck before anything
 * else touches Cards. Cards then move as pointers between the full deck, the shuffled pile and the
 * thrown pile, while the deck list keeps owning the complete view that the assertions count over.
 * Deck sizes and wild ranks run as parameterized tables; the other tests walk through one sequence
 * of calls or a small local table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "rules/RummyContext.h"

namespace {

// One deck setup and its expected result. printedJokers is compared as an ordered list, so it also
// fixes where the jokers stand in deck order.
struct DeckCase {
    GameVariantRummy variant;
    int packsPref;  // -1: not stored
    int jokerPref;  // -1: not stored
    std::size_t count;
    std::vector<int> printedJokers;
};

class DeckTest : public ::testing::TestWithParam<DeckCase> {};

TEST_P(DeckTest, SizesAndPrintedJokerIdentities) {
    const DeckCase& c = GetParam();
    MemoryRummyPreferences prefs;
    // A key is written just for non-negative values, so a -1 row leaves it absent and exercises
    // the default: two packs, with jokers in the Indian variant.
    if (c.packsPref >= 0) prefs.SetInt(ConstantRummy::KEY_DeckNumInUse, c.packsPref);
    if (c.jokerPref >= 0) prefs.SetInt(ConstantRummy::KEY_USE_JOKER, c.jokerPref);
    RummyContext ctx;
    ctx.Use(&prefs);
    ctx.Flags.CountryGameType = c.variant;
    // Set before CreateDeck, since the list index checked below depends on the number of seats: 4
    // + 1 = 5.
    ctx.Flags.NumberOfPlayers = 4;
    ctx.Cards.CreateDeck();
    const auto& deck = ctx.Cards.GetDeck();
    ASSERT_EQ(deck.size(), c.count);

    std::vector<int> printed;
    std::set<int> indices;
    for (const Card* card : deck) {
        indices.insert(card->Index);
        EXPECT_EQ(card->ParentListIndex, 5);  // draw pile: N + 1
        if (card->IsPrintedJoker()) {
            printed.push_back(card->Index);
            EXPECT_EQ(card->PowerVal, 15);
            EXPECT_EQ(card->Type, CardType::JokerCard);
            EXPECT_EQ(card->OriginalIndex, 1);  // built from the two of spades
            EXPECT_EQ(card->Color, CardColor::Black);
            EXPECT_EQ(card->ObjectName(), "Joker");
        }
    }
    EXPECT_EQ(indices.size(), deck.size()) << "Index is unique within a game";
    EXPECT_EQ(printed, c.printedJokers);
}

// Each pack adds 52 cards, plus 2 printed jokers when they are on: 2 * 52 + 4 = 108 and 52 + 2 =
// 54. Joker indices start at 104 even with a single pack, so Index can't be used as a position in
// the deck. Nepali gets no printed jokers even when the preference asks for them.
INSTANTIATE_TEST_SUITE_P(
    VariantsPacksJokers, DeckTest,
    ::testing::Values(DeckCase{GameVariantRummy::Indian, -1, -1, 108, {104, 105, 106, 107}},
                      DeckCase{GameVariantRummy::Indian, 1, 1, 54, {104, 105}},
                      DeckCase{GameVariantRummy::Indian, 1, 0, 52, {}},
                      DeckCase{GameVariantRummy::Indian, 2, 0, 104, {}},
                      DeckCase{GameVariantRummy::Indian, 3, 1, 108, {104, 105, 106, 107}},  // not 1: two packs
                      DeckCase{GameVariantRummy::Indian, 2, 7, 104, {}},  // only 1 switches jokers on
                      DeckCase{GameVariantRummy::Nepali, 1, 1, 52, {}},
                      DeckCase{GameVariantRummy::Nepali, -1, -1, 104, {}}));

// Suits follow each other in blocks of 13, so position p gives suit p / 13 and rank p % 13 + 1.
// For 27 that is suit 2 and rank 2, the two of clubs. The ace has CardNum 1 but PowerVal 14, so it
// ranks above the king.
TEST(Card, IdentityFromPackPosition) {
    struct Row {
        int p, num, power, typeIndex;
        CardType type;
        CardColor color;
        const char* name;
    };
    for (const Row& r : {Row{0, 1, 14, 0, CardType::Spade, CardColor::Black, "Card_1_spade"},
                         Row{13, 1, 14, 1, CardType::Heart, CardColor::Red, "Card_1_heart"},
                         Row{25, 13, 13, 1, CardType::Heart, CardColor::Red, "Card_13_heart"},
                         Row{27, 2, 2, 2, CardType::Clubs, CardColor::Black, "Card_2_clubs"},
                         Row{51, 13, 13, 3, CardType::Diamond, CardColor::Red, "Card_13_diamond"}}) {
        Card c;
        c.SetCardProperties(r.p);
        EXPECT_EQ(c.Index, r.p);
        EXPECT_EQ(c.OriginalIndex, r.p);
        EXPECT_EQ(c.CardNum, r.num) << r.p;
        EXPECT_EQ(c.PowerVal, r.power) << r.p;
        EXPECT_EQ(c.Type, r.type) << r.p;
        EXPECT_EQ(c.Color, r.color) << r.p;
        EXPECT_EQ(c.TypeIndex, r.typeIndex) << r.p;
        EXPECT_EQ(c.ObjectName(), r.name);
    }
}

TEST(CardManager, SecondPackTwinsShareEverythingButIndex) {
    RummyContext ctx;
    ctx.Cards.CreateDeck();
    Card* first = ctx.Cards.FindCardByIndex(0);
    // The second pack starts at 52, so index 52 is position 0 again, another ace of spades.
    Card* twin = ctx.Cards.FindCardByIndex(52);
    ASSERT_TRUE(first && twin);
    EXPECT_EQ(twin->OriginalIndex, 0);
    EXPECT_EQ(twin->CardNum, 1);
    EXPECT_EQ(twin->Type, first->Type);
    EXPECT_EQ(twin->PowerVal, first->PowerVal);
}

TEST(CardManager, CardsKeepTheirAddressesAndShuffleIsSeeded) {
    Random rngA(9), rngB(9);
    RummyContext a, b;
    // Separate generators with the same seed: sharing one would let the first shuffle advance the
    // state the second starts from.
    a.Use(nullptr, nullptr, nullptr, &rngA);
    b.Use(nullptr, nullptr, nullptr, &rngB);
    a.Cards.CreateDeck();
    std::set<Card*> before(a.Cards.GetDeck().begin(), a.Cards.GetDeck().end());
    a.Cards.ShuffleTheDeck();
    // The combined call has to give the same order as CreateDeck followed by ShuffleTheDeck for an
    // equal seed.
    b.Cards.CreateDeckAndShuffleIt();
    std::set<Card*> after(a.Cards.GetShuffleDeck().begin(), a.Cards.GetShuffleDeck().end());
    EXPECT_EQ(before, after) << "the shuffle moves pointers, never cards";
    ASSERT_EQ(a.Cards.GetShuffleDeck().size(), 108u);
    std::vector<int> orderA, orderB;
    for (Card* c : a.Cards.GetShuffleDeck()) orderA.push_back(c->Index);
    for (Card* c : b.Cards.GetShuffleDeck()) orderB.push_back(c->Index);
    EXPECT_EQ(orderA, orderB);
    std::vector<int> sorted = orderA;
    std::sort(sorted.begin(), sorted.end());
    // Guards against a shuffle that does nothing, which would pass both the pointer and the seed
    // checks.
    EXPECT_NE(orderA, sorted);
}

TEST(CardManager, DrawTakesTheLastCardDealTheFirstDiscardTopIsLast) {
    RummyContext ctx;
    ctx.Cards.CreateDeck();
    ctx.Cards.ShuffleTheDeck();
    // A reference, so the size check below sees both removals: 108 - 2 = 106.
    auto& pile = ctx.Cards.GetShuffleDeck();
    Card* first = pile.front();
    Card* last = pile.back();
    EXPECT_EQ(ctx.Cards.DrawFromShuffledDeck(), last);
    EXPECT_EQ(ctx.Cards.DealFromShuffledDeck(), first);
    EXPECT_EQ(pile.size(), 106u);
    ctx.Cards.AddToThrownCards(first);
    ctx.Cards.AddToThrownCards(last);
    EXPECT_EQ(ctx.Cards.GetThrownCardsCount(), 2);
    EXPECT_EQ(ctx.Cards.DrawFromThrownCards(), last);
    EXPECT_EQ(ctx.Cards.DrawFromThrownCards(), first);
    EXPECT_EQ(ctx.Cards.DrawFromThrownCards(), nullptr);
    pile.clear();
    EXPECT_EQ(ctx.Cards.DrawFromShuffledDeck(), nullptr);
}

// One indicator card and the wild rank, joker count and display card it should lead to.
struct WildCase {
    GameVariantRummy variant;
    int indicatorIndex;
    int jokerCardNum;
    int jokers;         // cards with PowerVal 15 afterwards
    int displayIndex;   // -1: no card for the joker display
};

class WildJokerTest : public ::testing::TestWithParam<WildCase> {};

TEST_P(WildJokerTest, IndicatorSetsTheWildRank) {
    const WildCase& c = GetParam();
    RummyContext ctx;
    ctx.Flags.CountryGameType = c.variant;
    ctx.Flags.NumberOfPlayers = 3;
    ctx.Cards.CreateDeck();
    // Unshuffled, so the joker display's card (the first joker in deck order) is known.
    auto& pile = ctx.Cards.GetShuffleDeck();
    // CreateDeck leaves the shuffled pile empty, so it is filled by hand in deck order.
    pile.assign(ctx.Cards.GetDeck().begin(), ctx.Cards.GetDeck().end());
    Card* indicator = ctx.Cards.FindCardByIndex(c.indicatorIndex);
    ASSERT_NE(indicator, nullptr);
    // Removed from its old place before going to the front, where the call takes it from. A second
    // copy left behind would make the later search of the pile find it.
    pile.erase(std::find(pile.begin(), pile.end(), indicator));
    pile.insert(pile.begin(), indicator);

    Card* display = ctx.Cards.SetJokerCardAndIndicatorToAllCards();
    EXPECT_EQ(ctx.Flags.JokerCardNum, c.jokerCardNum);
    EXPECT_EQ(ctx.Cards.GetJokerCard(), indicator);
    EXPECT_EQ(indicator->ParentListIndex, 6);  // N + 3
    EXPECT_EQ(std::find(pile.begin(), pile.end(), indicator), pile.end());
    int jokers = 0;
    // Counts over the full deck rather than the pile, so the indicator, already taken out of the
    // pile, is included.
    for (const Card* card : ctx.Cards.GetDeck()) {
        jokers += card->IsJoker() ? 1 : 0;
        const bool shouldBe = card->CardNum == c.jokerCardNum || card->IsPrintedJoker();
        EXPECT_EQ(card->IsJoker(), shouldBe) << card->Index;
    }
    EXPECT_EQ(jokers, c.jokers);
    if (c.displayIndex < 0) {
        EXPECT_EQ(display, nullptr);
    } else {
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->Index, c.displayIndex);
    }
}

// Indian makes the indicator's own rank wild, Nepali the next one, with king wrapping to ace. Two
// packs hold 8 cards of a rank, and Indian adds the 4 printed jokers. The display is the lowest
// such index: 12 is the king of spades.
INSTANTIATE_TEST_SUITE_P(
    Variants, WildJokerTest,
    ::testing::Values(
        // King of hearts: kings in "indian" (the indicator and its twin too), aces in "nepali".
        WildCase{GameVariantRummy::Indian, 25, 13, 8 + 4, 12},
        WildCase{GameVariantRummy::Nepali, 25, 1, 8, 0},
        WildCase{GameVariantRummy::Nepali, 4, 6, 8, 5},  // five of spades: sixes
        WildCase{GameVariantRummy::Indian, 39, 1, 8 + 4, 0},
        // A printed joker as indicator: only the printed jokers are wild.
        WildCase{GameVariantRummy::Indian, 106, 15, 4, -1}));

TEST(CardManager, WildJokerChoiceOnAnEmptyPileChangesNothing) {
    RummyContext ctx;
    ctx.Cards.CreateDeck();
    EXPECT_EQ(ctx.Cards.SetJokerCardAndIndicatorToAllCards(), nullptr);
    EXPECT_EQ(ctx.Cards.GetJokerCard(), nullptr);
    EXPECT_EQ(ctx.Flags.JokerCardNum, 0);
}

// A refill needs a started, unfinished game and an empty draw pile. The first row meets all three
// conditions, and each other row breaks exactly one.
TEST(CardManager, RefillMovesTheWholeDiscardPileOnlyWhenItMay) {
    struct Row {
        bool started, finished, pileEmpty;
        bool refills;
    };
    for (const Row& r : {Row{true, false, true, true}, Row{false, false, true, false}, Row{true, true, true, false},
                         Row{true, false, false, false}}) {
        Random rng(3);
        RummyContext ctx;
        ctx.Use(nullptr, nullptr, nullptr, &rng);
        ctx.Flags.NumberOfPlayers = 2;
        ctx.Flags.GameStarted = r.started;
        ctx.Flags.GameFinished = r.finished;
        ctx.Cards.CreateDeckAndShuffleIt();
        auto& pile = ctx.Cards.GetShuffleDeck();
        // Copies the ten pointers before the erase below, which removes either the whole pile or
        // just these ten, leaving 98.
        std::vector<Card*> thrown(pile.begin(), pile.begin() + 10);
        pile.erase(pile.begin(), pile.begin() + (r.pileEmpty ? static_cast<long>(pile.size()) : 10));
        const std::size_t pileBefore = pile.size();
        for (Card* c : thrown) {
            c->ParentListIndex = ctx.Flags.ThrownPileIndex();
            ctx.Cards.AddToThrownCards(c);
        }
        EXPECT_EQ(ctx.Cards.RefillShuffledDeckFromThrownCards(), r.refills);
        if (r.refills) {
            EXPECT_EQ(ctx.Cards.GetThrownCardsCount(), 0);
            // Must stop the test on a mismatch, because the three-iterator is_permutation below
            // reads as many elements from thrown as the pile holds.
            ASSERT_EQ(pile.size(), 10u);
            EXPECT_TRUE(std::is_permutation(pile.begin(), pile.end(), thrown.begin())) << "top card included";
            // With two players the draw pile's index is 2 + 1 = 3, so the refill has to replace
            // the discard index set above.
            for (const Card* c : pile) EXPECT_EQ(c->ParentListIndex, 3);
        } else {
            EXPECT_EQ(ctx.Cards.GetThrownCardsCount(), 10);
            EXPECT_EQ(pile.size(), pileBefore);
        }
    }
}

// The result tells that the conditions for a refill were met, not that cards arrived. A caller can
// get true and still find nothing to draw.
TEST(CardManager, RefillWithAnEmptyDiscardPileStillRuns) {
    RummyContext ctx;
    ctx.Flags.GameStarted = true;
    ctx.Cards.CreateDeck();
    EXPECT_TRUE(ctx.Cards.RefillShuffledDeckFromThrownCards());
    EXPECT_TRUE(ctx.Cards.GetShuffleDeck().empty());
}

TEST(ConstantRummy, NamesRoundTrip) {
    for (CardType t : {CardType::None, CardType::Clubs, CardType::Diamond, CardType::Heart, CardType::JokerCard,
                       CardType::Spade, CardType::Mixed})
        EXPECT_EQ(ConstantRummy::ParseCardType(ConstantRummy::Name(t)), t);
    for (GroupTypeRummy t : {GroupTypeRummy::Empty, GroupTypeRummy::PureRun, GroupTypeRummy::ImpureRun,
                             GroupTypeRummy::Set, GroupTypeRummy::SequenceOfFour, GroupTypeRummy::InvalidGroup})
        EXPECT_EQ(ConstantRummy::ParseGroupType(ConstantRummy::Name(t)), t);
    EXPECT_EQ(ConstantRummy::Name(GroupTypeRummy::ImpureRun), "Impure Run");
    EXPECT_EQ(ConstantRummy::ParseVariant("nepali"), GameVariantRummy::Nepali);
    // Parsing is case-sensitive, and an unknown name gives an empty optional instead of a fallback
    // value.
    EXPECT_FALSE(ConstantRummy::ParseGroupType("pure run").has_value());
    EXPECT_FALSE(ConstantRummy::ParseVariant("").has_value());
}

}  // namespace
