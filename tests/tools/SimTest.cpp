// rummy-sim: its command line, its figures, and checks that catch a table broken on purpose.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "table/GameManagerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/PlayerRummy.h"
#include "tools/rummy-sim/SimOptions.h"
#include "tools/rummy-sim/Simulator.h"

namespace {

struct OptionCase {
    std::vector<std::string> Args;
    bool Ok;
    const char* ErrorPart;  // a piece of the message for a refused line
};

class SimOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SimOptionsTest, ParsesOrRefuses) {
    const OptionCase& c = GetParam();
    sim::SimOptions o;
    std::string error;
    EXPECT_EQ(sim::ParseSimOptions(c.Args, o, error), c.Ok) << error;
    if (!c.Ok) {
        EXPECT_NE(error.find(c.ErrorPart), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SimOptionsTest,
    ::testing::Values(OptionCase{{"--games", "3", "--seats", "5", "--json"}, true, ""},
                      OptionCase{{"--seats=2", "--packs=1", "--no-jokers", "--seed", "18446744073709551615"}, true, ""},
                      OptionCase{{"--variant", "nepali", "--seats", "4", "--rate", "0", "--speed", "2.5"}, true, ""},
                      OptionCase{{"--seats", "6"}, false, "from 2 to 5"},
                      OptionCase{{"--seats", "1"}, false, "from 2 to 5"},
                      OptionCase{{"--variant", "nepali", "--seats", "5"}, false, "nepali"},
                      OptionCase{{"--packs", "1", "--seats", "3"}, false, "two seats"},
                      OptionCase{{"--packs", "3"}, false, "packs"},
                      OptionCase{{"--variant", "bengali"}, false, "indian or nepali"},
                      OptionCase{{"--games"}, false, "needs a value"},
                      OptionCase{{"--games", "-1"}, false, "games"},
                      OptionCase{{"--rate", "ten"}, false, "rate"},
                      OptionCase{{"--seed", "12x"}, false, "seed"},
                      OptionCase{{"--speed", "0.1"}, false, "speed"},
                      OptionCase{{"--data-dir="}, false, "folder"},
                      OptionCase{{"--fast"}, false, "unknown option"}));

TEST(SimOptionsTest, CardCountsOfEveryCardSet) {
    struct Case {
        int Packs;
        bool Jokers;
        bool Nepali;
        int Cards;
    };
    for (const Case& c : {Case{1, false, false, 52}, Case{1, true, false, 54}, Case{2, false, false, 104},
                          Case{2, true, false, 108}, Case{2, true, true, 104}}) {
        sim::SimOptions o;
        o.Packs = c.Packs;
        o.Jokers = c.Jokers;
        o.Nepali = c.Nepali;
        EXPECT_EQ(o.ExpectedCardCount(), c.Cards) << c.Packs << " packs";
    }
}

sim::SimOptions Small(int seats, bool nepali = false) {
    sim::SimOptions o;
    o.Games = 3;
    o.Seats = seats;
    o.Nepali = nepali;
    o.Seed = 11;
    o.RestoreEvery = 3;
    return o;
}

// Whole games in both variants: no check fails, every game ends, the figures add up.
TEST(SimulatorTest, PlaysCleanGamesAndCountsThem) {
    for (const sim::SimOptions& o : {Small(2), Small(5), Small(3, true)}) {
        sim::Simulator simulator(o);
        const sim::SimResult& r = simulator.Run();
        EXPECT_TRUE(r.Violations.empty()) << r.ToText();
        EXPECT_EQ(r.Games, 3);
        EXPECT_EQ(r.Finished + r.Unfinished, 3);
        int wins = 0;
        for (int w : r.WinsPerSeat) wins += w;
        EXPECT_EQ(wins, r.Finished);
        EXPECT_EQ(static_cast<int>(r.WinsPerSeat.size()), o.Seats);
        EXPECT_GT(r.Restores, 0);
        EXPECT_GE(r.MaxTurns, r.MeanTurns());
        const Json j = r.ToJson();
        for (const char* key : {"games", "finished", "unfinished", "wins_per_seat", "mean_turns", "max_turns", "coins_won",
                                "coins_lost", "invariant_violations", "wall_seconds", "games_per_second"})
            EXPECT_TRUE(j.contains(key)) << key;
    }
}

// The same seed plays the same game, also alone: a game found in a long run replays with its
// seed and one game (the first game of a run once dealt another hand, as the player's new
// profile took a number for its guest name after the seed was set).
TEST(SimulatorTest, SameSeedSameGames) {
    using Outcome = std::tuple<std::vector<int>, long long, long long, long long>;
    auto play = [](std::uint64_t seed, int games) {
        sim::SimOptions o = Small(4);
        o.Seed = seed;
        o.Games = games;
        sim::Simulator simulator(o);
        const sim::SimResult& r = simulator.Run();
        return Outcome{r.WinsPerSeat, r.TotalTurns, r.CoinsWon, r.CoinsLost};
    };
    const Outcome run = play(11, 3);
    EXPECT_EQ(play(11, 3), run);
    Outcome alone{std::vector<int>(4, 0), 0, 0, 0};
    for (std::uint64_t seed : {11, 12, 13}) {
        const Outcome one = play(seed, 1);
        for (std::size_t s = 0; s < 4; ++s) std::get<0>(alone)[s] += std::get<0>(one)[s];
        std::get<1>(alone) += std::get<1>(one);
        std::get<2>(alone) += std::get<2>(one);
        std::get<3>(alone) += std::get<3>(one);
    }
    EXPECT_EQ(alone, run);
}

// The app closed right after the human's draw and continued: the human throws at once, within
// the second the continued turn waits, and that turn must not open again in the next seat's
// turn (it did: the human drew a second card there and the bot threw without drawing).
TEST(SimulatorTest, ThrowingRightAfterAResumedDrawEndsTheTurn) {
    sim::SimOptions o;
    o.Games = 2;
    o.Seats = 3;
    o.Seed = 1;
    o.Speed = 1;  // the fan is laid out again within that second only at the normal speed
    o.RestoreEvery = 10;
    sim::Simulator simulator(o);
    const sim::SimResult& r = simulator.Run();
    EXPECT_TRUE(r.Violations.empty()) << r.ToText();
    EXPECT_GT(r.Restores, 0);
}

// A game past the turn limit is unfinished, not a failure.
TEST(SimulatorTest, TurnLimitLeavesGamesUnfinished) {
    sim::SimOptions o = Small(4);
    o.MaxTurns = 2;
    sim::Simulator simulator(o);
    const sim::SimResult& r = simulator.Run();
    EXPECT_EQ(r.Unfinished, 3);
    EXPECT_TRUE(r.Violations.empty()) << r.ToText();
}

// The checks see a broken table: a card that vanishes, a card held twice, a hand that lost its
// group, a record that no longer matches.
TEST(SimulatorTest, ChecksCatchABrokenTable) {
    struct Breakage {
        const char* Name;
        std::function<void(CardManagerRummy&, table::HandRummy&)> Break;
        const char* Expect;
    };
    const std::vector<Breakage> breakages{
        {"card vanishes", [](CardManagerRummy& cards, table::HandRummy&) { cards.GetShuffleDeck().pop_back(); },
         "nowhere"},
        {"card twice",
         [](CardManagerRummy& cards, table::HandRummy&) {
             cards.GetShuffleDeck().push_back(cards.GetShuffleDeck().front());
         },
         "also in"},
        {"hand card without a group",
         [](CardManagerRummy&, table::HandRummy& bot) {
             for (CardsGroupRummy* g : bot.GroupList)
                 if (!g->CardsOfGroup.empty()) {
                     g->CardsOfGroup.erase(0);
                     return;
                 }
         },
         "groups"},
        {"extra card in a hand",
         [](CardManagerRummy& cards, table::HandRummy& bot) {
             Card* c = cards.DrawFromShuffledDeck();
             c->ParentListIndex = bot.PlayerIndex;
             bot.AddCardToList(c);
             bot.GroupList[0]->AddCardToList(c);
         },
         "holds 14 cards"},
    };
    for (const Breakage& b : breakages) {
        sim::SimOptions o = Small(3);
        o.Games = 1;
        o.RestoreEvery = 0;
        sim::Simulator simulator(o);
        bool done = false;
        simulator.AfterTurn = [&](int turn) {
            if (done || turn < 3) return;
            done = true;
            table::GameManagerRummy* game = table::GameManagerRummy::GetInstance();
            b.Break(game->Context().Cards, table::PlayersManagerRummy::GetInstance()->PlayersList[1]->Hand);
        };
        const sim::SimResult& r = simulator.Run();
        ASSERT_TRUE(done) << b.Name;
        ASSERT_FALSE(r.Violations.empty()) << b.Name;
        bool found = false;
        for (const std::string& v : r.Violations) found = found || v.find(b.Expect) != std::string::npos;
        EXPECT_TRUE(found) << b.Name << ":\n" << r.ToText();
    }
}

}  // namespace
