#pragma once

#include <array>

// Where an XP total sits among the levels. Computed, never stored.
struct LevelStats {
    int totalXp = 0;
    int xpInCurrentLevel = 0;
    int initialLevelXp = 0;
    int endLevelXp = 0;
    int xpToLevelUp = 0;
    int currentLevel = 0;
    float levelProgress = 0;

    static constexpr int kLevels = 100;
    static constexpr int kLastLevel = 99;

    // Cumulative XP to finish level n (entry n-1): 100 * n^2 * (n / 10 + 1).
    static const std::array<int, kLevels>& XpForLevel();

    // At or past the last threshold the player stays at level 99 with the bar full.
    static LevelStats GetLevelStats(int xp);
    static int GetRequiredXpForLevel(int level);
};
