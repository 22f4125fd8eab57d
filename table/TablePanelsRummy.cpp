/*
 * Runs the panels that open over the table and the ways out of a game, and passes the game flow's
 * calls for badges and the winner's presentation on to the trophy object. Showing a panel builds
 * its content if needed, activates it and sets its animator flag; the exit and rules panels also
 * switch the game's active state, the menu buttons and the time scale. Banner calls meet in one
 * remembered wish, which lets a notification hide the banner and bring it back. Leaving and
 * restarting share one price, and each makes its charge and deletes the saved game in one batch
 * before the scene changes.
 */
#include "table/TablePanelsRummy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/storage/SaveBatch.h"
#include "progression/AchievementDisplayer.h"
#include "progression/Currency.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoUtil.h"
#include "table/DisplayCardsWithScoreRummy.h"
#include "table/GameManagerRummy.h"
#include "table/GameSpeedRummy.h"
#include "table/PanelContentRummy.h"
#include "table/IAdsControllerRummy.h"
#include "table/ITableRewardsRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/ScoreBoardRummy.h"
#include "table/ScoreSetterInProfilePicRummy.h"
#include "table/SettingsRummy.h"
#include "table/TableMessageBoxRummy.h"
#include "table/WindowsHandlerRummy.h"
#include "table/WinnerTrophyRummy.h"
#include "ui/Animator.h"

namespace table {

void TablePanelsRummy::Awake() {
    RegisterInstance(this);
    TableLinksRummy::SetPanels(this);
    // The callback captures this, so its subscription is held in a member and lives as long as the
    // component does.
    _notificationSub = AchievementDisplayer::OnNotificationIsShowing.Subscribe(
        [this](bool on) { NotificationIsShowing(on); });
}

// Undoes the two registrations of Awake in reverse order.
void TablePanelsRummy::OnDestroy() {
    TableLinksRummy::ClearPanels(this);
    ClearInstance(this);
}

// Does nothing for a null panel, and a panel without an Animator still gets the pop. Closing only
// clears the flag and leaves the scale alone.
void TablePanelsRummy::SetOpenFlag(GameObject* panel, bool open) {
    if (!panel) return;
    if (auto* animator = panel->GetComponent<Animator>()) animator->SetBool("openPanel", open);
    if (open) {
        // A short pop so the panel reads as arriving; real time, so a slow game speed does not drag it.
        Transform& t = panel->GetTransform();
        t.SetLocalScale(Vector3::One() * 0.92f);
        Tween::Scale(t, Vector3::One(), 0.15f).SetEase(Ease::OutBack).SetUpdate(true);
    }
}

// ---------------------------------------------------------------- banner

void TablePanelsRummy::ShowBannerOnTop(bool callFromNotification) {
    if (_notificationIsShowing) return;
    // Recorded before the ratio and seat checks, so the wish stands even when the banner can't be
    // shown now. A call from the notification handler only replays the wish and must not create
    // one.
    if (!callFromNotification) _bannerIsAskedToShow = true;
    const Vector2 size = TableLinksRummy::Screen().GetScreenDimen();
    // A 1920x1080 screen passes, since 1.7 x 1080 = 1836; a 1024x768 one needs 1305.6 and returns
    // here, without a call to the ads controller.
    if (size.x < kBannerMinimumRatio * size.y) {
        EngineLog::Info("hiding the banner for the ratio");
        return;
    }
    // The banner covers the top of the table: only where no seat sits there.
    const int seats = PlayersManagerRummy::NumberOfPlayers;
    // Any other seat count hides the banner outright rather than leaving one that is already up.
    if (seats == 3 || seats == 5)
        IAdsControllerRummy::Current().ShowBannerAd(IAdsControllerRummy::BannerPosition::Top);
    else
        IAdsControllerRummy::Current().HideBannerAd();
}

void TablePanelsRummy::HideBannerOnTop(bool callFromNotification) {
    // A notification hides the banner only for a while, so the wish survives for
    // NotificationIsShowing(false) to act on. Any other caller withdraws it.
    if (!callFromNotification) _bannerIsAskedToShow = false;
    IAdsControllerRummy::Current().HideBannerAd();
}

void TablePanelsRummy::NotificationIsShowing(bool notificationIsShowing) {
    // Set before the calls below: ShowBannerOnTop returns at once while this flag is true, so a
    // late update would keep the banner from coming back.
    _notificationIsShowing = notificationIsShowing;
    if (notificationIsShowing)
        HideBannerOnTop(true);
    else if (_bannerIsAskedToShow)
        ShowBannerOnTop(true);
}

// ---------------------------------------------------------------- panels

void TablePanelsRummy::ShowExitPanel(bool show) {
    if (show) PanelContentRummy::Ensure(ExitPanel);
    if (ExitPanel) ExitPanel->SetActive(show);
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) {
        // A reference, so the assignment below writes straight into the game's flags.
        bool& active = game->Flags().IsGameActive;
        // Closing gives the hand back as it was: a hand already submitted stays untouchable.
        if (show && !_exitPanelIsShowing) _gameActiveBeforeExit = active;
        // If a submitted hand left the flag false, opening saves false and closing puts false
        // back. Opening twice keeps the first saved value, as the second call would only read the
        // false set here. Closing a panel that was not open makes the game active.
        active = show ? false : (_exitPanelIsShowing ? _gameActiveBeforeExit : true);
    }
    SetOpenFlag(ExitPanel, show);
    // Updated only after the game's flag is settled, because both tests above need the state from
    // before this call.
    _exitPanelIsShowing = show;
    if (show) {
        TableLinksRummy::Screen().HideMenuButtons();
    } else {
        TableLinksRummy::Screen().ShowMenuButtons();
        GameSpeedRummy::ResumeTimeScale();
    }
}

