/*
 * Turns game events into statistic changes and lets the achievements react to them. The named
 * increments pass one statistic and an amount to a shared step, which writes to the profile first
 * and then has the new value compared with the goals. No state is held here: the numbers live in
 * Profile and the goals are judged by Achievements.
 */
#include "progression/UserDataManager.h"

#include "engine/core/Log.h"
#include "progression/Achievements.h"
#include "progression/Profile.h"

// The write must come first, because the check reads the value back from Profile; in the other
// order a goal would be noticed one increment late. The amount is booked under the indian mode.
void UserDataManager::Increment(EPlayerStats stat, int amount) {
    Profile::IncreasePlayerStats(stat, amount, EGameMode::indian);
    CheckIfAchievementMetForPlayerStats(stat, false);
}

void UserDataManager::IncrementGameCompleted() {
    Increment(EPlayerStats::games_completed, 1);
}
void UserDataManager::IncrementGameWin() {
    Increment(EPlayerStats::games_won, 1);
}
void UserDataManager::IncrementGameStarted() {
    Increment(EPlayerStats::games_played, 1);
}
void UserDataManager::IncrementGameLost() {
    Increment(EPlayerStats::game_lost, 1);
}
void UserDataManager::IncrementLastPosition() {
    Increment(EPlayerStats::last_position, 1);
}
void UserDataManager::IncrementLevelUp() {
    Increment(EPlayerStats::level_up, 1);
}
void UserDataManager::IncrementBroke() {
    Increment(EPlayerStats::broke, 1);
}
void UserDataManager::IncrementConsecutiveDays() {
    Increment(EPlayerStats::consecutive_days, 1);
}
void UserDataManager::IncrementConsecutiveWin() {
    Increment(EPlayerStats::consecutive_win, 1);
}
void UserDataManager::IncrementShareCount() {
    Increment(EPlayerStats::share_game, 1);
}
void UserDataManager::IncrementAdWatched() {
    Increment(EPlayerStats::ad_watched, 1);
}
void UserDataManager::IncrementCardChanged() {
    Increment(EPlayerStats::cards_changed, 1);
}
void UserDataManager::IncrementProfileUpdated() {
    Increment(EPlayerStats::profile_updated, 1);
}
void UserDataManager::IncrementNewLocation() {
    Increment(EPlayerStats::new_location, 1);
}
void UserDataManager::IncrementPointsWon(int value) {
    Increment(EPlayerStats::point_won, value);
}
void UserDataManager::IncrementPointsLost(int value) {
    Increment(EPlayerStats::point_lost, value);
}
void UserDataManager::IncrementXp(int value) {
    Increment(EPlayerStats::xp, value);
}

void UserDataManager::CheckIfAchievementMetForPlayerStats(EPlayerStats stats, bool useGameMode,
                                                          const std::string& mode) {
    int value = 0;
    if (useGameMode) {
        EngineLog::Info("using game mode");
        value = Profile::GetPlayerStats(stats, EGameMode::indian);
    } else {
        value = Profile::GetPlayerTotalStats(stats);
    }
    // Goals keep their targets as text, so the number goes over as decimal text, 10 as "10", under
    // the statistic's name. The mode is passed on unchanged, and is empty when called from
    // Increment.
    Achievements::CheckIfAchievementMet(PlayerStatName(stats), std::to_string(value), mode);
}
