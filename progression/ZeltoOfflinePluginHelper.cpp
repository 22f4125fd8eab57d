/*
 * Keeps the menu in step with the profile, the avatars and the remote settings, and hands the
 * starting coins over as a gift. Start subscribes to the three sources and sets a delayed profile
 * check; OnDestroy undoes all of it. Remote texts become the update requirement and the table
 * rates, while profile events lead to RefreshPlayerData, which first moves old data over and then
 * settles the avatar. The gift's progress is kept in two preference keys, so it outlasts both the
 * menu and the run.
 */
#include "progression/ZeltoOfflinePluginHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "progression/Avatars.h"
#include "progression/CrashReport.h"
#include "progression/Currency.h"
#include "progression/Profile.h"
#include "progression/RemoteSettingsRelay.h"
#include "progression/ZeltoConstants.h"

namespace {
// A weak reference, so the entry does not own the component. It sits in a function-local static,
// which is built on first use and so does not depend on the order of static initialization.
WeakRef<ZeltoOfflinePluginHelper>& CurrentHelper() {
    static WeakRef<ZeltoOfflinePluginHelper> helper;
    return helper;
}
// The previous version's keys are looked at once per run, however often the menu is entered.
bool& OldDataChecked() {
    static bool checked = false;
    return checked;
}
}  // namespace

ZeltoOfflinePluginHelper* ZeltoOfflinePluginHelper::Instance() {
    return CurrentHelper().Get();
}

void ZeltoOfflinePluginHelper::ResetForTests() {
    OldDataChecked() = false;
    CurrentHelper().Reset();
    OnFirstCoinCollected.Clear();
    ShowCollectPanel = nullptr;
}

void ZeltoOfflinePluginHelper::Start() {
    CurrentHelper() = WeakRef<ZeltoOfflinePluginHelper>(this);
    // The three subscriptions can capture a bare this because OnDestroy resets them before the
    // object goes.
    _remoteSubscription = RemoteSettingsRelay::OnRemoteDataObtained().Subscribe(
        [this](const std::string& key, const std::string& data) { OnRemoteDataObtained(key, data); });
    // A value that arrived before the subscription above raises no further event, so both keys are
    // also asked for directly and go through the same handler.
    for (const char* key :
         {ZeltoConstants::Key::KEY_APP_UPDATE_DATA_REMOTE, ZeltoConstants::Key::KEY_GAME_RATE_DATA_REMOTE})
        if (auto value = RemoteSettingsRelay::Request(key)) OnRemoteDataObtained(key, *value);
    _profileSubscription = Profile::OnPlayerInfoUpdated.Subscribe(
        [this](const ProfileFullData& profile) { RefreshPlayerData(profile); });
    _avatarSubscription =
        Avatars::OnAvatarSelected.Subscribe([this](const AvatarData& avatar) { AvatarSelected(avatar); });
    // The delayed check goes through a weak reference and does nothing if the helper is gone when
    // the time is up.
    WeakRef<ZeltoOfflinePluginHelper> self(this);
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->Routines().StartTimeout(Key_delay_info_check, kPlayerInfoCheckDelay, true, [self] {
            if (ZeltoOfflinePluginHelper* helper = self.Get())
                helper->RefreshPlayerData(Profile::GetProfileData());
        });
    }
}

void ZeltoOfflinePluginHelper::OnDestroy() {
    _remoteSubscription.Reset();
    _profileSubscription.Reset();
    _avatarSubscription.Reset();
    // Leaving the menu ends the first login; from then on only an amount still waiting in the
    // to-collect key can bring the gift up.
    Preferences::Current().SetInt(Key_firstTime_login, 0);
    if (Engine* engine = Engine::CurrentOrNull()) engine->Routines().CancelTimeout(Key_delay_info_check);
    // Cleared only while it still points here, so a helper that has registered since keeps its
    // place.
    if (CurrentHelper().Is(this)) CurrentHelper().Reset();
}

