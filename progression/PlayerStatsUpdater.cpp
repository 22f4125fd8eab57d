/*
 * Feeds one profile statistic into the inherited counter. Start sets the label, subscribes to
 * profile updates and shows the present value; later updates pass through Show to SetValue, which
 * animates the difference.
 */
#include "progression/PlayerStatsUpdater.h"

#include "engine/widgets/Text.h"
#include "progression/Profile.h"

// Level is computed because it has no field; an empty profile or a statistic without a field gives
// 0.
int PlayerStatsUpdater::ValueOf(const ProfileFullData& profile, EPlayerStats stat) {
    if (profile.stats.empty()) return 0;
    const Career& career = profile.stats.front();
    if (stat == EPlayerStats::level) return career.level();
    const int* field = career.Field(stat);
    return field ? *field : 0;
}

void PlayerStatsUpdater::Start() {
    // XP and levels read best in full; counts of games and points in the short format.
    ShowValueInShortFormat = StatsToUpdate != EPlayerStats::xp && StatsToUpdate != EPlayerStats::level;
    if (!SetCustomLabel) SetLabel(Label.empty() ? PlayerStatName(StatsToUpdate) : Label);
    _updated =
        Profile::OnPlayerInfoUpdated.Subscribe([this](const ProfileFullData& profile) { Show(profile); });
    Show(Profile::GetProfileData());
}

void PlayerStatsUpdater::Show(const ProfileFullData& profile) {
    // Set before SetValue, which may format and show the number at once.
    ShowValueInShortFormat = StatsToUpdate != EPlayerStats::xp && StatsToUpdate != EPlayerStats::level;
    SetValue(ValueOf(profile, StatsToUpdate));
}

// Matches by statistic name, so a value meant for another counter is ignored.
void PlayerStatsUpdater::UpdateValue(const std::string& statusToUpdate, int statsValue) {
    if (statusToUpdate == PlayerStatName(StatsToUpdate)) SetValue(statsValue);
}

void PlayerStatsUpdater::OnDestroy() {
    _updated.Reset();
    if (LabelTextWidget) LabelTextWidget->SetText("");
}
