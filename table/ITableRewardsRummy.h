#pragma once

#include <functional>

#include "engine/core/Math.h"

class Transform;

namespace table {

// The coin flights and the win celebration the results ask for. They live in the lobby layer,
// which sits beside the table, so the program wires them in; without them the table settles the
// coins all the same and only the flights and the celebration are missing.
class ITableRewardsRummy {
public:
    virtual ~ITableRewardsRummy() = default;

    // Coins fly from a world point of the table to `destination` (nullptr: the coin counter).
    // Only an animation: the balance is changed by the caller.
    virtual void MoveCoinToDestination(int /*value*/, Vector3 /*worldStart*/, Transform* /*destination*/) {}
    virtual void ShowWinAnimation(bool /*show*/) {}
    virtual void ShowOnlyNewButton(bool /*showOnlyNewButton*/) {}
    // The results' New Game: maybe a rating request first; `continueGame` starts the game.
    virtual void RateOrContinueGame(std::function<void()> continueGame) {
        if (continueGame) continueGame();
    }

    static ITableRewardsRummy& Current();
    static void SetCurrent(ITableRewardsRummy* rewards);
    static void ClearCurrent(const ITableRewardsRummy* rewards);
};

}  // namespace table
