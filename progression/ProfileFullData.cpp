/*
 * Maps each statistic to its place in a Career, so that code elsewhere can read or change a figure
 * chosen at run time. Level is the exception: it is worked out from XP and has no field to point
 * to.
 */
#include "progression/ProfileFullData.h"

#include "progression/LevelStats.h"

// Recomputed on each call, so it cannot drift from xp after a change.
int Career::level() const {
    return LevelStats::GetLevelStats(xp).currentLevel;
}

// Reuses the other overload to keep a single mapping. Casting const away is sound because that
// overload writes nothing and the result is const again.
const int* Career::Field(EPlayerStats stat) const {
    return const_cast<Career*>(this)->Field(stat);
}

// The pointer refers into this career and is valid while the career stays where it is; growing the
// vector that holds it can invalidate it. The switch has no default, so a compiler that checks
// enum switches can report a statistic without a case.
int* Career::Field(EPlayerStats stat) {
    switch (stat) {
        case EPlayerStats::xp:
            return &xp;
        // Callers must test for null or handle level beforehand, as IncreasePlayerStats does.
        case EPlayerStats::level:
            return nullptr;
        case EPlayerStats::games_won:
            return &games_won;
        case EPlayerStats::games_played:
            return &games_played;
        case EPlayerStats::games_completed:
            return &games_completed;
        case EPlayerStats::coins_won:
            return &coins_won;
        case EPlayerStats::coins_max_won:
            return &coins_max_won;
        case EPlayerStats::private_games_played:
            return &private_games_played;
        case EPlayerStats::private_games_won:
            return &private_games_won;
        case EPlayerStats::coins_lost:
            return &coins_lost;
        case EPlayerStats::best_time:
            return &best_time;
        case EPlayerStats::best_score:
            return &best_score;
        case EPlayerStats::best_moves:
            return &best_moves;
        case EPlayerStats::game_lost:
            return &game_lost;
        case EPlayerStats::last_position:
            return &last_position;
        case EPlayerStats::level_up:
            return &level_up;
        case EPlayerStats::broke:
            return &broke;
        case EPlayerStats::consecutive_days:
            return &consecutive_days;
        case EPlayerStats::consecutive_win:
            return &consecutive_win;
        case EPlayerStats::share_game:
            return &share_game;
        case EPlayerStats::ad_watched:
            return &ad_watched;
        case EPlayerStats::cards_changed:
            return &cards_changed;
        case EPlayerStats::profile_updated:
            return &profile_updated;
        case EPlayerStats::new_location:
            return &new_location;
        case EPlayerStats::point_won:
            return &point_won;
        case EPlayerStats::point_lost:
            return &point_lost;
    }
    // Reached when a number outside the enumerators was cast to EPlayerStats.
    return nullptr;
}
