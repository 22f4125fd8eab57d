/*
 * Forwards static calls to a single PlayerInfoManager, created on first use. Calls reach it
 * through Manager, which runs Init, and its update event is passed on to the static
 * OnPlayerInfoUpdated. Game modes are turned into career indexes on the way.
 */
#include "progression/Profile.h"

void Profile::Init(bool triggerInfoUpdateEvent) {
    if (_initialized) return;
    // Set before the manager loads, so a listener that calls back into Profile during the first
    // event does not start a second initialisation.
    _initialized = true;
    _playerInfoManager = std::make_unique<PlayerInfoManager>();
    // Subscribed before the manager's Init, otherwise the event requested by
    // triggerInfoUpdateEvent would miss the static listeners.
    _forward = _playerInfoManager->OnPlayerInfoUpdated.Subscribe(
        [](const ProfileFullData& data) { OnPlayerInfoUpdated.Invoke(data); });
    _playerInfoManager->Init(triggerInfoUpdateEvent);
}

PlayerInfoManager& Profile::Manager() {
    Init(false);
    return *_playerInfoManager;
}

ProfileFullData& Profile::GetProfileData() {
    return Manager().GetProfileData();
}
void Profile::SetPlayerData(const ProfileFullData& newData) {
    Manager().SetPlayerData(newData);
}

// Saves the name and remembers the picture before raising the event, so listeners that query
// Profile already see both.
void Profile::SetAvatar(const std::string& avatarName, const Picture* sprite) {
    Manager().SetPlayerAvatar(avatarName);
    _mySprite = sprite;
    OnProfileImageUpdated.Invoke(sprite);
}

std::string Profile::GetPlayerName() {
    return Manager().GetPlayerName();
}
void Profile::SetPlayerName(const std::string& playerName) {
    Manager().SetPlayerName(playerName);
}

int Profile::GetPlayerStats(EPlayerStats stat, EGameMode gameMode) {
    return Manager().GetStatValue(stat, static_cast<int>(gameMode));
}

int Profile::GetPlayerTotalStats(EPlayerStats stat) {
    return Manager().GetPlayerTotalStats(stat);
}

void Profile::SetPlayerStats(EPlayerStats stat, int value, EGameMode gameMode) {
    Manager().SetPlayerStats(stat, value, static_cast<int>(gameMode));
}

void Profile::IncreasePlayerStats(EPlayerStats stat, int increasingValue, EGameMode gameMode) {
    Manager().IncreasePlayerStats(stat, increasingValue, static_cast<int>(gameMode));
}

Career Profile::GetPlayerStatsOfAGameMode(EGameMode gameMode) {
    return Manager().GetPlayerStatsOfAGameMode(gameMode);
}

const std::array<int, LevelStats::kLevels>& Profile::GetXPForLevel() {
    return Manager().xp_for_level();
}

void Profile::RemoveAllListeners() {
    Init(false);
    OnPlayerInfoUpdated.Clear();
    OnProfileImageUpdated.Clear();
    _playerInfoManager->RemoveAllEventListeners();
}

// The subscription is released before the manager that owns its event. Destroying the manager also
// writes any change still waiting in a batch.
void Profile::ResetForTests() {
    _forward.Reset();
    _playerInfoManager.reset();
    _initialized = false;
    _mySprite = nullptr;
    OnPlayerInfoUpdated.Clear();
    OnProfileImageUpdated.Clear();
}
