/*
 * Holds the achievement records and takes them from locked through unlocked to claimed. Init comes
 * first: it merges stored progress into the built-in list and files record names under the
 * statistic that unlocks them. CheckIfAchievementMet tests the records of one statistic and sends
 * copies of the unlocked ones out; a listener then calls ClaimAchievement, which marks and saves
 * the record before it reports success. Categories hold names, not pointers, so records may move
 * in the list, but each use has to look the name up again.
 */
#include "progression/AchievementsManager.h"

#include "engine/core/Log.h"
#include "progression/FileCRUD.h"
#include "progression/JsonHelper.h"

// Just takes the two lists over, an absent one as empty; stored progress is not read until Init.
AchievementsManager::AchievementsManager(std::optional<AchievementList> builtInList,
                                         std::optional<RewardItemList> rewardItems)
    : _achievementList(builtInList ? std::move(builtInList->AchievementDataList)
                                   : std::vector<AchievementData>{}),
      _rewardItemListObj(rewardItems ? std::move(*rewardItems) : RewardItemList{}) {}

void AchievementsManager::Init(bool informEvents) {
    if (_init) return;
    _init = true;
    for (auto& record : _achievementList) ResolveRewardItems(record, false);

    // Stored progress is merged at once: a claim or a download that arrives while a slower load
    // was still going would otherwise write the built-in state over the stored progress.
    if (auto stored = FileCRUD::LoadItems<AchievementData>(KEY_Achievement_Data_Store,
                                                           "Failed to load the achievement data from file ",
                                                           EngineLog::Level::Warning)) {
        for (auto& record : *stored) {
            // Without a name or an identifier there is nothing to match the record by.
            if (record.achievementName.empty() && record.item.identifier.empty()) continue;
            ResolveRewardItems(record, false);
            // The stored record replaces the built-in one of the same name whole, with its goal
            // and rewards as well as its flags; a name the built-in list lacks is added.
            AchievementListOps::ReplaceOrAddAsNew(_achievementList, record);
        }
    }
    // Filed only after the merge, so each name goes under the condition its record finally has.
    for (const auto& record : _achievementList)
        if (!record.item.identifier.empty()) AddToCategoryList(record);
    if (informEvents) InformListUpdated();
}

// With onlyMissing, items already filled are kept; without it they are all looked up anew. An
// identifier not on the item list yields a blank item, which HasItem reports as absent and
// ClaimSuccess passes over.
void AchievementsManager::ResolveRewardItems(AchievementData& data, bool onlyMissing) const {
    for (auto& reward : data.rewards) {
        if (onlyMissing && reward.HasItem()) continue;
        const ItemData* item = _rewardItemListObj.Find(reward.itemIdentifier);
        reward.item = item ? *item : ItemData{};
    }
}

void AchievementsManager::AddToCategoryList(const AchievementData& data) {
    const auto& condition = data.unlockCondition;
    // Stricter than HasCondition, which accepts either part: a record lacking the statistic or the
    // target is not filed, so CheckIfAchievementMet does not reach it.
    if (condition.identifier.empty() || condition.valueToUnlock.empty()) return;
    for (auto& [category, names] : _achievementCategoryList) {
        if (category != condition.identifier) continue;
        if (std::find(names.begin(), names.end(), data.achievementName) == names.end())
            names.push_back(data.achievementName);
        return;
    }
    _achievementCategoryList.push_back({condition.identifier, {data.achievementName}});
}

void AchievementsManager::InformListUpdated() {
    OnAchievementListUpdated.Invoke(_achievementList);
}

// Takes a copy because the reward items are filled in before storing. Returns false for an empty
// identifier or a name already known.
bool AchievementsManager::AddAchievementDataOnce(AchievementData data) {
    if (data.item.identifier.empty()) {
        EngineLog::Warning("Achievement data's identifier trying to add is null or empty");
        return false;
    }
    ResolveRewardItems(data, true);
    // A record already known keeps its progress; the download never resets it.
    if (!AchievementListOps::AddOnce(_achievementList, data)) return false;
    AddToCategoryList(data);
    return true;
}

void AchievementsManager::AddNewAchievement(const AchievementData& newData) {
    AddAchievementDataOnce(newData);
    InformListUpdated();
}

void AchievementsManager::AddNewAchievement(const std::vector<AchievementData>& list) {
    // One announcement and one save cover the whole list, even if none of its records was new.
    for (const auto& record : list) AddAchievementDataOnce(record);
    InformListUpdated();
    StoreAchievementData();
}

