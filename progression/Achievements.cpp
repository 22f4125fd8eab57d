/*
 * Keeps one AchievementsManager behind static calls. The manager is made from the built-in assets
 * on first use, by Init or by a call that goes through Manager(). Its two events are raised again
 * as the static ones, so listeners can subscribe before the manager exists.
 */
#include "progression/Achievements.h"

#include "progression/ProgressionAssets.h"

void Achievements::Init() {
    if (_initialized) return;
    // Set before the work below: a listener that calls back in during the first list event then
    // gets the existing manager instead of building another.
    _initialized = true;
    _manager = std::make_unique<AchievementsManager>(ProgressionAssets::AchievementListAsset(),
                                                     ProgressionAssets::RewardItemListAsset());
    _forwardList = _manager->OnAchievementListUpdated.Subscribe(
        [](const std::vector<AchievementData>& list) { OnAchievementListUpdated.Invoke(list); });
    _forwardCompleted = _manager->OnAchievementCompleted.Subscribe(
        [](const std::string& identifier, const std::vector<AchievementData>& list) {
            NotifyAchievementCompleted(identifier, list);
        });
    // Comes after both subscriptions, because it announces the merged list during the call and the
    // forwarding must already be in place.
    _manager->Init(true);
}

AchievementsManager& Achievements::Manager() {
    Init();
    return *_manager;
}

void Achievements::AddNewAchievement(const AchievementData& newData) {
    Manager().AddNewAchievement(newData);
}
void Achievements::AddNewAchievement(const std::vector<AchievementData>& list) {
    Manager().AddNewAchievement(list);
}
void Achievements::RemoveAchievement(const std::string& id) {
    Manager().RemoveAchievement(id);
}
const std::vector<AchievementData>& Achievements::GetAllAchievementsData() {
    return Manager().GetAllAchievementsData();
}

std::vector<AchievementData> Achievements::GetAchievementsDataOfACategory(const std::string& unlockIdentifier,
                                                                          const std::string& unlockValue) {
    return Manager().GetAchievementsDataOfACategory(unlockIdentifier, unlockValue);
}

void Achievements::CheckIfAchievementMet(const std::string& unlockIdentifier, const std::string& value,
                                         const std::string& gameMode) {
    Manager().CheckIfAchievementMet(unlockIdentifier, value, gameMode);
}

void Achievements::Claim(const AchievementData& dataToClaim,
                         const AchievementsManager::SuccessCallback& onSuccess,
                         const AchievementsManager::FailureCallback& onFailed) {
    Manager().ClaimAchievement(&dataToClaim, onSuccess, onFailed);
}

void Achievements::NotifyAchievementCompleted(const std::string& identifier,
                                              const std::vector<AchievementData>& list) {
    OnAchievementCompleted.Invoke(identifier, list);
}

void Achievements::RemoveAllListeners() {
    OnAchievementListUpdated.Clear();
    OnAchievementCompleted.Clear();
    // Tests the pointer directly, since Manager() would build a manager just to clear it.
    if (_manager) _manager->RemoveAllListeners();
}

void Achievements::ResetForTests() {
    // The subscriptions go before the manager that owns their events. With _initialized false
    // again, the next call builds a new manager, which reads the stored progress afresh.
    _forwardList.Reset();
    _forwardCompleted.Reset();
    _manager.reset();
    _initialized = false;
    OnAchievementListUpdated.Clear();
    OnAchievementCompleted.Clear();
}
