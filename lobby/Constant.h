#pragma once

#include <string>

#include "engine/render/Platform.h"
#include "progression/ZeltoConstants.h"

// Preference keys and run-wide flags the game reads across scenes.
struct Constant {
    static constexpr const char* KEY_FRONT_CARD_NUM = ZeltoConstants::Key::KEY_FRONT_CARD_NUM;
    static constexpr const char* KEY_BACK_CARD_NUM = ZeltoConstants::Key::KEY_BACK_CARD_NUM;
    static constexpr const char* NumberOfPlayers = "playerNUmber";
    static constexpr const char* GameSpeedValue = "gamespeedval";
    static constexpr const char* RatePanelShownCount = "ratePanelShownCount";
    // The previous version's keys, read once by the data transfer at start-up.
    static constexpr const char* KEY_PLAYER_NAME = "playername";
    static constexpr const char* PlayerfaceID = "playefacenum";
    static constexpr const char* KEY_RUMMY_PLAYED = "rummyplayed";
    static constexpr const char* KEY_RUMMY_WON = "rummywon";

    // Set once the player has rated this version.
    static std::string KEY_ONCE_RATED() { return "onceratedv" + Platform::Version(); }

    static inline bool OnceRateAskedInThisSession = false;
    static inline bool IsInternetAvailable = false;
    static inline bool GameTypeIsOffline = false;
    static inline bool IsTutorial = false;
    static inline std::string LastScene = "main";

    static int CardFrontSelectedInt();
    static int CardBackSelectedInt();
};

// The short number format and coin sums of the results board.
struct Util {
    static std::string FormatNumberToMillion(long long num);
    static int GetCoinPerPoint(int totalPoints);
};
