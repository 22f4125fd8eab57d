/*
 * Turns a total of experience points into a level and the progress within it, using a table
 * computed at compile time. Each entry is the total at which its level ends, so the previous entry
 * is where the level begins.
 */
#include "progression/LevelStats.h"

#include <algorithm>

namespace {

constexpr std::array<int, LevelStats::kLevels> MakeTable() {
    std::array<int, LevelStats::kLevels> table{};
    for (int n = 1; n <= LevelStats::kLevels; ++n)
        table[static_cast<std::size_t>(n - 1)] = 100 * n * n * (n / 10 + 1);
    // n / 10 is integer division, so the factor steps up every ten levels: level 9 gives 8100,
    // level 10 gives 20000. An entry too large for int would fail to compile.
    return table;
}

constexpr std::array<int, LevelStats::kLevels> kXpForLevel = MakeTable();

// Takes a level counted from 1, so 0 must not be passed.
int Entry(int n) {
    return kXpForLevel[static_cast<std::size_t>(n - 1)];
}

}  // namespace

const std::array<int, LevelStats::kLevels>& LevelStats::XpForLevel() {
    return kXpForLevel;
}

LevelStats LevelStats::GetLevelStats(int xp) {
    LevelStats stats;
    stats.totalXp = xp;
    int level = 0;
    for (int i = 1; i <= kLastLevel; ++i) {
        // Reaching an entry moves on to the next level: 99 is level 1, 100 is level 2. With 250,
        // level 2 spans 100 to 400, so 150 of 300 gives progress 0.5.
        if (xp < Entry(i)) {
            level = i;
            break;
        }
    }
    const bool beyondTable = level == 0;
    if (beyondTable) level = kLastLevel;
    stats.currentLevel = level;
    stats.initialLevelXp = level == 1 ? 0 : Entry(level - 1);
    stats.endLevelXp = Entry(level);
    stats.xpToLevelUp = stats.endLevelXp - stats.initialLevelXp;
    // Past the last entry the bar stays full at 1, while totalXp keeps the real total.
    stats.xpInCurrentLevel = beyondTable ? stats.xpToLevelUp : xp - stats.initialLevelXp;
    stats.levelProgress = static_cast<float>(stats.xpInCurrentLevel) / static_cast<float>(stats.xpToLevelUp);
    return stats;
}

int LevelStats::GetRequiredXpForLevel(int level) {
    // Out-of-range levels use the nearest end, so 0 gives 100 like level 1.
    return Entry(std::clamp(level, 1, kLastLevel));
}
