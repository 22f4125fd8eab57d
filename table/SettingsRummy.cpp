/*
 * Runs the settings panel: opening it pauses the game, and closing it either resumes play at the
 * slider's speed or leaves the game paused for the panel that follows. The slider and its text
 * exist only once the panel's inside is made, so the methods that need them call MakePanel first.
 */
#include "table/SettingsRummy.h"

#include <cstdio>
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "table/GameManagerRummy.h"
#include "table/GameSpeedRummy.h"
#include "table/PanelContentRummy.h"
#include "table/TableLinksRummy.h"

namespace table {

void SettingsRummy::Awake() {
    RegisterInstance(this);
    Preferences::Current().SetInt("VeryFirstGame", 1);
}

void SettingsRummy::OnDestroy() {
    ClearInstance(this);
}

void SettingsRummy::MakePanel() {
    PanelContentRummy::Ensure(Panel);
}

void SettingsRummy::ShowPanel() {
    MakePanel();
    // Sets the handle to the stored speed without raising the slider's change event, as the player
    // has not moved it.
    if (SpeedSlider) SpeedSlider->SetValueWithoutNotify(GameSpeedRummy::StoredSpeed());
    ShowSpeedValue();
    if (Panel) Panel->SetActive(true);
    _isSettingsActive = true;
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->MakeGameInactive();
}

void SettingsRummy::ClosePanel(bool resumeGamePlay) {
    if (Panel) Panel->SetActive(false);
    _isSettingsActive = false;
    // The rules and exit buttons stop here: the game stays inactive and its speed untouched while
    // their own panel opens.
    if (!resumeGamePlay) return;
    MakePanel();  // the speed comes from the slider, as if it had always been there
    // The slider's present value wins over the stored one, which serves only when there is no
    // slider.
    GameSpeedRummy::SetTimeScale(SpeedSlider ? SpeedSlider->Value() : GameSpeedRummy::StoredSpeed());
    TableLinksRummy::Panels().ShowBannerOnTop(false);
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->MakeGameActive();
}

void SettingsRummy::OpenRulePanel() {
    ClosePanel(false);
    TableLinksRummy::Panels().ShowRulesPanel(true);
}

void SettingsRummy::NewGameButtonPressed() {
    TableLinksRummy::Panels().LoadNewGame(true);
}

void SettingsRummy::ExitGameButtonPressed() {
    ClosePanel(false);
    TableLinksRummy::Panels().ShowExitPanel(true);
}

void SettingsRummy::SaveSpeed() {
    MakePanel();
    if (SpeedSlider) GameSpeedRummy::SaveSpeed(SpeedSlider->Value());
    ShowSpeedValue();
}

void SettingsRummy::ShowSpeedValue() {
    if (!SpeedValueText || !SpeedSlider) return;
    char text[16];
    // One decimal is kept, so 1.54 reads "1.5x".
    std::snprintf(text, sizeof text, "%.1fx", static_cast<double>(SpeedSlider->Value()));
    SpeedValueText->SetText(text);
}

}  // namespace table
