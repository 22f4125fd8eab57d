// The automatic player's choices: which discard completes a meld, and which card it throws.
// Groups written "PR:" are melds (typed "Pure Run"); every other group is loose.

#include <gtest/gtest.h>

#include <string>

#include "rules/PlayerRummy.h"
#include "table/AutoPlayerRummy.h"
#include "tests/rules/HandBuilder.h"

namespace {

// Deals "PR: 5S 6S 7S / KD 2C" to the hand: a leading "PR:" types that group as a pure run.
void DealTyped(HandBuilder& deck, PlayerRummy& hand, std::string text) {
    std::vector<bool> melds;
    std::string plain;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(" / ", start);
        std::string group = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const bool meld = group.rfind("PR: ", 0) == 0;
        melds.push_back(meld);
        if (meld) group = group.substr(4);
        plain += (plain.empty() ? "" : " / ") + group;
        if (end == std::string::npos) break;
        start = end + 3;
    }
    deck.Deal(hand, plain);
    for (std::size_t i = 0; i < melds.size() && i < hand.GroupList.size(); ++i)
        hand.GroupList[i]->GroupType = melds[i] ? GroupTypeRummy::PureRun : GroupTypeRummy::InvalidGroup;
}

struct MeldCase {
    const char* Hand;
    const char* Top;
    bool Completes;
};

class CompletesMeldTest : public ::testing::TestWithParam<MeldCase> {};

TEST_P(CompletesMeldTest, TakesTheDiscardOnlyForAMeld) {
    const MeldCase& c = GetParam();
    HandBuilder deck;
    PlayerRummy hand(0);
    DealTyped(deck, hand, c.Hand);
    EXPECT_EQ(table::AutoPlayerRummy::CompletesMeld(hand, *deck.Get(c.Top)), c.Completes) << c.Hand << " + " << c.Top;
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletesMeldTest,
                         ::testing::Values(MeldCase{"5S 6S / KD", "7S", true},     // run at the end
                                           MeldCase{"5S 7S / KD", "6S", true},     // the gap
                                           MeldCase{"QH KH / 2C", "AH", true},     // ace above the king
                                           MeldCase{"AH 2H / 9C", "3H", true},     // ace below the two
                                           MeldCase{"KH AH / 9C", "2H", false},    // no run round the corner
                                           MeldCase{"9D / 9C", "9H", true},        // a set over two groups
                                           MeldCase{"9D 9D:2", "9H", false},       // twins are one suit
                                           MeldCase{"9D 9C", "9C:2", false},       // the suit again
                                           MeldCase{"5S 6H", "7S", false},         // two suits
                                           MeldCase{"PR: 5S 6S 7S / KD", "8S", false},  // melds are not loose
                                           MeldCase{"KD 2C", "JK", true}));        // a joker fits anywhere

struct DiscardCase {
    const char* Hand;
    const char* Thrown;
};

class ChooseDiscardTest : public ::testing::TestWithParam<DiscardCase> {};

TEST_P(ChooseDiscardTest, ThrowsTheHighestLooseCard) {
    const DiscardCase& c = GetParam();
    HandBuilder deck;
    PlayerRummy hand(0);
    DealTyped(deck, hand, c.Hand);
    const Card* thrown = table::AutoPlayerRummy::ChooseDiscard(hand);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(HandBuilder::Name(*thrown), c.Thrown) << c.Hand;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseDiscardTest,
                         ::testing::Values(DiscardCase{"PR: 10S JS QS / KD 3C 9H", "KD"},  // most points, melds kept
                                           DiscardCase{"AS 10C", "10C"},                   // an ace is one point
                                           DiscardCase{"QS KD", "KD"},                     // ten each: the higher card
                                           DiscardCase{"JK 2C", "2C"},                     // never a joker while another is loose
                                           DiscardCase{"PR: 5S 6S 7S / PR: 9H 10H JH", "JH"}));  // nothing loose

}  // namespace
