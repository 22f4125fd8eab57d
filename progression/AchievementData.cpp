/*
 * Tests an achievement's goal on a copy of its condition, so a value that misses the goal or the
 * game mode leaves the stored record unchanged.
 */
#include "progression/AchievementData.h"

bool AchievementData::CheckIfCanClaim(const std::string& value, const std::string& gameMode) {
    if (!HasCondition()) return false;
    UnlockCondition trial = unlockCondition;
    if (!trial.Reached(value, false)) return false;
    if (!unlockCondition.gameMode.empty() && gameMode != unlockCondition.gameMode) return false;
    unlockCondition = trial;
    locked = false;
    return true;
}

void AchievementData::Reset() {
    unlockCondition.valueObtained.clear();
    locked = true;
    claimed = false;
}
