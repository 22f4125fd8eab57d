#pragma once

#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "progression/EPlayerStats.h"

// Who the player is. Only name and avatar are ever set; the rest travels along in the file.
struct PlayerProfileData {
    std::string id;
    std::string name;
    std::string avatar;
    std::string avatarFrame;
    std::string country;
    std::string language;
    std::string timezone;
};

// The statistics of one game mode. XP (and so the level) is kept equal across modes.
struct Career {
    int xp = 0;
    std::string mode;
    int games_won = 0;
    int games_played = 0;
    int games_completed = 0;
    int coins_lost = 0;
    int coins_won = 0;
    int coins_max_won = 0;
    int private_games_played = 0;
    int private_games_won = 0;
    int best_time = 0;
    int best_score = 0;
    int best_moves = 0;
    int point_won = 0;
    int point_lost = 0;
    int game_lost = 0;
    int last_position = 0;
    int level_up = 0;
    int broke = 0;
    int consecutive_days = 0;
    int consecutive_win = 0;
    int share_game = 0;
    int ad_watched = 0;
    int cards_changed = 0;
    int profile_updated = 0;
    int new_location = 0;

    // Computed from xp, never stored.
    int level() const;

    // The field behind a statistic; nullptr for level and numbers outside the list.
    int* Field(EPlayerStats stat);
    const int* Field(EPlayerStats stat) const;
};

JSON_RECORD(Career, xp, mode, games_won, games_played, games_completed, coins_lost, coins_won, coins_max_won,
            private_games_played, private_games_won, best_time, best_score, best_moves, point_won, point_lost,
            game_lost, last_position, level_up, broke, consecutive_days, consecutive_win, share_game,
            ad_watched, cards_changed, profile_updated, new_location)

// The whole stored profile: identity, then one Career per game mode in mode order.
struct ProfileFullData : PlayerProfileData {
    std::vector<Career> stats;
};

JSON_RECORD(ProfileFullData, id, name, avatar, avatarFrame, country, language, timezone, stats)