// Offers the gift when an amount is still waiting or when the first-login flag is unset or 1. A
// waiting amount wins over the balance. With nothing waiting and a balance of 500, 500 is stored
// as waiting, the balance drops to 0 and the panel offers 500. A balance of 0 ends the first login
// without a gift.
void ZeltoOfflinePluginHelper::GiveFirstTimeLogin() {
    auto& prefs = Preferences::Current();
    const int toCollect = prefs.GetInt(Key_firstTime_login_to_collect, 0);
    const int firstLogin = prefs.GetInt(Key_firstTime_login, 1);
    if (toCollect <= 0 && firstLogin != 1) return;
    int amount = toCollect;
    if (toCollect <= 0) {
        const int balance = Currency::GetCurrencyValue(ECurrency::coin, false);
        if (balance == 0) {
            prefs.SetInt(Key_firstTime_login, 0);
            return;
        }
        // Kept until collected, so a gift cut short by closing the app is offered again.
        prefs.SetInt(Key_firstTime_login_to_collect, balance);
        amount = balance;
    }
    // The starting coins are taken out because the same amount is paid in again as the gift; left
    // in place, 500 would become 1000.
    Currency::SetCurrencyValue(ECurrency::coin, 0);
    prefs.SetInt(Key_firstTime_login, 0);
    WeakRef<ZeltoOfflinePluginHelper> self(this);
    auto collected = [self] {
        if (ZeltoOfflinePluginHelper* helper = self.Get()) {
            helper->SuccessFirstReward();
        } else if (Preferences::Current().GetInt(Key_firstTime_login_to_collect, 0) > 0) {
            // The menu went while the coins flew in: the gift is still settled once.
            const int paid = Preferences::Current().GetInt(Key_firstTime_login_to_collect, 0);
            OnFirstCoinCollected.Invoke(paid);
            Preferences::Current().DeleteKey(Key_firstTime_login_to_collect);
        }
    };
    if (ShowCollectPanel) {
        ShowCollectPanel(CurrencyNames::GetCoinImage(amount), amount, collected);
    } else {
        // Without a panel nothing else pays the coins in, so it is done here, before the callback
        // announces them.
        Currency::IncreaseCurrency(ECurrency::coin, amount);
        collected();
    }
}

// Announces the waiting amount and then deletes it, so a second call finds 0 and raises no event.
// It pays no coins itself; they are in the balance by the time it runs.
void ZeltoOfflinePluginHelper::SuccessFirstReward() {
    auto& prefs = Preferences::Current();
    const int amount = prefs.GetInt(Key_firstTime_login_to_collect, 0);
    if (amount > 0) OnFirstCoinCollected.Invoke(amount);
    prefs.DeleteKey(Key_firstTime_login_to_collect);
}

// True only while a gift waits to be collected; the first-login flag plays no part.
bool ZeltoOfflinePluginHelper::IsFirstTime() {
    return GetFirstLoginCoin() > 0;
}

int ZeltoOfflinePluginHelper::GetFirstLoginCoin() {
    return Preferences::Current().GetInt(Key_firstTime_login_to_collect, 0);
}

// The mandatory rule is tested first and wins when both apply. Equal numbers do not count as
// newer: for build 20240118, hardUpdateAt 20240118 with currentVersion 20240119 gives
// lightUpgrade.
EUpdateType ZeltoOfflinePluginHelper::RequirementOf(const UpdateData& data) {
    if (data.hardUpdateAt > Config::currentversion) return EUpdateType::hardUpgrade;
    if (data.currentVersion > Config::currentversion) return EUpdateType::lightUpgrade;
    return EUpdateType::noUpgrade;
}

void ZeltoOfflinePluginHelper::SetUpdateData(const UpdateData& data) {
    _updateData = data;
    _updateTypeRequired = RequirementOf(data);
}

