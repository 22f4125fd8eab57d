/*
 * Keeps a level bar in step with the profile. Start subscribes to profile updates and then draws
 * the current state once, since the subscription reports later changes alone. Show derives the
 * level figures from the first career's XP.
 */
#include "progression/PlayerStatsProgressUpdater.h"

#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "progression/Profile.h"

std::string PlayerStatsProgressUpdater::ProgressLabel(const LevelStats& stats) {
    return std::to_string(stats.xpInCurrentLevel) + "/" + std::to_string(stats.xpToLevelUp);
}

void PlayerStatsProgressUpdater::Start() {
    _updated =
        Profile::OnPlayerInfoUpdated.Subscribe([this](const ProfileFullData& profile) { Show(profile); });
    Show(Profile::GetProfileData());
}

void PlayerStatsProgressUpdater::Show(const ProfileFullData& profile) {
    if (StatsToUpdate != EPlayerStats::xp) return;
    // A profile without careers is drawn as 0 XP.
    _shown = LevelStats::GetLevelStats(profile.stats.empty() ? 0 : profile.stats.front().xp);
    if (FillImage) FillImage->SetFillAmount(_shown.levelProgress);
    if (ProgressText) ProgressText->SetText(ProgressLabel(_shown));
}

void PlayerStatsProgressUpdater::OnDestroy() {
    _updated.Reset();
}
