#pragma once

#include "engine/storage/Json.h"

// Which modules of the progression layer start with the game.
struct ZeltoPluginOfflineConfig {
    bool Currency = true;
    bool Achivement = true;
    bool Rewards = true;  // read by nothing; kept for the settings' shape
    bool Avatars = true;
    bool Inventory = true;
    bool RemoteContent = true;
};

JSON_RECORD(ZeltoPluginOfflineConfig, Currency, Achivement, Rewards, Avatars, Inventory, RemoteContent)
