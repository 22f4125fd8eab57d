// The soak: 2,000 seeded games through the table over every seat count of both variants (one
// pack, no printed jokers and a practice table among them), with no check failing.
// RUMMY_SOAK_GAMES sets another total; the sanitizer build plays fewer games.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/rummy-sim/Simulator.h"

namespace {

struct Table {
    int Seats;
    bool Nepali;
};

constexpr Table kTables[] = {{2, false}, {3, false}, {4, false}, {5, false}, {2, true}, {3, true}, {4, true}};
constexpr int kTableCount = static_cast<int>(sizeof(kTables) / sizeof(kTables[0]));

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultGames = 140;  // ten times slower there
#else
constexpr int kDefaultGames = 2000;
#endif

int TotalGames() {
    if (const char* env = std::getenv("RUMMY_SOAK_GAMES")) {
        const int n = std::atoi(env);
        if (n > 0) return n;
    }
    return kDefaultGames;
}

class SimSoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SimSoakTest, NoCheckFails) {
    const int t = GetParam();
    const int total = TotalGames();
    sim::SimOptions o;
    o.Seats = kTables[t].Seats;
    o.Nepali = kTables[t].Nepali;
    o.Games = total / kTableCount + (t < total % kTableCount ? 1 : 0);
    o.Seed = 100000 * static_cast<std::uint64_t>(t + 1);
    o.Packs = o.Seats == 2 && t % 2 == 0 ? 1 : 2;  // one pack at one of the two-seat tables
    o.Jokers = o.Seats != 3;                     // and no printed jokers at three seats
    o.Rate = t == 3 ? 0 : 10;                    // a practice table at five seats
    // Every other table at the player's top speed, where a frame is short enough for the
    // automatic player to act between the table's own waits; the others jump through them.
    o.Speed = t % 2 == 1 ? 3 : 1000;
    sim::Simulator simulator(o);
    const sim::SimResult& r = simulator.Run();
    EXPECT_TRUE(r.Violations.empty()) << r.ToText();
    EXPECT_EQ(r.Games, o.Games);
    // Nearly every game ends well before the turn limit.
    EXPECT_LE(r.Unfinished * 20, r.Games) << r.ToText();
    std::cout << r.ToJson().dump() << "\n";
}

// The table reloaded from its saved game after every turn, so that whatever moment a record is
// written at gets continued: the games still end, as often as without the reloads. (Continued
// from the record of a bot's winning draw, the bot threw instead of showing, and at two seats
// the bots won no game: a quarter of the games reached the turn limit.)
TEST(SimSoakReloadTest, GamesReloadedAfterEveryTurnStillEnd) {
    for (const Table& t : {Table{2, false}, Table{3, false}, Table{2, true}}) {
        sim::SimOptions o;
        o.Seats = t.Seats;
        o.Nepali = t.Nepali;
        o.Games = std::max(1, TotalGames() / 7);
        o.Seed = 600000 + static_cast<std::uint64_t>(t.Seats) * 1000 + (t.Nepali ? 500 : 0);
        o.RestoreEvery = 1;
        sim::Simulator simulator(o);
        const sim::SimResult& r = simulator.Run();
        EXPECT_TRUE(r.Violations.empty()) << r.ToText();
        EXPECT_LE(r.Unfinished * 20, r.Games) << r.ToText();
        int botWins = 0;
        for (std::size_t seat = 1; seat < r.WinsPerSeat.size(); ++seat) botWins += r.WinsPerSeat[seat];
        EXPECT_GT(botWins, r.Finished / 2) << r.ToText();
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, SimSoakTest, ::testing::Range(0, kTableCount), [](const auto& info) {
    const Table& t = kTables[info.param];
    return std::string(t.Nepali ? "Nepali" : "Indian") + std::to_string(t.Seats) + "Seats";
});

}  // namespace
