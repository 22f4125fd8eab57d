#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "progression/AchievementData.h"

// Holds the achievements, groups them by statistic, runs the unlock test and the claim, and keeps
// the progress in its file.
class AchievementsManager {
public:
    static constexpr const char* KEY_Achievement_Data_Store = "KEY_store_achievement_data";

    using SuccessCallback = std::function<void(const AchievementData&)>;
    using FailureCallback = std::function<void(const std::string&)>;

    // Missing built-in lists count as empty ones.
    AchievementsManager(std::optional<AchievementList> builtInList,
                        std::optional<RewardItemList> rewardItems);

    Event<const std::vector<AchievementData>&> OnAchievementListUpdated;
    Event<const std::string&, const std::vector<AchievementData>&> OnAchievementCompleted;

    // Once: merges the stored progress into the built-in list and groups the records.
    void Init(bool informEvents);
    bool IsInitialized() const { return _init; }

    // False (and a warning) for a record without item.identifier or one whose name exists.
    bool AddAchievementDataOnce(AchievementData data);
    void AddNewAchievement(const AchievementData& newData);
    void AddNewAchievement(const std::vector<AchievementData>& list);
    void RemoveAchievement(const std::string& achievementIdentifier);
    const std::vector<AchievementData>& GetAllAchievementsData() const { return _achievementList; }
    std::vector<AchievementData> GetAchievementsDataOfACategory(const std::string& unlockIdentifier,
                                                                const std::string& unlockValue = "") const;
    std::vector<AchievementsWithCategory> GetCategoryList() const;

    void CheckIfAchievementMet(const std::string& unlockIdentifier, const std::string& value,
                               const std::string& gameMode);
    void ClaimAchievement(const AchievementData* dataToClaim, const SuccessCallback& onSuccess,
                          const FailureCallback& onFailed);

    void StoreAchievementData();
    void RemoveAllListeners();

    const RewardItemList& RewardItems() const { return _rewardItemListObj; }

private:
    void ResolveRewardItems(AchievementData& data, bool onlyMissing) const;
    void AddToCategoryList(const AchievementData& data);
    void InformListUpdated();

    std::vector<AchievementData> _achievementList;
    RewardItemList _rewardItemListObj;
    // Statistic name -> names of its records, in the order they were grouped.
    std::vector<std::pair<std::string, std::vector<std::string>>> _achievementCategoryList;
    bool _init = false;
};
