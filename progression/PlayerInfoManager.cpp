/*
 * Loads the player's profile on first use, answers questions about its statistics and writes it
 * back as JSON after changes. Getters and setters call Init(false) first, so callers need no
 * separate start-up step. Setters change _profileFullData, request a write from SaveBatch and,
 * except for the avatar, raise OnPlayerInfoUpdated. When the batch closes, WriteFile turns the
 * record into text with ProfileText and hands it to FileCRUD. Careers are addressed by position,
 * which is the game mode's number, so the order of stats must be kept.
 */
#include "progression/PlayerInfoManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/SaveBatch.h"
#include "progression/FileCRUD.h"
#include "rules/Random.h"

namespace {
constexpr const char* kLoadFailed = "Failed to load player's saved data: ";
constexpr const char* kStatNotFound = "The stats to update not found.";
// The key brings its own punctuation and quotes. Sixteen characters hold the longest int,
// -2147483648 with eleven, so to_chars cannot run out of room.
void Put(std::string& out, std::string_view key, int value) {
    out.append(key);
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Adds quotes but escapes nothing, so the value must have passed IsPlainJsonText.
void Put(std::string& out, std::string_view key, const std::string& value) {
    out.append(key);
    out.push_back('"');
    out.append(value);
    out.push_back('"');
}

}  // namespace

// One string that IsPlainJsonText rejects sends the whole profile through ToJsonText instead. The
// keys written by hand must stay in the order of the JSON_RECORD lists for Career and
// ProfileFullData. A field added there has to be added here too, or the two paths would produce
// different files.
std::string PlayerInfoManager::ProfileText(const ProfileFullData& p) {
    bool plain = IsPlainJsonText(p.id) && IsPlainJsonText(p.name) && IsPlainJsonText(p.avatar) &&
                 IsPlainJsonText(p.avatarFrame) && IsPlainJsonText(p.country) &&
                 IsPlainJsonText(p.language) && IsPlainJsonText(p.timezone);
    for (const Career& c : p.stats) plain = plain && IsPlainJsonText(c.mode);
    if (!plain) return ToJsonText(p);
    // Written straight from the record: the library's tree of ordered maps cost ten times more,
    // twice a game.
    std::string out;
    // An estimate that avoids regrowing the string: three careers reserve 1840 characters. Longer
    // text still fits, at the cost of a reallocation.
    out.reserve(160 + 560 * p.stats.size());
    Put(out, "{\"id\":", p.id);
    Put(out, ",\"name\":", p.name);
    Put(out, ",\"avatar\":", p.avatar);
    Put(out, ",\"avatarFrame\":", p.avatarFrame);
    Put(out, ",\"country\":", p.country);
    Put(out, ",\"language\":", p.language);
    Put(out, ",\"timezone\":", p.timezone);
    out.append(",\"stats\":[");
    for (std::size_t i = 0; i < p.stats.size(); ++i) {
        const Career& c = p.stats[i];
        if (i) out.push_back(',');
        Put(out, "{\"xp\":", c.xp);
        Put(out, ",\"mode\":", c.mode);
        Put(out, ",\"games_won\":", c.games_won);
        Put(out, ",\"games_played\":", c.games_played);
        Put(out, ",\"games_completed\":", c.games_completed);
        Put(out, ",\"coins_lost\":", c.coins_lost);
        Put(out, ",\"coins_won\":", c.coins_won);
        Put(out, ",\"coins_max_won\":", c.coins_max_won);
        Put(out, ",\"private_games_played\":", c.private_games_played);
        Put(out, ",\"private_games_won\":", c.private_games_won);
        Put(out, ",\"best_time\":", c.best_time);
        Put(out, ",\"best_score\":", c.best_score);
        Put(out, ",\"best_moves\":", c.best_moves);
        Put(out, ",\"point_won\":", c.point_won);
        Put(out, ",\"point_lost\":", c.point_lost);
        Put(out, ",\"game_lost\":", c.game_lost);
        Put(out, ",\"last_position\":", c.last_position);
        Put(out, ",\"level_up\":", c.level_up);
        Put(out, ",\"broke\":", c.broke);
        Put(out, ",\"consecutive_days\":", c.consecutive_days);
        Put(out, ",\"consecutive_win\":", c.consecutive_win);
        Put(out, ",\"share_game\":", c.share_game);
        Put(out, ",\"ad_watched\":", c.ad_watched);
        Put(out, ",\"cards_changed\":", c.cards_changed);
        Put(out, ",\"profile_updated\":", c.profile_updated);
        Put(out, ",\"new_location\":", c.new_location);
        out.push_back('}');
    }
    out.append("]}");
    return out;
}

PlayerInfoManager::PlayerInfoManager() = default;

// The queued write captures this, so it has to run while the profile still exists.
PlayerInfoManager::~PlayerInfoManager() {
    SaveBatch::WriteNow(this);  // a change still waiting for its batch's close
}

// Loading happens once, but each call with true raises the event again, which lets a late listener
// ask for the current state.
void PlayerInfoManager::Init(bool triggerInformEvent) {
    if (!_initialized) {
        _initialized = true;
        LoadOrNewData();
    }
    if (triggerInformEvent) OnPlayerInfoUpdated.Invoke(_profileFullData);
}

// Adds one career per mode in enum order, so that a mode's number is also its index in stats.
ProfileFullData PlayerInfoManager::NewProfile() {
    ProfileFullData profile;
    for (int mode = 0; mode < kGameModeCount; ++mode) {
        Career career;
        career.mode = GameModeName(static_cast<EGameMode>(mode));
        profile.stats.push_back(career);
    }
    profile.name = "Guest" + std::to_string(Random::Shared().Range(0, 10000));
    return profile;
}

// A new guest is not written here. The file appears with the first save, so until then another
// launch draws another guest name.
void PlayerInfoManager::LoadOrNewData() {
    // An unreadable file is logged and kept aside as .bad; the player starts as a new guest.
    if (auto loaded = FileCRUD::LoadObject<ProfileFullData>(KEY_Saved_Player_Info, kLoadFailed)) {
        _profileFullData = std::move(*loaded);
        return;
    }
    _profileFullData = NewProfile();
}

// Grows stats until the index exists: with two careers, index 4 appends three default ones. A
// negative index is refused. Take references into stats after this call, since growing the vector
// can move its records.
bool PlayerInfoManager::EnsureMode(int gameModeIndex) {
    if (gameModeIndex < 0) return false;
    auto& stats = _profileFullData.stats;
    while (static_cast<int>(stats.size()) <= gameModeIndex) stats.emplace_back();
    return true;
}

// Inside a batch, listeners hear of each change immediately although the file is written later, so
// they must not expect the file to be current.
void PlayerInfoManager::SaveAndInform() {
    SavePlayerData();
    OnPlayerInfoUpdated.Invoke(_profileFullData);
}

// Reading never adds careers: an index outside the list gives 0, as does a statistic without a
// field. Level has no field and is computed first.
int PlayerInfoManager::GetStatValue(EPlayerStats stat, int modeIndex) {
    Init(false);
    const auto& stats = _profileFullData.stats;
    if (modeIndex < 0 || modeIndex >= static_cast<int>(stats.size())) return 0;
    const Career& career = stats[static_cast<std::size_t>(modeIndex)];
    if (stat == EPlayerStats::level) return career.level();
    const int* field = career.Field(stat);
    return field ? *field : 0;
}

// XP and level come from the first career, because the modes carry the same XP and a sum would
// count it several times. Other statistics are added across modes in 64 bits and limited to the
// int range: two careers with 2,000,000,000 each give 2,147,483,647.
int PlayerInfoManager::GetPlayerTotalStats(EPlayerStats stat) {
    Init(false);
    const auto& stats = _profileFullData.stats;
    if (stats.empty()) return 0;
    if (stat == EPlayerStats::xp) return stats.front().xp;
    if (stat == EPlayerStats::level) return stats.front().level();
    long long total = 0;
    for (const Career& career : stats)
        if (const int* field = career.Field(stat)) total += *field;
    return static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX));
}