void TablePanelsRummy::ExitYesPressed(bool exit) {
    if (!exit) {
        ShowExitPanel(false);
        return;
    }
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    // Leaving before the hand is shown or submitted costs the exit charge; after, nothing.
    const bool humanDone = game && game->HumanShowedCard;
    {
        // The charge and the saved game's deletion land together: a kill between them would
        // leave a game to resume that was already paid for leaving.
        SaveBatch batch;
        if (ZeltoConstants::GameRate > 0 && !humanDone)
            Currency::DecreaseCurrency(ECurrency::coin, NewGameLoss());
        if (SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance()) save->ClearSavedData();
    }
    WindowsHandlerRummy::ExitGame();
}

void TablePanelsRummy::ShowRulesPanel(bool show) {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (game && game->Flags().GameFinished) return;
    if (show) {
        TableLinksRummy::Screen().HideMenuButtons();
        // Passing false withdraws the wish as well, so a notification that ends while the rules
        // are open does not bring the banner back over them.
        HideBannerOnTop(false);
        _isRulesShowing = true;
        if (game) game->MakeGameInactive();
        PanelContentRummy::Ensure(RulesPanel);
        if (RulesPanel) RulesPanel->SetActive(true);
        SetOpenFlag(RulesPanel, true);
        return;
    }
    TableLinksRummy::Screen().ShowMenuButtons();
    ShowBannerOnTop(false);
    if (game) game->MakeGameActive();
    _isRulesShowing = false;
    GameSpeedRummy::ResumeTimeScale();
    SetOpenFlag(RulesPanel, false);
    if (RulesPanel) RulesPanel->SetActive(false);
}

void TablePanelsRummy::ShowSettingPanel() {
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->MakeGameInactive();
    HideBannerOnTop(false);
    if (SettingsRummy* settings = SettingsRummy::GetInstance()) settings->ShowPanel();
}

// Unlike the exit and rules panels, this leaves the game's active flag, the menu buttons and the
// banner as they are.
void TablePanelsRummy::ShowResumePanel(bool show) {
    if (show) PanelContentRummy::Ensure(ResumePanel);
    if (ResumePanel) ResumePanel->SetActive(show);
    SetOpenFlag(ResumePanel, show);
}

void TablePanelsRummy::VewScoreOfRummy() {
    HideBannerOnTop(false);
    ITableRewardsRummy::Current().ShowWinAnimation(false);
}

// The links set on this component come first, with the scene's instances as fallback. The exit and
// resume panels are not counted.
bool TablePanelsRummy::AnyPanelOpen() const {
    const SettingsRummy* settings = SettingsRummy::GetInstance();
    const TableMessageBoxRummy* box = MessageBox ? MessageBox : TableMessageBoxRummy::GetInstance();
    const ScoreBoardRummy* score = ScoreBoard ? ScoreBoard : ScoreBoardRummy::GetInstance();
    return (settings && settings->IsShowing()) || (box && box->IsShowing()) || _isRulesShowing ||
           (score && score->ScorePanelIsActive());
}

