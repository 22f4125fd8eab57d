/*
 * Offers the achievements through static functions and events over one shared manager, so callers
 * need no object and no set-up of their own. A statistic goes in through CheckIfAchievementMet,
 * completed records come out through OnAchievementCompleted, and the listener answers with Claim.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "progression/AchievementsManager.h"

// The static door to the achievements.
class Achievements {
public:
    // Carries the manager's own list by reference; a listener that keeps records must copy them.
    static inline Event<const std::vector<AchievementData>&> OnAchievementListUpdated;
    // A record that is unlocked but not yet claimed comes again with each later test of its
    // statistic.
    static inline Event<const std::string&, const std::vector<AchievementData>&> OnAchievementCompleted;

    static void Init();
    static void AddNewAchievement(const AchievementData& newData);
    static void AddNewAchievement(const std::vector<AchievementData>& list);
    static void RemoveAchievement(const std::string& achievementIdentifier);
    // Refers to the live list, so adding or removing achievements can invalidate references into
    // it.
    static const std::vector<AchievementData>& GetAllAchievementsData();
    static std::vector<AchievementData> GetAchievementsDataOfACategory(const std::string& unlockIdentifier,
                                                                       const std::string& unlockValue = "");
    static void CheckIfAchievementMet(const std::string& unlockIdentifier, const std::string& value,
                                      const std::string& gameMode = "");
    // Calls back before it returns, with either the claimed record or the reason for the refusal.
    static void Claim(const AchievementData& dataToClaim,
                      const AchievementsManager::SuccessCallback& onSuccess,
                      const AchievementsManager::FailureCallback& onFailed);
    static void NotifyAchievementCompleted(const std::string& identifier,
                                           const std::vector<AchievementData>& list);
    static void RemoveAllListeners();

    static bool IsInitialized() { return _initialized; }
    static AchievementsManager& Manager();
    static void ResetForTests();

private:
    static inline bool _initialized = false;
    static inline std::unique_ptr<AchievementsManager> _manager;
    static inline Event<const std::vector<AchievementData>&>::Subscription _forwardList;
    static inline Event<const std::string&, const std::vector<AchievementData>&>::Subscription
        _forwardCompleted;
};