// Numbers outside the list are turned away before the switch, because its default branch
// dereferences what Field returns. Level, for which Field gives nullptr, has its own case.
void PlayerInfoManager::IncreasePlayerStats(EPlayerStats stat, int increasingValue, int gameModeIndex) {
    Init(false);
    if (!EnsureMode(gameModeIndex)) return;
    const int number = static_cast<int>(stat);
    if (number < 0 || number >= kPlayerStatsCount) {
        EngineLog::Warning(kStatNotFound);
        return;
    }
    Career& career = _profileFullData.stats[static_cast<std::size_t>(gameModeIndex)];
    switch (stat) {
        case EPlayerStats::xp:
            // XP belongs to the player, not to a mode, so each career gets the same increase
            // whatever index was passed.
            for (Career& each : _profileFullData.stats) each.xp += increasingValue;
            break;
        // Level follows from XP, so there is nothing to add, yet the save and the event below
        // still happen.
        case EPlayerStats::level:
            break;
        case EPlayerStats::coins_won:
            career.coins_won += increasingValue;
            // Tracks the highest total coins_won has reached, not the largest single win: 500 plus
            // 200 makes both 700 if the maximum was lower.
            career.coins_max_won = std::max(career.coins_max_won, career.coins_won);
            break;
        default:
            *career.Field(stat) += increasingValue;
            break;
    }
    SaveAndInform();
}

