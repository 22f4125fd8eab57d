#pragma once

#include "rules/ConstantRummy.h"

// The game flags of one table that the rules read and write. One value per table; a new game
// starts from a fresh one.
struct GameFlagsRummy {
    bool GameStarted = false;
    bool CardDrawn = false;
    bool ThrowingTurn = false;
    bool IsPlayersTurn = false;
    bool IsGameActive = false;
    bool GameFinished = false;
    int WinnerIndex = 0;
    int JokerCardNum = 0;  // the wild rank, a `CardNum`; 15 when only printed jokers are wild
    GameVariantRummy CountryGameType = GameVariantRummy::Indian;
    int NumberOfPlayers = 2;  // seats at the table
    bool NewRoundStarting = false;

    // `ParentListIndex` values of the piles (seats use 0..N-1).
    int DrawPileIndex() const { return NumberOfPlayers + 1; }
    int ThrownPileIndex() const { return NumberOfPlayers + 2; }
    int IndicatorIndex() const { return NumberOfPlayers + 3; }
};