// Covers the same four pop-ups as AnyPanelOpen, each through its own closing call so that its side
// effects run too.
void TablePanelsRummy::CloseAllPanels() {
    if (SettingsRummy* settings = SettingsRummy::GetInstance(); settings && settings->IsShowing())
        settings->ClosePanel(true);
    TableMessageBoxRummy* box = MessageBox ? MessageBox : TableMessageBoxRummy::GetInstance();
    if (box && box->IsShowing()) {
        // Closing a question answers it "no".
        box->No();
    }
    if (_isRulesShowing) ShowRulesPanel(false);
    ScoreBoardRummy* score = ScoreBoard ? ScoreBoard : ScoreBoardRummy::GetInstance();
    if (score && score->ScorePanelIsActive()) score->ShowScoreBoard(false);
}

// ---------------------------------------------------------------- new game

int TablePanelsRummy::NewGameLoss() {
    // The exit charge, the warning text and the balance checks all take their amount from here, so
    // they agree.
    return ZeltoUtil::GetCoinPerPoint(kNewGamePoints);
}

bool TablePanelsRummy::IsLowInCoins(int totalCoinsToLose) {
    // A balance equal to the loss is enough: with a loss of 160, 160 coins pass and 159 bring up
    // the message.
    if (Currency::GetCurrencyValue(ECurrency::coin) >= totalCoinsToLose) return false;
    TableMessageRummy message;
    message.MessageKind = TableMessageRummy::Kind::Informative;
    message.Title = "Low Currency";
    message.Text = "You don't have enough currency to play new game.";
    message.YesLabel = "OK";
    message.CanWatchRewardAds = true;
    if (TableMessageBoxRummy* box = MessageBox ? MessageBox : TableMessageBoxRummy::GetInstance())
        box->ShowMessageInPanel(std::move(message));
    // True even when there is no message box to show, so callers stop either way.
    return true;
}

void TablePanelsRummy::LoadNewGame(bool informCoinDeduct) {
    const int loss = NewGameLoss();
    // Without a warning nothing is charged, though StartNewGame still checks the balance.
    if (!informCoinDeduct || loss == 0) {
        StartNewGame(false);
        return;
    }
    // Checked before asking, so the player is not offered a game the balance can't cover.
    if (IsLowInCoins(loss)) return;
    TableMessageRummy message;
    message.MessageKind = TableMessageRummy::Kind::Confirmative;
    message.Title = "New Game";
    message.Text = "You will lose " + std::to_string(loss) + " coins. \n Do you want to start new game ?";
    message.NoLabel = "NO";
    message.YesLabel = "YES";
    message.OnYes = [this] {
        _warningPanelIsActive = false;
        StartNewGame(true);
    };
    message.OnNo = [this] { _warningPanelIsActive = false; };
    // Raised before the box is shown and lowered by either answer. With no box no answer can come,
    // so the else branch lowers it again.
    _warningPanelIsActive = true;
    if (TableMessageBoxRummy* box = MessageBox ? MessageBox : TableMessageBoxRummy::GetInstance())
        box->ShowMessageInPanel(std::move(message));
    else
        _warningPanelIsActive = false;
}

void TablePanelsRummy::StartNewGame(bool warned) {
    const int loss = NewGameLoss();
    // Checked again because the balance may have changed while the question was open, and the
    // unwarned path has had no check yet. Returning here leaves both the coins and the saved game
    // untouched.
    if (IsLowInCoins(loss)) return;
    {
        SaveBatch batch;  // as on leaving: the charge and the deletion together
        if (warned && loss > 0) Currency::DecreaseCurrency(ECurrency::coin, loss);
        if (SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance()) save->ClearSavedData();
    }
    // Outside the batch's scope, so the batch has ended before the scene is loaded again.
    ZeltoUtil::LoadGameScene(GameActionsEnum::restart);
}

// ---------------------------------------------------------------- the results

void TablePanelsRummy::ShowPointsBadge(PlayerRummy& seat, bool isWinner) {
    WinnerTrophyRummy* trophy = Trophy ? Trophy : WinnerTrophyRummy::GetInstance();
    ScoreSetterInProfilePicRummy* badge =
        trophy ? trophy->GetPointShowingCanvasOfPlayers(seat.PlayerIndex()) : nullptr;
    // With no trophy object, or no badge for this seat's index, the call does nothing.
    if (!badge) return;
    if (isWinner)
        badge->SetWinText(seat);
    else
        badge->SetScore(seat);
}

void TablePanelsRummy::StartWinnerPresentation(PlayerRummy& winner) {
    if (WinnerTrophyRummy* trophy = Trophy ? Trophy : WinnerTrophyRummy::GetInstance())
        trophy->ScaleToDestination(winner);
}

void TablePanelsRummy::ResetWinnerPresentation() {
    if (WinnerTrophyRummy* trophy = Trophy ? Trophy : WinnerTrophyRummy::GetInstance())
        trophy->ResetWinnerTrophysEverything();
}

}  // namespace table
