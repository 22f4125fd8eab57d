/*
 * Gives the rest of the program static access to one shared profile, without passing a manager
 * around. Methods that need the manager create it on demand, while MySprite and IsInitialized just
 * report the present state. Listeners subscribe to the static events, which exist before the
 * manager does.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "progression/PlayerInfoManager.h"

class Picture;

// The static door to the player's profile, statistics and level.
class Profile {
public:
    static inline Event<const ProfileFullData&> OnPlayerInfoUpdated;
    static inline Event<const Picture*> OnProfileImageUpdated;

    // The flag matters on the first call alone; later calls return without raising the event.
    static void Init(bool triggerInfoUpdateEvent = false);
    // A reference to the live record, valid as long as the manager exists.
    static ProfileFullData& GetProfileData();
    static void SetPlayerData(const ProfileFullData& newData);
    static void SetAvatar(const std::string& avatarName, const Picture* sprite);
    static std::string GetPlayerName();
    static void SetPlayerName(const std::string& playerName);
    static int GetPlayerStats(EPlayerStats stat, EGameMode gameMode = EGameMode::indian);
    static int GetPlayerTotalStats(EPlayerStats stat);
    static void SetPlayerStats(EPlayerStats stat, int value, EGameMode gameMode = EGameMode::indian);
    static void IncreasePlayerStats(EPlayerStats stat, int increasingValue,
                                    EGameMode gameMode = EGameMode::indian);
    static Career GetPlayerStatsOfAGameMode(EGameMode gameMode);
    static const std::array<int, LevelStats::kLevels>& GetXPForLevel();
    static void RemoveAllListeners();

    // Null until SetAvatar supplies a picture; the stored avatar name is not turned into one here.
    static const Picture* MySprite() { return _mySprite; }
    static bool IsInitialized() { return _initialized; }

    static void ResetForTests();

private:
    static PlayerInfoManager& Manager();

    static inline bool _initialized = false;
    static inline std::unique_ptr<PlayerInfoManager> _playerInfoManager;
    // Links the manager's update event to the static one.
    static inline Event<const ProfileFullData&>::Subscription _forward;
    static inline const Picture* _mySprite = nullptr;
};
