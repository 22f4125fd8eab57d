/*
 * Joins the shared achievement store to payment and display: the handler hears of completions,
 * claims them, pays what they grant and raises OnAchievementEnqueued for whoever shows it. The
 * download state belongs to the single handler, while the achievements it feeds are static and
 * outlast it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "progression/AchievementData.h"

// Connects the statistics to claims and rewards, downloads the achievement document and hands
// notifications to the tray. One per scene; reachable as Instance().
class AchievementDataHandler : public Component {
public:
    AchievementDataHandler();
    ~AchievementDataHandler() override;

    // Null until a handler has woken and again after it is destroyed, so callers must check.
    static AchievementDataHandler* Instance();

    // (text, is an achievement, coins, XP)
    Event<const std::string&, bool, int, int> OnAchievementEnqueued;

    void RemoteConfigFetched(const std::string& remoteConfigFileName, const std::string& fileData);
    void DownloadTheAchievementData();
    void AchievementUnlocked(const std::string& unlockIdentifier,
                             const std::vector<AchievementData>& achievementsToClaim);
    void ClaimSuccess(const AchievementData& data);
    void ClaimFailed(const std::string& obj);
    void EnqueueAchievementNotification(const std::string& notificationMsg, bool achievement, int coinValue,
                                        int xpValue);
    static void IncrementXpValue(int value);
    static void IncrementCoinValue(int value);
    bool IsReady() const { return _dataRetrieved; }
    bool IsDownloading() const { return _downloadingAchievements; }
    const std::string& AchievementsAddress() const { return _achievementsRemoteData; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Set once a downloaded list was parsed and added; from then on this handler starts no further
    // download.
    bool _dataRetrieved = false;
    // Holds the address to download from, not the document itself.
    std::string _achievementsRemoteData;
    bool _canDownloadData = false;
    bool _downloadingAchievements = false;
    // Their callbacks capture this, so OnDestroy resets both.
    Event<const std::string&, const std::vector<AchievementData>&>::Subscription _completedSubscription;
    Event<const std::string&, const std::string&>::Subscription _remoteSubscription;
};
