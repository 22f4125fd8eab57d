#pragma once

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "progression/LevelStats.h"
#include "progression/ProfileFullData.h"

// Owns the profile record and its file; written after every change (once per save batch, when
// it closes), never at exit.
class PlayerInfoManager {
public:
    static constexpr const char* KEY_Saved_Player_Info = "Key_player_info_save";

    PlayerInfoManager();
    ~PlayerInfoManager();
    PlayerInfoManager(const PlayerInfoManager&) = delete;
    PlayerInfoManager& operator=(const PlayerInfoManager&) = delete;

    Event<const ProfileFullData&> OnPlayerInfoUpdated;

    void Init(bool triggerInformEvent);

    int GetStatValue(EPlayerStats stat, int modeIndex);
    int GetPlayerTotalStats(EPlayerStats stat);
    void IncreasePlayerStats(EPlayerStats stat, int increasingValue, int gameModeIndex);
    void SetPlayerStats(EPlayerStats stat, int value, int gameModeIndex);
    void SetPlayerAvatar(const std::string& name);
    void SetPlayerName(const std::string& playerName);
    std::string GetPlayerName();
    ProfileFullData& GetProfileData();
    void SetPlayerData(const ProfileFullData& newData);
    Career GetPlayerStatsOfAGameMode(EGameMode gameMode);
    void SavePlayerData();
    void LoadOrNewData();
    void RemoveAllEventListeners();

    const std::array<int, LevelStats::kLevels>& xp_for_level() const { return LevelStats::XpForLevel(); }

    // The file's text: the JSON library's compact form of the profile, byte for byte.
    static std::string ProfileText(const ProfileFullData& profile);

private:
    static ProfileFullData NewProfile();
    bool EnsureMode(int gameModeIndex);
    void SaveAndInform();
    void WriteFile();

    ProfileFullData _profileFullData;
    bool _initialized = false;
};
