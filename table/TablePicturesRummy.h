#pragma once

#include <string>

// Plain shapes the table draws in the world besides the card art: a white square and a white
// disc (tinted by their renderers), the marked place of a pile, a tick, and the bots' faces.
// Registering is idempotent and leaves pictures someone else registered under a path alone.
namespace TablePicturesRummy {

inline constexpr const char* kWhite = "Images/Table/white";
inline constexpr const char* kDisc = "Images/Table/disc";
inline constexpr const char* kPileSlot = "Images/Table/pileslot";
inline constexpr const char* kTick = "Images/Table/tick";

void RegisterAll();

// "Images/BotFaces/bot_<n>" for n = 1..16 (the roster's face names), painted as simple busts.
std::string BotFacePath(int n);

}  // namespace TablePicturesRummy
