/*
 * Turns a back press into one step out of the table. Update polls the input each frame, and
 * BackButtonPressed picks a single action: close the exit panel, else close the open panels, else
 * show the exit panel. ExitGame leaves for the main scene.
 */
#include "table/WindowsHandlerRummy.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "progression/ZeltoUtil.h"
#include "table/GameManagerRummy.h"
#include "table/GameSpeedRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/TablePanelsRummy.h"

namespace table {

void WindowsHandlerRummy::Awake() {
    RegisterInstance(this);
}

void WindowsHandlerRummy::OnDestroy() {
    ClearInstance(this);
}

void WindowsHandlerRummy::Update() {
    const Input& input = Engine::Current().GetInput();
    // A back press a text field took is not ours.
    if (input.GetBackDown() && !input.BackConsumed()) BackButtonPressed();
}

void WindowsHandlerRummy::BackButtonPressed() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game || !game->Flags().GameStarted) return;
    TablePanelsRummy* panels = TablePanelsRummy::GetInstance();
    if (!panels) return;
    // Tested before AnyPanelOpen, because leaving the exit panel must also resume time.
    if (panels->ExitPanelIsActive()) {
        _backButtonIsPressed = false;
        GameSpeedRummy::ResumeTimeScale();
        panels->ShowExitPanel(false);
        return;
    }
    _backButtonIsPressed = true;
    if (panels->AnyPanelOpen())
        panels->CloseAllPanels();
    else
        panels->ShowExitPanel(true);
}

void WindowsHandlerRummy::ExitGame() {
    // These values are static and outlive the scene, so they are reset before the next one loads.
    GameManagerRummy::IsFirstGame = true;
    PlayersManagerRummy::NumberOfPlayers = 0;
    ZeltoUtil::LoadMainScene(GameActionsEnum::exit_game);
}

}  // namespace table