// Both known keys parse into a fresh object that replaces the stored one only on success and then
// return, so the report at the end is reached only by a failed parse. Other keys are ignored.
void ZeltoOfflinePluginHelper::OnRemoteDataObtained(const std::string& key, const std::string& data) {
    EngineLog::Info("data obtained: " + data);
    if (key.empty()) return;
    std::string error;
    if (key == ZeltoConstants::Key::KEY_APP_UPDATE_DATA_REMOTE) {
        if (auto update = FromJsonText<UpdateData>(data, &error)) {
            SetUpdateData(*update);
            return;
        }
    } else if (key == ZeltoConstants::Key::KEY_GAME_RATE_DATA_REMOTE) {
        if (auto rates = FromJsonText<PointValueData>(data, &error)) {
            _pointValue = std::move(*rates);
            return;
        }
    } else {
        return;
    }
    // The previous values stay.
    CrashReport::Report("Failed to parse update data: " + error);
}

void ZeltoOfflinePluginHelper::AvatarSelected(const AvatarData& avatar) {
    Profile::SetAvatar(avatar.id, avatar.avatarSprite);
}

void ZeltoOfflinePluginHelper::RefreshPlayerData(const ProfileFullData& playerData) {
    // After a transfer playerData is out of date, and the avatar has been dealt with there.
    if (TransferOldDataToNew()) return;
    AvatarData* selected = Avatars::GetSelectedAvatar();
    // Nothing to do when the profile already names the selected avatar and its picture is present.
    if (selected && Profile::MySprite() && playerData.avatar == selected->id) return;
    if (!selected) {
        Avatars::SetDefaultAvatarInUse();
        selected = Avatars::GetSelectedAvatar();
    }
    if (_firstTimeCalled) {
        // Cleared before SetAvatar, so a profile event raised from inside that call could not set
        // the avatar again. Later refreshes of this helper leave the profile's avatar alone.
        _firstTimeCalled = false;
        if (selected) Profile::SetAvatar(selected->id, selected->avatarSprite);
    }
}

// Returns true only when old data was moved, which makes RefreshPlayerData stop. A play count of 0
// or a missing one means there is nothing to move, whatever the other old keys hold.
bool ZeltoOfflinePluginHelper::TransferOldDataToNew() {
    if (OldDataChecked()) return false;
    // Set before any work, so a call coming back through the profile event returns at once.
    OldDataChecked() = true;
    auto& prefs = Preferences::Current();
    const int played = prefs.GetInt("rummyplayed", 0);
    EngineLog::Info("------ old play count is : " + std::to_string(played));
    if (played <= 0) return false;
    const int won = prefs.GetInt("rummywon", 0);
    const std::string name = prefs.GetString("playername", Profile::GetPlayerName());
    const int front = prefs.GetInt(ZeltoConstants::Key::KEY_FRONT_CARD_NUM, 0);
    const int back = prefs.GetInt(ZeltoConstants::Key::KEY_BACK_CARD_NUM, 0);
    const int face = prefs.GetInt("playefacenum", 0);
    // The old face number becomes an avatar id: 3 gives "avatar-3", a missing number "avatar-0".
    const std::string avatarId = "avatar-" + std::to_string(face);
    prefs.SetInt(ZeltoConstants::Key::KEY_FRONT_CARD_NUM, front);
    prefs.SetInt(ZeltoConstants::Key::KEY_BACK_CARD_NUM, back);

    ProfileFullData profile;
    profile.name = name;
    profile.avatar = avatarId;
    Career career;
    career.mode = GameModeName(EGameMode::indian);
    career.games_won = won;
    career.games_played = played;
    profile.stats.push_back(career);
    EngineLog::Warning("Old data: " + ToJsonText(profile));
    // The old keys go first: the profile event below comes back here and must find nothing.
    for (const char* key : {"rummywon", "rummyplayed", "playername", "playefacenum"}) prefs.DeleteKey(key);
    Profile::SetPlayerData(profile);

    // If the avatars are not ready or none has this id, only the profile carries the id and no
    // selection is made.
    if (Avatars::IsInitialized()) {
        for (const auto& avatar : Avatars::GetAvatars()) {
            if (avatar.id != avatarId) continue;
            Avatars::SetAvatarSelection(avatarId, [](const AvatarData& chosen) {
                Profile::SetAvatar(chosen.id, chosen.avatarSprite);
            });
            break;
        }
    }
    return true;
}
