/*
 * Converts statistics and game modes to their names, and names back to statistics, using a
 * statistic's number as the index into one table.
 */
#include "progression/EPlayerStats.h"

#include <array>

namespace {

// The order must match the enum numbers. A missing entry would still compile and leave a null
// pointer at the end, which the string comparison in ParsePlayerStat can't take.
constexpr std::array<const char*, kPlayerStatsCount> kNames = {
    "xp",
    "level",
    "games_won",
    "games_played",
    "games_completed",
    "coins_won",
    "coins_max_won",
    "private_games_played",
    "private_games_won",
    "coins_lost",
    "best_time",
    "best_score",
    "best_moves",
    "game_lost",
    "last_position",
    "level_up",
    "broke",
    "consecutive_days",
    "consecutive_win",
    "share_game",
    "ad_watched",
    "cards_changed",
    "profile_updated",
    "new_location",
    "point_won",
    "point_lost",
};

}  // namespace

std::string PlayerStatName(EPlayerStats stat) {
    const int index = static_cast<int>(stat);
    if (index < 0 || index >= kPlayerStatsCount) return {};
    return kNames[static_cast<std::size_t>(index)];
}

std::optional<EPlayerStats> ParsePlayerStat(const std::string& name) {
    for (int i = 0; i < kPlayerStatsCount; ++i)
        if (name == kNames[static_cast<std::size_t>(i)]) return static_cast<EPlayerStats>(i);
    return std::nullopt;
}

std::string GameModeName(EGameMode mode) {
    return mode == EGameMode::indian ? "indian" : std::string();
}
