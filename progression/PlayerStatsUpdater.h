#pragma once

#include <string>

#include "progression/EPlayerStats.h"
#include "progression/NumberDataUpdater.h"
#include "progression/ProfileFullData.h"

// Shows one statistic of the first mode record and follows every profile change.
class PlayerStatsUpdater : public NumberDataUpdater {
public:
    EPlayerStats StatsToUpdate = EPlayerStats::games_won;
    // When set, the label is left as the scene wrote it.
    bool SetCustomLabel = false;
    std::string Label;

    void UpdateValue(const std::string& statusToUpdate, int statsValue);
    static int ValueOf(const ProfileFullData& profile, EPlayerStats stat);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const ProfileFullData& profile);
    Event<const ProfileFullData&>::Subscription _updated;
};
