#pragma once

#include <string>

#include "progression/EPlayerStats.h"

// One-line statistic increments for the table and the lobby; each also asks the achievements
// whether a goal was reached.
class UserDataManager {
public:
    static void IncrementGameCompleted();
    static void IncrementGameWin();
    static void IncrementGameStarted();
    static void IncrementGameLost();
    static void IncrementLastPosition();
    static void IncrementLevelUp();
    static void IncrementBroke();
    static void IncrementConsecutiveDays();
    static void IncrementConsecutiveWin();
    static void IncrementShareCount();
    static void IncrementAdWatched();
    static void IncrementCardChanged();
    static void IncrementProfileUpdated();
    static void IncrementNewLocation();
    static void IncrementPointsWon(int value);
    static void IncrementPointsLost(int value);
    // XP from rewards and results; XP goals are checked like every other statistic.
    static void IncrementXp(int value);

    static void CheckIfAchievementMetForPlayerStats(EPlayerStats stats, bool useGameMode,
                                                    const std::string& mode = "");

private:
    static void Increment(EPlayerStats stat, int amount);
};