// Accepts statistics numbered up to best_moves; later ones are logged and left unchanged. The
// check precedes EnsureMode, so a refused statistic adds no careers.
void PlayerInfoManager::SetPlayerStats(EPlayerStats stat, int value, int gameModeIndex) {
    Init(false);
    const int number = static_cast<int>(stat);
    if (number < 0 || number > static_cast<int>(EPlayerStats::best_moves)) {
        EngineLog::Warning(kStatNotFound);
        return;
    }
    if (!EnsureMode(gameModeIndex)) return;
    Career& career = _profileFullData.stats[static_cast<std::size_t>(gameModeIndex)];
    switch (stat) {
        case EPlayerStats::xp:
            for (Career& each : _profileFullData.stats) each.xp = value;
            break;
        case EPlayerStats::level:
            break;
        // Lowering the total keeps the record: after 700, setting 300 leaves coins_max_won at 700.
        case EPlayerStats::coins_won:
            career.coins_won = value;
            career.coins_max_won = std::max(career.coins_max_won, value);
            break;
        // With 90 stored, 120 is ignored and 75 replaces it, while 0 clears the record so that the
        // next value is taken whatever its size. Best score below follows the same scheme with the
        // comparison reversed.
        case EPlayerStats::best_time:
        case EPlayerStats::best_moves: {  // smaller is better, 0 = none yet
            int& stored = *career.Field(stat);
            if (value == 0 || stored == 0 || value < stored) stored = value;
            break;
        }
        case EPlayerStats::best_score:  // larger is better
            if (value == 0 || career.best_score == 0 || value > career.best_score) career.best_score = value;
            break;
        default:
            *career.Field(stat) = value;
            break;
    }
    SaveAndInform();
}

// Raises no profile event; Profile::SetAvatar announces the new picture through its own event.
void PlayerInfoManager::SetPlayerAvatar(const std::string& name) {
    Init(false);
    _profileFullData.avatar = name;
    SavePlayerData();
}

// An unchanged name skips the save, but listeners are still told, so a view can refresh itself.
void PlayerInfoManager::SetPlayerName(const std::string& playerName) {
    Init(false);
    if (_profileFullData.name != playerName) {
        _profileFullData.name = playerName;
        SavePlayerData();
    }
    OnPlayerInfoUpdated.Invoke(_profileFullData);
}

std::string PlayerInfoManager::GetPlayerName() {
    Init(false);
    return _profileFullData.name;
}

// Hands out the live record. Changes made through the reference are neither saved nor announced
// until the caller asks for it, for example with SavePlayerData.
ProfileFullData& PlayerInfoManager::GetProfileData() {
    Init(false);
    return _profileFullData;
}

// Replaces the whole record, careers included. They should be in mode order and agree on XP, since
// other methods rely on both.
void PlayerInfoManager::SetPlayerData(const ProfileFullData& newData) {
    Init(false);
    _profileFullData = newData;
    SaveAndInform();
}

// Searches by the stored mode name rather than by position and returns a copy, so changing the
// result does not touch the profile. A mode that is not found gives a career of zeros with an
// empty name.
Career PlayerInfoManager::GetPlayerStatsOfAGameMode(EGameMode gameMode) {
    Init(false);
    const std::string name = GameModeName(gameMode);
    for (const Career& career : _profileFullData.stats)
        if (career.mode == name) return career;
    return Career{};
}

// The lambda reads the profile when it runs, not when it is queued, so the single write contains
// the batch's last state.
void PlayerInfoManager::SavePlayerData() {
    // The end of a game changes several figures in one batch: the file is written once, at its close.
    SaveBatch::WriteAtClose(this, [this] { WriteFile(); });
}

void PlayerInfoManager::WriteFile() {
    const std::string json = ProfileText(_profileFullData);
    if (json.empty()) {
        EngineLog::Warning("The player information is null or empty. So saving failed.");
        return;
    }
    // The callback captures nothing, so it does not depend on this manager still existing when the
    // result arrives.
    FileCRUD::SaveToFile(json, KEY_Saved_Player_Info, [](bool saved) {
        if (!saved) EngineLog::Error(std::string(kLoadFailed) + "the file could not be written");
    });
}

void PlayerInfoManager::RemoveAllEventListeners() {
    OnPlayerInfoUpdated.Clear();
}
