#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneInstance.h"

class Button;
class GameObject;

// The main menu's panels: the profile, settings and statistics buttons open theirs; the others
// are opened from inside panels. Starting the menu also gives the first-launch coin gift.
class MainSceneUiManager final : public Component, public SceneInstance<MainSceneUiManager> {
public:
    Button* _profilePanelBtn = nullptr;
    Button* _settingPanelBtn = nullptr;
    Button* _statisticsPanelBtn = nullptr;
    Button* _infoPanelBtn = nullptr;
    Button* _cardDesignPanelBtn = nullptr;
    GameObject* _settingPanel = nullptr;
    GameObject* _profilePanel = nullptr;
    GameObject* _avatarPanel = nullptr;
    GameObject* _OSPanel = nullptr;
    GameObject* _aboutpanel = nullptr;
    GameObject* _moreSettingPanel = nullptr;
    GameObject* _statisticsPanel = nullptr;
    GameObject* _infoPanel = nullptr;
    GameObject* _ratePanel = nullptr;
    GameObject* _cardDesignPanel = nullptr;

    void ShowProfilePanel();
    void ShowSettingPanel();
    void ShowOSPanel();
    void ShowAvatarPanel();
    void ShowAboutUsPanel();
    void OpenMoreSettingsPanel();
    void ShowStatisticsPanel();
    void ShowInfoPanel();
    void ShowRatePanel();
    void ShowCardDesignPanel();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Show(GameObject* panel);
    Event<>::Subscription _profileClick, _settingClick, _statisticsClick, _infoClick, _cardsClick;
};
