/*
 * Turns completed achievements into paid rewards and feeds a downloaded list of achievements into
 * the game. Awake subscribes to completions and to remote settings. A completion goes to
 * AchievementUnlocked, which claims the records; ClaimSuccess then pays currency and XP and raises
 * one notification for the record. A remote address goes to RemoteConfigFetched, which starts a
 * download whose parsed records are added through Achievements. Both subscriptions last from Awake
 * to OnDestroy.
 */
#include "progression/AchievementDataHandler.h"

#include "engine/core/Log.h"
#include "engine/storage/HttpClient.h"
#include "progression/Achievements.h"
#include "progression/CrashReport.h"
#include "progression/Currency.h"
#include "progression/JsonHelper.h"
#include "progression/RemoteSettingsRelay.h"
#include "progression/UserDataManager.h"
#include "progression/ZeltoConstants.h"

namespace {
// The shared slot behind Instance(), made on the first call, so it does not depend on the order in
// which other statics are set up.
WeakRef<AchievementDataHandler>& CurrentHandler() {
    static WeakRef<AchievementDataHandler> handler;
    return handler;
}
}  // namespace

AchievementDataHandler::AchievementDataHandler() = default;
AchievementDataHandler::~AchievementDataHandler() = default;

AchievementDataHandler* AchievementDataHandler::Instance() {
    return CurrentHandler().Get();
}

void AchievementDataHandler::Awake() {
    // A handler that wakes later takes the slot over from an earlier one.
    CurrentHandler() = WeakRef<AchievementDataHandler>(this);
    _completedSubscription = Achievements::OnAchievementCompleted.Subscribe(
        [this](const std::string& identifier, const std::vector<AchievementData>& list) {
            AchievementUnlocked(identifier, list);
        });
    _remoteSubscription = RemoteSettingsRelay::OnRemoteDataObtained().Subscribe(
        [this](const std::string& key, const std::string& value) { RemoteConfigFetched(key, value); });
    // The address may have come before this scene did.
    if (auto address = RemoteSettingsRelay::Request(ZeltoConstants::Key::KEY_ACHIEVEMENTS_DATA_REMOTE))
        RemoteConfigFetched(ZeltoConstants::Key::KEY_ACHIEVEMENTS_DATA_REMOTE, *address);
}

void AchievementDataHandler::OnDestroy() {
    _completedSubscription.Reset();
    _remoteSubscription.Reset();
    // Clears the slot only while it still holds this handler: if the next scene's handler woke
    // before this one was destroyed, the newer one must stay reachable.
    if (CurrentHandler().Is(this)) CurrentHandler().Reset();
}

void AchievementDataHandler::RemoteConfigFetched(const std::string& remoteConfigFileName,
                                                 const std::string& fileData) {
    if (remoteConfigFileName != ZeltoConstants::Key::KEY_ACHIEVEMENTS_DATA_REMOTE) return;
    // An empty value is logged and leaves an address received earlier in place.
    if (fileData.empty()) {
        EngineLog::Error("Remote config data for achievement is not obtained.");
        return;
    }
    _achievementsRemoteData = fileData;
    // Nothing else ever asks for the document, so its arrival starts the download.
    DownloadTheAchievementData();
}

void AchievementDataHandler::DownloadTheAchievementData() {
    _canDownloadData = true;
    // One request at a time, and none after a success. A failed attempt leaves _dataRetrieved
    // false, so a later call may try again.
    if (_dataRetrieved || _downloadingAchievements || _achievementsRemoteData.empty()) return;
    _downloadingAchievements = true;
    WeakRef<AchievementDataHandler> self(this);
    HttpClient::Shared().Get(
        _achievementsRemoteData, {},
        [self](const std::string& body) {
            AchievementDataHandler* handler = self.Get();
            if (!handler) return;  // the scene went while the request was out
            // Lowered before the early returns below; otherwise an empty or unreadable body would
            // block later attempts for good.
            handler->_downloadingAchievements = false;
            if (body.empty()) return;
            EngineLog::Warning("resultData: achievement : " + body);
            std::string error;
            auto list = JsonHelper::FromJson<AchievementData>(body, &error);
            if (!list) {
                CrashReport::Report("Failed to parse the achievement data remote file: " +
                                    (error.empty() ? std::string("no array") : error));
                return;
            }
            Achievements::AddNewAchievement(*list);
            // Kept per handler, so the handler of another scene starts from false and can download
            // again.
            handler->_dataRetrieved = true;
        },
        [self](const std::string&) {
            if (AchievementDataHandler* handler = self.Get()) handler->_downloadingAchievements = false;
        });
}

void AchievementDataHandler::AchievementUnlocked(const std::string&,
                                                 const std::vector<AchievementData>& achievementsToClaim) {
    if (achievementsToClaim.empty()) {
        EngineLog::Error("Achievement list is empty so failed to claim it.");
        return;
    }
    // CheckIfAchievementMet sends copies, so claims that change the stored records do not disturb
    // this loop.
    for (const auto& record : achievementsToClaim) {
        EngineLog::Info("Achievement: " + record.achievementName + " is unlocked");
        // One of the two callbacks runs before Claim returns, so capturing this needs no weak
        // reference here.
        Achievements::Claim(
            record, [this](const AchievementData& data) { ClaimSuccess(data); },
            [this](const std::string& text) { ClaimFailed(text); });
    }
}

void AchievementDataHandler::ClaimFailed(const std::string& obj) {
    EngineLog::Warning("Failed to claim the achievement: " + obj);
}

// Runs when the record is already marked as claimed. For example, rewards of 100 coins, 5 of
// another currency and 20 XP are all credited, but the notification carries just 100 coins and 20
// XP, since it has no place for other currencies.
void AchievementDataHandler::ClaimSuccess(const AchievementData& data) {
    if (data.rewards.empty()) {
        EngineLog::Error("Success callback but Failed to claim the rewards: " + data.item.identifier);
        return;
    }
    EngineLog::Info("Claiming: " + data.achievementName + "'s rewards");
    int coins = 0;
    int xp = 0;
    for (const auto& reward : data.rewards) {
        // The reward's identifier matched nothing in the reward item list, so there is nothing to
        // credit; the other rewards are still paid.
        if (!reward.HasItem()) continue;
        const ItemData& item = reward.item;
        if (item.is_currency == 1) {
            auto currency = ParseCurrency(item.identifier);
            if (!currency) {
                EngineLog::Warning("Invalid ecurrency string: " + item.identifier);
                continue;
            }
            Currency::IncreaseCurrency(*currency, reward.amount);
            if (*currency == ECurrency::coin) coins += reward.amount;
        } else if (item.identifier == "xp") {
            IncrementXpValue(reward.amount);
            xp += reward.amount;
        } else {
            EngineLog::Warning("Increasing value is not known or properly parsed: " + item.identifier);
        }
    }
    // Raised even when each reward above was skipped; both sums are then 0 and the panel shows the
    // text alone.
    EnqueueAchievementNotification(data.item.detail, true, coins, xp);
}

void AchievementDataHandler::EnqueueAchievementNotification(const std::string& notificationMsg,
                                                            bool achievement, int coinValue, int xpValue) {
    OnAchievementEnqueued.Invoke(notificationMsg, achievement, coinValue, xpValue);
}

void AchievementDataHandler::IncrementXpValue(int value) {
    UserDataManager::IncrementXp(value);
}

void AchievementDataHandler::IncrementCoinValue(int value) {
    Currency::IncreaseCurrency(ECurrency::coin, value);
}
