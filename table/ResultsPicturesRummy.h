#pragma once

// Pictures of the end of a game, painted by code: the trophy, the cracked-glass overlay, the
// points badge and the marked show area. Registering is idempotent.
namespace ResultsPicturesRummy {

inline constexpr const char* kTrophy = "Images/Results/trophy";
inline constexpr const char* kCracked = "Images/Results/cracked";
inline constexpr const char* kBadge = "Images/Results/badge";
inline constexpr const char* kShowArea = "Images/Results/showarea";

void RegisterAll();

}  // namespace ResultsPicturesRummy