// Matches on item.identifier, while the rest of the class matches on the name, and removes the
// first match.
void AchievementsManager::RemoveAchievement(const std::string& achievementIdentifier) {
    auto it = std::find_if(_achievementList.begin(), _achievementList.end(), [&](const AchievementData& a) {
        return a.item.identifier == achievementIdentifier;
    });
    if (it != _achievementList.end()) {
        // Copied first, because erasing destroys or overwrites the record that it points to.
        const std::string name = it->achievementName;
        _achievementList.erase(it);
        // The category stays even without names, which is why CheckIfAchievementMet also tests for
        // an empty list.
        for (auto& [category, names] : _achievementCategoryList) std::erase(names, name);
    }
    InformListUpdated();
}

std::vector<AchievementData> AchievementsManager::GetAchievementsDataOfACategory(
    const std::string& unlockIdentifier, const std::string& unlockValue) const {
    std::vector<AchievementData> all;
    for (const auto& [category, names] : _achievementCategoryList) {
        if (category != unlockIdentifier) continue;
        for (const auto& name : names)
            for (const auto& record : _achievementList)
                if (record.achievementName == name) {
                    all.push_back(record);
                    break;
                }
    }
    // Narrows to records whose target equals the value as text, or falls back to the whole
    // category. With targets 10 and 50, the value 50 returns one record, while 30 or an empty
    // value returns both.
    if (unlockValue.empty()) return all;
    std::vector<AchievementData> exact;
    for (const auto& record : all)
        if (record.unlockCondition.valueToUnlock == unlockValue) exact.push_back(record);
    return exact.empty() ? all : exact;
}

std::vector<AchievementsWithCategory> AchievementsManager::GetCategoryList() const {
    std::vector<AchievementsWithCategory> out;
    for (const auto& [category, names] : _achievementCategoryList)
        out.push_back({category, GetAchievementsDataOfACategory(category)});
    return out;
}

void AchievementsManager::CheckIfAchievementMet(const std::string& unlockIdentifier, const std::string& value,
                                                const std::string& gameMode) {
    EngineLog::Info("checking if : " + unlockIdentifier + " with value " + value + " can be achieved.");
    const std::vector<std::string>* names = nullptr;
    for (const auto& [category, list] : _achievementCategoryList)
        if (category == unlockIdentifier) names = &list;
    if (!names || names->empty()) {
        EngineLog::Info("No achievement condition met for " + unlockIdentifier + " with value " + value);
        return;
    }
    // Every record this test unlocks is handed on to be claimed, not only those whose target
    // equals the value: totals such as points won jump past their targets.
    std::vector<AchievementData> completed;
    for (const auto& name : *names) {
        AchievementData* record = AchievementListOps::Find(_achievementList, name);
        if (!record || record->claimed) continue;
        if (record->locked) record->CheckIfCanClaim(value, gameMode);
        // Also takes records unlocked earlier but not yet claimed, so they are offered again.
        if (!record->locked) completed.push_back(*record);
    }
    // Raised after the loop, since a listener may claim or change the list while names and record
    // still point into the manager's data.
    if (!completed.empty()) OnAchievementCompleted.Invoke(unlockIdentifier, completed);
}

void AchievementsManager::ClaimAchievement(const AchievementData* dataToClaim,
                                           const SuccessCallback& onSuccess,
                                           const FailureCallback& onFailed) {
    // Uses only the name from the argument; the flags are read from the stored record, so an
    // outdated copy cannot claim a reward twice.
    AchievementData* record =
        dataToClaim ? AchievementListOps::Find(_achievementList, dataToClaim->achievementName) : nullptr;
    const char* failure = nullptr;
    if (!record) {
        failure = "Achievement not found";
    } else if (record->claimed) {
        failure = "Achievement already claimed";
    } else if (record->locked) {
        failure = "Achievement is not unlocked yet";
    }
    if (failure) {
        if (onFailed) onFailed(failure);
        return;
    }
    // Marked and saved before the callback pays, so a second claim made from inside it is refused.
    record->claimed = true;
    const AchievementData claimed = *record;  // the list may change inside the callback
    StoreAchievementData();
    if (onSuccess) onSuccess(claimed);
}

// Writes the whole list each time. A failed write is logged, and the records in memory keep their
// new state.
void AchievementsManager::StoreAchievementData() {
    FileCRUD::SaveToFile(JsonHelper::ToJson(_achievementList), KEY_Achievement_Data_Store, [](bool saved) {
        if (!saved)
            EngineLog::Warning(
                "Failed to store the achievement data to file : the file could not be written");
    });
}

void AchievementsManager::RemoveAllListeners() {
    OnAchievementListUpdated.Clear();
    OnAchievementCompleted.Clear();
}
