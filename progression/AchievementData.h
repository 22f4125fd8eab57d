#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "progression/ItemData.h"
#include "progression/UnlockCondition.h"

// Text of an achievement; detail is what the player reads when the reward is paid.
struct InfoData {
    std::string title;
    std::string identifier;
    std::string detail;
    int active = 0;
};

JSON_RECORD(InfoData, title, identifier, detail, active)

// One reward of an achievement. item is filled from itemIdentifier at load; an empty
// item.identifier means no such reward item exists.
struct RewardData {
    int amount = 0;
    std::string itemIdentifier;
    ItemData item;

    bool HasItem() const { return !item.identifier.empty(); }
};

JSON_RECORD(RewardData, amount, itemIdentifier, item)

// One achievement: locked until its goal is reached, then claimed once when its reward is paid.
struct AchievementData {
    std::string achievementName;  // records are matched and replaced by this
    InfoData item;
    std::vector<RewardData> rewards;
    bool locked = true;
    bool claimed = false;
    UnlockCondition unlockCondition;

    // Runs the unlock test; on success the record is unlocked.
    bool CheckIfCanClaim(const std::string& value, const std::string& gameMode);
    void UnlockItem() { locked = false; }
    void Reset();
    bool HasCondition() const {
        return !unlockCondition.identifier.empty() || !unlockCondition.valueToUnlock.empty();
    }
};

JSON_RECORD(AchievementData, achievementName, item, rewards, locked, claimed, unlockCondition)

// A list of achievements kept unique by name.
struct AchievementListOps {
    static AchievementData* Find(std::vector<AchievementData>& list, const std::string& name) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const AchievementData& a) { return a.achievementName == name; });
        return it == list.end() ? nullptr : &*it;
    }
    static bool AddOnce(std::vector<AchievementData>& list, const AchievementData& data) {
        if (Find(list, data.achievementName)) return false;
        list.push_back(data);
        return true;
    }
    static void Remove(std::vector<AchievementData>& list, const std::string& name) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const AchievementData& a) { return a.achievementName == name; });
        if (it != list.end()) list.erase(it);
    }
    static bool Replace(std::vector<AchievementData>& list, const AchievementData& data) {
        if (AchievementData* found = Find(list, data.achievementName)) {
            *found = data;
            return true;
        }
        return false;
    }
    static void ReplaceOrAddAsNew(std::vector<AchievementData>& list, const AchievementData& data) {
        if (!Replace(list, data)) list.push_back(data);
    }
};

// The built-in achievement list.
struct AchievementList {
    std::vector<AchievementData> AchievementDataList;

    bool AddOnce(const AchievementData& data) {
        return AchievementListOps::AddOnce(AchievementDataList, data);
    }
    void Remove(const AchievementData& data) {
        AchievementListOps::Remove(AchievementDataList, data.achievementName);
    }
    bool Replace(const AchievementData& data) {
        return AchievementListOps::Replace(AchievementDataList, data);
    }
    void ReplaceOrAddAsNew(const AchievementData& data) {
        AchievementListOps::ReplaceOrAddAsNew(AchievementDataList, data);
    }
};

JSON_RECORD(AchievementList, AchievementDataList)

// The achievements of one statistic.
struct AchievementsWithCategory {
    std::string category;
    std::vector<AchievementData> AchievementDataList;

    bool AddOnce(const AchievementData& data) {
        return AchievementListOps::AddOnce(AchievementDataList, data);
    }
    void Remove(const AchievementData& data) {
        AchievementListOps::Remove(AchievementDataList, data.achievementName);
    }
    bool Replace(const AchievementData& data) {
        return AchievementListOps::Replace(AchievementDataList, data);
    }
    void ReplaceOrAddAsNew(const AchievementData& data) {
        AchievementListOps::ReplaceOrAddAsNew(AchievementDataList, data);
    }
};
