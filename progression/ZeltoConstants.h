#pragma once

#include <string>

// Why a scene is being changed; only some reasons may bring an interstitial on the way.
enum class GameActionsEnum {
    none = 0,
    login = 1,
    start = 2,
    end_game = 3,
    exit_game = 4,
    restart = 5,
    continue_saved_game = 6
};

const char* GameActionName(GameActionsEnum action);

// The build's version number, compared with the update rules that arrive remotely.
struct Config {
    static constexpr int currentversion = 20240118;
    static inline std::string AppApiVersion = "0.1.0";
};

// Process-wide values shared by the lobby, the table and the services; they survive scene changes.
struct ZeltoConstants {
    // Coins per point of the chosen table; 0 is the practice table.
    static inline int GameRate = 0;
    static inline bool ShowAdsOnTransition = false;
    static inline std::string AdNetworkToShowInTransition;
    static inline std::string LastScene;
    static inline std::string CurrentScene;
    static inline bool UpdateAsked = false;

    struct SceneNames {
        static inline std::string SceneToLoad;
        static constexpr const char* SplashScene = "Splash";
        static constexpr const char* MainScene = "Main_Menu";
        static constexpr const char* TransitionScene = "Scene_Transition";
        static constexpr const char* GameScene = "Rummy";
    };

    struct Key {
        static constexpr const char* KEY_APP_UPDATE_DATA_REMOTE = "app_update";
        static constexpr const char* KEY_ADRULE_DATA_REMOTE = "app_adrule";
        static constexpr const char* KEY_GAME_RATE_DATA_REMOTE = "game_rate_data";
        static constexpr const char* KEY_NOTIFICATION_DATA_REMOTE = "notification_data";
        static constexpr const char* KEY_ACHIEVEMENTS_DATA_REMOTE = "achievements";
        static constexpr const char* KEY_GAME_SAVED_DATA = "key_game_saved_data";
        static constexpr const char* KEY_REWARD_ADS_VIEW_COUNT = "key_reward_ad_view_count";
        static constexpr const char* KEY_BACK_CARD_NUM = "CardBackNum";
        static constexpr const char* KEY_FRONT_CARD_NUM = "CardFrontNum";
        static constexpr const char* KEY_Notification_First_Run = "key_notification_first_run";
        static constexpr const char* KEY_Notification_Sub_Status = "notification_subscription";
    };

    // Web addresses are settings of whoever ships the game; empty turns the link off.
    struct Url {
        static inline std::string PrivacyPolicy;
        static inline std::string TermsOfUse;
        static inline std::string CompanySite;
        static inline std::string About;
        static inline std::string Feedback;
    };

    struct Names {
        // "coin" for exactly one, "coin_small_heap" below 50, "coin_multiple" otherwise.
        static std::string GetCoinName(int coinRequired);
    };

    // Back to a fresh process's values (tests).
    static void ResetForTests();
};
