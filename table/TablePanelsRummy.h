#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneInstance.h"
#include "table/TableLinksRummy.h"

class GameObject;

namespace table {

class DisplayCardsWithScoreRummy;
class ScoreBoardRummy;
class TableMessageBoxRummy;
class WinnerTrophyRummy;

// The panels over the table and the ways out of a game: exit, rules, settings and resume panels,
// the new-game warning and the low-coins message, the top banner and the badges and winner's
// presentation the game flow asks for. Every panel makes the game inactive while it is open;
// none stops the bots.
class TablePanelsRummy final : public Component,
                               public SceneInstance<TablePanelsRummy>,
                               public ITablePanelsRummy {
public:
    static constexpr int kNewGamePoints = 80;
    static constexpr float kBannerMinimumRatio = 1.7f;

    // Their insides are made when first shown (PanelContentRummy on each root).
    GameObject* ResumePanel = nullptr;
    GameObject* ExitPanel = nullptr;
    GameObject* RulesPanel = nullptr;
    WinnerTrophyRummy* Trophy = nullptr;
    DisplayCardsWithScoreRummy* Board = nullptr;
    ScoreBoardRummy* ScoreBoard = nullptr;
    TableMessageBoxRummy* MessageBox = nullptr;

    // ---- ITablePanelsRummy ----
    void ShowResumePanel(bool show) override;
    void ShowBannerOnTop(bool callFromNotification) override;
    void HideBannerOnTop(bool callFromNotification) override;
    void LoadNewGame(bool informCoinDeduct) override;
    void ShowRulesPanel(bool show) override;
    void ShowExitPanel(bool show) override;
    void ShowPointsBadge(PlayerRummy& seat, bool isWinner) override;
    void StartWinnerPresentation(PlayerRummy& winner) override;
    void ResetWinnerPresentation() override;

    // ---- the rest of the panels ----
    void NotificationIsShowing(bool notificationIsShowing);
    void ExitYesPressed(bool exit);
    bool ExitPanelIsActive() const { return _exitPanelIsShowing; }
    bool RulePanelIsActive() const { return _isRulesShowing; }
    void ShowSettingPanel();
    void VewScoreOfRummy();
    // Shows the low-coins message when the balance is below the loss; true then.
    bool IsLowInCoins(int totalCoinsToLose);
    // The coins a new game at this table needs (and a warned new game takes): 80 x the rate.
    static int NewGameLoss();

    // The back key's view: a pop-up is open (settings, a message, rules, score panel).
    bool AnyPanelOpen() const;
    void CloseAllPanels();

    bool BannerIsAskedToShow() const { return _bannerIsAskedToShow; }
    bool WarningPanelIsActive() const { return _warningPanelIsActive; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartNewGame(bool warned);
    static void SetOpenFlag(GameObject* panel, bool open);

    bool _exitPanelIsShowing = false;
    bool _gameActiveBeforeExit = true;
    bool _isRulesShowing = false;
    bool _warningPanelIsActive = false;
    bool _notificationIsShowing = false;
    bool _bannerIsAskedToShow = false;
    Event<bool>::Subscription _notificationSub;
};

}  // namespace table
