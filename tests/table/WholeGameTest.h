#pragma once

// A whole game as a test body, instantiated with a few tables here and with more in the slow
// suite.

#include <cstdint>
#include <string>

#include "tests/table/TableFlowHelpers.h"

// Whole games from the deal to the end: the bots against a stand-in human that always draws from
// the deck and throws the drawn card. The cards stay in exactly one place throughout, a bot
// declares, the reveal reaches the human, who submits, and the record is gone.
struct WholeGameCase {
    int seats;
    bool indian;
    std::uint64_t seed;
};

class WholeGameTest : public TableFlowTest, public ::testing::WithParamInterface<WholeGameCase> {};

TEST_P(WholeGameTest, BotsPlayToAShowAndEveryCardStaysInOnePlace) {
    const WholeGameCase c = GetParam();
    Random::Shared().Seed(c.seed);
    table::RummySceneSettings::Indian = c.indian;
    DealTable(c.seats);
    const std::size_t perSeat = c.indian ? 13 : 10;
    int humanTurns = 0;
    for (int guard = 0; guard < 400 && !Flags().GameFinished; ++guard) {
        ASSERT_TRUE(RunUntil(
            [&] { return Flags().GameFinished || (Turns().CurrentTurn == 0 && Flags().IsPlayersTurn); }, 30));
        if (Flags().GameFinished) break;
        ASSERT_TRUE(Turns().CheckCardsInvariant()) << Log;
        for (int seat = 1; seat < c.seats; ++seat) EXPECT_EQ(Hand(seat).CardList.size(), perSeat);
        HumanDrawsFromDeck();
        HumanThrowsLast();
        ++humanTurns;
    }
    ASSERT_TRUE(Flags().GameFinished) << "no bot declared in " << humanTurns << " rounds";
    EXPECT_NE(Flags().WinnerIndex, 0);
    EXPECT_EQ(Log.find("card places"), std::string::npos) << Log;
    ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 10));
    Game().ArrangeAndSubmitHumanCards();
    EXPECT_TRUE(Game().HumanShowedCard);
    EXPECT_FALSE(Flags().IsGameActive);
    EXPECT_EQ(Hand(Flags().WinnerIndex).playerPoint, 0);
    // The winner's presentation settles the game: counted once, then the record goes.
    ASSERT_TRUE(RunUntil([&] { return Stored().empty(); }, 20));
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_completed), 1);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::point_lost), Hand(0).playerPoint);
}
