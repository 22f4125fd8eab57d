/*
 * Checks the rules helpers that recognise runs and sets, sort hands, look cards up and type a
 * player's groups. Hands are written as short text: HandBuilder turns it into cards, the helper
 * under test runs on them, and Names turns a result back into text, so the order of the cards is
 * compared as well. The predicate, sorting and look-up tests work on a bare list, the typing tests
 * on a PlayerRummy dealt groups split by a slash. Typing leaves its results on the groups and in
 * flags on the player, and RecordingSignals catches the ticks it shows.
 */
#include <gtest/gtest.h>

#include "rules/LogicToGroupCards.h"
#include "rules/PlayerRummy.h"
#include "rules/RummyContext.h"
#include "rules/UtilityRummy.h"
#include "tests/rules/HandBuilder.h"

namespace {

// Copies the pointers, not the cards: sorting the list leaves the source vector alone, while a
// flag set through the list lands on the deck's own card.
CardListRummy List(const std::vector<Card*>& cards) { return CardListRummy(cards.begin(), cards.end()); }

// In the hand text, JK is a joker and a :2 suffix the second copy of a card; rows without a wild
// rank pass 0.
struct PredicateCase {
    const char* cards;
    int wildRank;
    bool run;
    bool set;
};

TEST(UtilityRummy, RunAndSetPredicates) {
    const PredicateCase cases[] = {
        {"QH KH AH", 0, true, false},         // ace high
        {"AH 2H 3H", 0, true, false},         // ace low
        {"KH AH 2H", 0, false, false},        // never wraps
        {"AH QH KH", 0, true, false},
        {"4H 5H 6H", 5, true, false},         // wild five standing at its own rank
        {"4H 6H JK", 0, true, false},         // joker fills the gap
        {"4H 7H JK JK", 0, true, false},
        {"4H 8H JK JK", 0, false, false},     // gap of three, two jokers
        {"AH 3H 4H JK", 0, true, false},      // low ace with a joker for the two
        {"AH 4H 5H JK", 0, false, false},     // low ace needs two jokers
        {"4H 5H 5H:2", 0, false, false},      // twins are no run
        {"4H 5S 6H", 0, false, false},
        {"4H JK 6S", 0, false, false},        // a joker between naturals of two suits
        {"4H 5H 7S JK", 7, true, false},      // a wild card of another suit is a joker
        {"5S 6H 7S", 5, false, false},        // a wild card keeps no suit of its own here
        {"JK JK JK", 0, true, true},          // jokers only
        {"JK JK", 0, false, false},           // too short for anything
        {"7S 7H 7C", 0, false, true},
        {"7S 7H 7H:2", 0, false, false},      // a suit twice
        {"7S 7H 7C 7D JK JK", 0, false, true},  // no size limit in the predicate
        {"7S JK JK", 0, true, true},          // one natural and two jokers: both
        {"7S 8S", 0, false, false},
    };
    for (const PredicateCase& c : cases) {
        HandBuilder deck(c.wildRank);
        CardListRummy cards = List(deck.Cards(c.cards));
        // IsPureRun lets jokers fill gaps, so true does not mean joker-free: 4H 6H JK passes with
        // the joker as the five.
        EXPECT_EQ(UtilityRummy::IsPureRun(cards), c.run) << c.cards;
        EXPECT_EQ(UtilityRummy::IsTrial(cards), c.set) << c.cards;
    }
}

// The sorts run one after another on the same list, so each starts from the order the last one
// left; moving a step can change how ties come out.
TEST(UtilityRummy, SortsOrderSuitsAsTheirNamesCompare) {
    HandBuilder deck(5);
    CardListRummy cards = List(deck.Cards("KS AH 5D JK 2C 3H:2 3H AS"));
    UtilityRummy::SortCardsByTypeAndNumOnly(cards);
    EXPECT_EQ(HandBuilder::Names(cards), "2C 5D AH 3H:2 3H JK1 AS KS");  // twins keep their order
    // The twins go in as 3H:2 3H and come out as 3H 3H:2, so here the incoming order of equal
    // cards is not what decides.
    UtilityRummy::SortCards(cards);
    EXPECT_EQ(HandBuilder::Names(cards), "AS AH 2C 3H 3H:2 5D KS JK1");
    // The wild 5D leaves its place after the threes and goes behind the aces, next to the joker:
    // this sort ranks a wild card by its power, not its printed number.
    UtilityRummy::SortCardsByPowerVal(cards);
    EXPECT_EQ(HandBuilder::Names(cards), "2C 3H 3H:2 KS AH AS 5D JK1");  // ace after king; jokers last
    UtilityRummy::SortCardsByNumOnly(cards);
    EXPECT_EQ(HandBuilder::Names(cards), "AS AH 2C 3H 3H:2 5D KS JK1");
    // Groups by suit like the first sort, but with the ace high: KS AS here, AS KS there.
    PlayerRummy::SortCardAccordingToType(cards);
    EXPECT_EQ(HandBuilder::Names(cards), "2C 5D 3H 3H:2 AH JK1 KS AS");
}

TEST(UtilityRummy, LookUpsSkipSelectedCardsAndAnswer100) {
    HandBuilder deck;
    CardListRummy cards = List(deck.Cards("7H 7H:2 7S 8H"));
    // With index 0 selected, the first free seven of hearts is its twin at index 1;
    // CheckCardIndexInList ignores the flag and still answers 0.
    cards[0]->IsSelected = true;
    EXPECT_EQ(UtilityRummy::CheckNotSelectedCardIndexInList(cards, 7, CardType::Heart), 1);
    EXPECT_EQ(UtilityRummy::CheckCardIndexInList(cards, 7, CardType::Heart), 0);
    EXPECT_EQ(UtilityRummy::CheckNotSelectedCardNumInList(cards, 8, CardType::Heart), 3);
    EXPECT_EQ(UtilityRummy::CheckNotSelectedCardIndexInList(cards, 7), 1);
    EXPECT_EQ(UtilityRummy::CheckNotSelectedCardIndexInList(cards, 9, CardType::Heart), UtilityRummy::NotFound);
    EXPECT_EQ(UtilityRummy::CheckNotSelectedCardNumInList(cards, 7, CardType::Clubs), UtilityRummy::NotFound);
}

// A card makes a set when unselected cards of its rank bring two suits besides its own. 7H 7S 7S:2
// brings only spades, and 7H 7H:2 7S fails because the twin repeats the card's own suit.
TEST(UtilityRummy, CheckCardForTrialNeedsTwoFurtherSuits) {
    struct Row {
        const char* hand;
        bool selectSecond;
        bool trial;
    };
    for (const Row& r : {Row{"7H 7S 7C", false, true}, Row{"7H 7S 7S:2", false, false}, Row{"7H 7H:2 7S", false, false},
                         Row{"7H 7S 7C", true, false}, Row{"7H 7S 8C", false, false}}) {
        HandBuilder deck;
        CardListRummy cards = List(deck.Cards(r.hand));
        cards[1]->IsSelected = r.selectSecond;
        EXPECT_EQ(UtilityRummy::CheckCardForTrial(cards, *cards[0]), r.trial) << r.hand;
    }
}

// Writes the groups in list order as type[cards], joined by bars. Cards appear as typing left
// them, so a group dealt as 9H JK 8H must read 8H 9H JK1.
std::string Types(const PlayerRummy& p) {
    std::string s;
    for (const CardsGroupRummy* g : p.GroupList) {
        if (!s.empty()) s += " | ";
        s += std::string(ConstantRummy::Name(g->GroupType)) + "[" + HandBuilder::Names(g->CardsOfGroup) + "]";
    }
    return s;
}

struct TypingCase {
    const char* hand;
    int wildRank;
    const char* types;
    bool pure, two, four;
};

// For a bot, a run of four gets its own type even with a joker in it, and a three-card run with a
// joker is still typed Pure Run. TwoSequenceFound needs a second run beside the run of four: two
// runs of three leave it false, and so does a run of four with a set.
TEST(UtilityRummy, BotWholeGroupTyping) {
    const TypingCase cases[] = {
        {"5S 6S 7S / 9H JK 8H", 0, "Pure Run[5S 6S 7S] | Pure Run[8H 9H JK1]", true, false, false},
        {"5S 6S 7S 8S / 2H 3H 4H", 0, "sequenceoffour[5S 6S 7S 8S] | Pure Run[2H 3H 4H]", true, true, true},
        {"AS JS QS KS / 9D 9C 9H", 0, "sequenceoffour[AS JS QS KS] | Set[9D 9C 9H]", true, false, true},
        {"5S 6S JK 8S / 2H 3H", 0, "sequenceoffour[5S 6S 8S JK1] | Invalid Group[2H 3H]", false, false, true},
        {"3D 4D 5D", 4, "Pure Run[3D 4D 5D]", true, false, false},  // wild four at its own rank
    };
    for (const TypingCase& c : cases) {
        HandBuilder deck(c.wildRank);
        PlayerRummy bot(1);
        deck.Deal(bot, c.hand);
        UtilityRummy::SetBotsGroupTypes(bot);
        EXPECT_EQ(Types(bot), c.types) << c.hand;
        EXPECT_EQ(bot.PureSeqFound, c.pure) << c.hand;
        EXPECT_EQ(bot.TwoSequenceFound, c.two) << c.hand;
        EXPECT_EQ(bot.FourRunFound, c.four) << c.hand;
    }
}

// Keeps the ticks switched on since the last HideTicks, in order and with repeats; switching one
// off does not remove it from the list.
class RecordingSignals : public IRummyTableSignals {
public:
    void HideTicks() override { shown.clear(); }
    void SetTick(RummyTick tick, bool on) override {
        if (on) shown.push_back(tick);
    }
    std::vector<RummyTick> shown;
};

// Unlike a bot's, a human's run of four has no type of its own, and a joker makes a run Impure.
// The flags still count length: 5S JK 7S 8S sets FourRunFound, and the pure 2H 3H 4H beside it
// supplies PureSeqFound.
TEST(UtilityRummy, HumanWholeGroupTyping) {
    const TypingCase cases[] = {
        {"5S 6S 7S / 9H JK 8H", 0, "Pure Run[5S 6S 7S] | Impure Run[8H 9H JK1]", true, false, false},
        {"5S 6S 7S 8S / 2H 3H 4H", 0, "Pure Run[5S 6S 7S 8S] | Pure Run[2H 3H 4H]", true, true, true},
        {"AS 10S JS QS KS / 2H 3H 4H", 0, "Pure Run[AS 10S JS QS KS] | Pure Run[2H 3H 4H]", true, true, true},
        {"5S 6S 7S / 2H 3H 4H", 0, "Pure Run[5S 6S 7S] | Pure Run[2H 3H 4H]", true, false, false},
        {"5S JK 7S 8S / 2H 3H 4H", 0, "Impure Run[5S 7S 8S JK1] | Pure Run[2H 3H 4H]", true, true, true},
    };
    for (const TypingCase& c : cases) {
        HandBuilder deck(c.wildRank);
        RummyContext ctx;
        RecordingSignals signals;
        // The signals must be in place before typing runs, or the ticks would not reach the
        // recorder.
        ctx.Use(nullptr, nullptr, &signals);
        PlayerRummy human(0);
        deck.Deal(human, c.hand);
        UtilityRummy::SetPlayersGroupType(human, ctx);
        EXPECT_EQ(Types(human), c.types) << c.hand;
        EXPECT_EQ(human.PureSeqFound, c.pure) << c.hand;
        EXPECT_EQ(human.TwoSequenceFound, c.two) << c.hand;
        EXPECT_EQ(human.FourRunFound, c.four) << c.hand;
        for (const CardsGroupRummy* g : human.GroupList)
            for (const Card* card : g->CardsOfGroup) EXPECT_TRUE(card->CallbreakSelected) << c.hand;
        const bool firstTick = std::find(signals.shown.begin(), signals.shown.end(), RummyTick::FirstLife) != signals.shown.end();
        EXPECT_EQ(firstTick, c.pure) << c.hand;
    }
}

TEST(UtilityRummy, HumanTypingNamesTheSuitOfAnInvalidGroup) {
    HandBuilder deck;
    RummyContext ctx;
    PlayerRummy human(0);
    deck.Deal(human, "2H 9H / 2H:2 9C / KD");
    // Spade differs from the suit of the lone KD, so any write by the typing would show in the
    // check below.
    human.GroupList[2]->CardsTypeInGroup = CardType::Spade;  // a one-card group keeps its old value
    UtilityRummy::SetPlayersGroupType(human, ctx);
    EXPECT_EQ(human.GroupList[0]->CardsTypeInGroup, CardType::Heart);
    EXPECT_EQ(human.GroupList[1]->CardsTypeInGroup, CardType::Mixed);
    EXPECT_EQ(human.GroupList[2]->CardsTypeInGroup, CardType::Spade);
    EXPECT_EQ(human.GroupList[0]->GroupType, GroupTypeRummy::InvalidGroup);
}

}  // namespace
