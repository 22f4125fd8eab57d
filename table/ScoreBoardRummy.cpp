/*
 * Shows or hides the score panel during play, pausing the game while it is up and resuming it
 * afterwards. Showing first makes sure the panel's inside exists, then fills one line per seat
 * from the live hands. Resume leads back into the same method with false. The lines are a snapshot
 * taken at each showing, not kept up to date while the panel is open.
 */
#include "table/ScoreBoardRummy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "table/GameManagerRummy.h"
#include "table/GameSpeedRummy.h"
#include "table/PanelContentRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/TableLinksRummy.h"
#include "table/WindowsHandlerRummy.h"
#include "ui/Animator.h"

namespace table {

void ScoreBoardRummy::Awake() {
    RegisterInstance(this);
}

void ScoreBoardRummy::OnDestroy() {
    ClearInstance(this);
}

void ScoreBoardRummy::Start() {
    if (ScorePanel) ScorePanel->SetActive(false);
    TakeButtons();
}

// Emptying _clicks first keeps one subscription to Resume however often this is called. Before the
// panel's inside is made Resume is null and the list stays empty.
void ScoreBoardRummy::TakeButtons() {
    _clicks.clear();
    if (Resume) _clicks.push_back(Resume->OnClick().Subscribe([this] { ShowScoreBoard(false); }));
}

void ScoreBoardRummy::FillLines() {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    for (std::size_t i = 0; i < SeatLines.size(); ++i) {
        Text* line = SeatLines[i];
        if (!line) continue;
        PlayerRummy* seat = players && i < players->PlayersList.size() ? players->PlayersList[i] : nullptr;
        line->GetGameObject().SetActive(seat != nullptr);
        if (!seat) continue;
        const HandRummy& hand = seat->Hand;
        if (seat->IsHuman())
            line->SetText("You   -   Points : " + std::to_string(hand.playerPoint));
        else
            line->SetText(hand.Name + "   -   " + std::to_string(hand.CardList.size()) + " cards");
    }
}

void ScoreBoardRummy::ShowScoreBoard(bool show) {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    // Once the game is finished neither showing nor hiding does anything, so the panel's state and
    // the game's activity stay as they were.
    if (game && game->Flags().GameFinished) return;
    // Must come before the buttons and lines are read below, since they are null until the inside
    // is made.
    PanelContentRummy::Ensure(ScorePanel);
    if (ScorePanel) ScorePanel->SetActive(true);
    _scorePanelIsActive = show;
    if (ScorePanel)
        if (auto* animator = ScorePanel->GetComponent<Animator>()) animator->SetBool("openPanel", show);
    if (show) {
        TableLinksRummy::Panels().HideBannerOnTop(false);
        if (game) game->MakeGameInactive();
        if (NextRound) NextRound->GetGameObject().SetActive(false);
        if (Resume) Resume->GetGameObject().SetActive(true);
        if (WinnerInfoPanel) WinnerInfoPanel->SetActive(true);
        FillLines();
        return;
    }
    TableLinksRummy::Panels().ShowBannerOnTop(false);
    if (game) game->MakeGameActive();
    WindowsHandlerRummy* windows = WindowsHandlerRummy::GetInstance();
    // The back key closes panels without touching the speed.
    if (!windows || !windows->BackButtonIsPressed()) GameSpeedRummy::ResumeTimeScale();
    if (ScorePanel) ScorePanel->SetActive(false);
}

}  // namespace table
