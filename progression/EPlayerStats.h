#pragma once

#include <optional>
#include <string>

// The statistics, by number. A value's name is also the identifier achievements unlock on.
enum class EPlayerStats {
    xp = 0,
    level = 1,
    games_won = 2,
    games_played = 3,
    games_completed = 4,
    coins_won = 5,
    coins_max_won = 6,
    private_games_played = 7,
    private_games_won = 8,
    coins_lost = 9,
    best_time = 10,
    best_score = 11,
    best_moves = 12,
    game_lost = 13,
    last_position = 14,
    level_up = 15,
    broke = 16,
    consecutive_days = 17,
    consecutive_win = 18,
    share_game = 19,
    ad_watched = 20,
    cards_changed = 21,
    profile_updated = 22,
    new_location = 23,
    point_won = 24,
    point_lost = 25,
};

inline constexpr int kPlayerStatsCount = 26;

// "games_won" for games_won; empty for a number outside the list.
std::string PlayerStatName(EPlayerStats stat);
std::optional<EPlayerStats> ParsePlayerStat(const std::string& name);

// Game modes; "indian" is the only one.
enum class EGameMode { indian = 0 };

inline constexpr int kGameModeCount = 1;

std::string GameModeName(EGameMode mode);
