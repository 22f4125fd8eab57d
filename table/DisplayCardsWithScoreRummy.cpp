/*
 * Fills and shows the results board at the end of a game. WinCardsDisplay reads the seats and
 * their points from PlayersManagerRummy, puts the winner first, hands one seat to each
 * ResultBoardItem row and sizes the box to the rows it filled. Start hides the panel and hooks up
 * both buttons, which pass their clicks on to the rewards and the table's panels. The points must
 * be final before WinCardsDisplay runs, since it sorts by them as they stand.
 */
#include "table/DisplayCardsWithScoreRummy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "table/ITableRewardsRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/ResultBoardItem.h"
#include "table/TableLinksRummy.h"
#include "table/TablePanelsRummy.h"

namespace table {

void DisplayCardsWithScoreRummy::Awake() {
    RegisterInstance(this);
}

void DisplayCardsWithScoreRummy::OnDestroy() {
    ClearInstance(this);
}

void DisplayCardsWithScoreRummy::Start() {
    if (WinnerPanel) WinnerPanel->SetActive(false);
    if (NewGame) _clicks.push_back(NewGame->OnClick().Subscribe([this] { NewGamePressed(); }));
    if (HomeButton) _clicks.push_back(HomeButton->OnClick().Subscribe([this] { HomePressed(); }));
}

void DisplayCardsWithScoreRummy::WinCardsDisplay(int winnerIndex) {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (!players) return;
    std::vector<PlayerRummy*> seats = players->PlayersList;
    const int n = static_cast<int>(seats.size());
    PlayerRummy* winner = players->GetPlayer(winnerIndex);
    // Rows beyond the table's seats stay hidden.
    for (std::size_t i = 0; i < PlayersPosition.size(); ++i)
        if (PlayersPosition[i]) PlayersPosition[i]->GetGameObject().SetActive(static_cast<int>(i) < n);

    std::vector<PlayerRummy*> others;
    for (PlayerRummy* seat : seats)
        if (seat != winner) others.push_back(seat);
    // Seats with equal points keep their order in PlayersList: losers 1, 2 and 3 with 20, 5 and 20
    // points come out as 2, 1, 3.
    std::stable_sort(others.begin(), others.end(), [](const PlayerRummy* a, const PlayerRummy* b) {
        return a->Hand.playerPoint < b->Hand.playerPoint;
    });
    _rowSeats.clear();
    std::size_t row = 0;
    // A missing row ends the filling: row does not move past it, so the seats still to come are
    // dropped too, and _rowSeats holds only seats that got a row.
    auto fill = [&](PlayerRummy* seat, bool isWinner) {
        if (row >= PlayersPosition.size() || !PlayersPosition[row]) return;
        PlayersPosition[row]->SetPos(*seat, isWinner);
        PlayersPosition[row]->GetGameObject().SetActive(true);
        _rowSeats.push_back(seat->PlayerIndex());
        ++row;
    };
    if (winner) fill(winner, true);
    for (PlayerRummy* seat : others) fill(seat, false);

    // Only filled rows count, so four of them give 453 + 141 * 3 = 876; the width stays as it was.
    if (Box) Box->SetSizeDelta({Box->SizeDelta().x, BoardHeight(static_cast<int>(row))});
    ShowNewGameButton();
    if (HomeButton) HomeButton->GetGameObject().SetActive(true);
    if (CurrentPoints) CurrentPoints->GetGameObject().SetActive(false);
    if (WinnerPanel) WinnerPanel->SetActive(true);
    // The game's experience was counted with its coins (WinnerTrophyRummy), before the board.
}

void DisplayCardsWithScoreRummy::ShowNewGameButton() {
    if (NewGame) NewGame->GetGameObject().SetActive(true);
}

void DisplayCardsWithScoreRummy::HideCardShowPanel() {
    if (WinnerPanel) WinnerPanel->SetActive(false);
}

bool DisplayCardsWithScoreRummy::IsShown() const {
    return WinnerPanel && WinnerPanel->ActiveInHierarchy();
}

void DisplayCardsWithScoreRummy::NewGamePressed() {
    // The new game is loaded from the callback, so the rewards side decides when it starts.
    ITableRewardsRummy::Current().RateOrContinueGame([] { TableLinksRummy::Panels().LoadNewGame(false); });
}

void DisplayCardsWithScoreRummy::HomePressed() {
    if (TablePanelsRummy* panels = TablePanelsRummy::GetInstance()) panels->ExitYesPressed(true);
}

}  // namespace table
