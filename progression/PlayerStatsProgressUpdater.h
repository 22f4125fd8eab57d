#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "progression/EPlayerStats.h"
#include "progression/LevelStats.h"
#include "progression/ProfileFullData.h"

class Image;
class Text;

// The level bar: XP within the current level out of the XP the level needs, as a filled
// picture and an "x/y" text. Only the xp statistic has a bar.
class PlayerStatsProgressUpdater : public Component {
public:
    EPlayerStats StatsToUpdate = EPlayerStats::xp;
    Image* FillImage = nullptr;
    Text* ProgressText = nullptr;

    const LevelStats& Shown() const { return _shown; }
    static std::string ProgressLabel(const LevelStats& stats);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const ProfileFullData& profile);
    LevelStats _shown;
    Event<const ProfileFullData&>::Subscription _updated;
};
