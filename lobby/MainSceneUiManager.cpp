/*
 * Opens the main menu's panels, either from its own buttons or on request from other components
 * through the registered instance. Awake registers the instance and OnDestroy clears it, so
 * callers must check GetInstance for null. Start then records the current scene, connects the
 * buttons and triggers the first-login gift. Panels are only switched on here; nothing in this
 * class hides one or closes the panel that was open before.
 */
#include "lobby/MainSceneUiManager.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoOfflinePluginHelper.h"
#include "ui/PrintLog.h"

void MainSceneUiManager::Awake() {
    RegisterInstance(this);
}

void MainSceneUiManager::OnDestroy() {
    ClearInstance(this);
}

void MainSceneUiManager::Start() {
    // Shared state outside this component: it now names the main scene for whatever code reads it.
    ZeltoConstants::CurrentScene = ZeltoConstants::SceneNames::MainScene;
    if (_profilePanelBtn)
        _profileClick = _profilePanelBtn->OnClick().Subscribe([this] { ShowProfilePanel(); });
    if (_settingPanelBtn)
        _settingClick = _settingPanelBtn->OnClick().Subscribe([this] {
            PrintLog::Log("settings clicked");
            ShowSettingPanel();
        });
    if (_statisticsPanelBtn)
        _statisticsClick = _statisticsPanelBtn->OnClick().Subscribe([this] { ShowStatisticsPanel(); });
    if (_cardDesignPanelBtn)
        _cardsClick = _cardDesignPanelBtn->OnClick().Subscribe([this] { ShowCardDesignPanel(); });
    if (_infoPanelBtn) _infoClick = _infoPanelBtn->OnClick().Subscribe([this] { ShowInfoPanel(); });
    // Asked for on every start of the menu, so limiting the gift to the first login is left to the
    // helper.
    if (auto* helper = ZeltoOfflinePluginHelper::Instance()) helper->GiveFirstTimeLogin();
}

// Common path for the panel methods; a panel that was not assigned is ignored, which lets a scene
// leave some out.
void MainSceneUiManager::Show(GameObject* panel) {
    if (panel) panel->SetActive(true);
}

void MainSceneUiManager::ShowProfilePanel() {
    Show(_profilePanel);
}
void MainSceneUiManager::ShowSettingPanel() {
    Show(_settingPanel);
}
void MainSceneUiManager::ShowOSPanel() {
    Show(_OSPanel);
}
void MainSceneUiManager::ShowAvatarPanel() {
    Show(_avatarPanel);
}
void MainSceneUiManager::ShowAboutUsPanel() {
    Show(_aboutpanel);
}
void MainSceneUiManager::OpenMoreSettingsPanel() {
    Show(_moreSettingPanel);
}
void MainSceneUiManager::ShowStatisticsPanel() {
    Show(_statisticsPanel);
}
void MainSceneUiManager::ShowInfoPanel() {
    Show(_infoPanel);
}
void MainSceneUiManager::ShowRatePanel() {
    Show(_ratePanel);
}
void MainSceneUiManager::ShowCardDesignPanel() {
    Show(_cardDesignPanel);
}
