/*
 * Each enabling of the panel folds the strip at once, writes the exit charge and then calls
 * RefreshPanel, which unfolds the strip only when the coin rate is above zero.
 */
#include "table/GameSceneExitPanelScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoUtil.h"
#if RUMMY_UI_AVAILABLE
#include "ui/ChangeHeightOfThePanel.h"
#endif

namespace table {

int GameSceneExitPanelScript::ExitCharge() {
    return ZeltoUtil::GetCoinPerPoint(kExitPoints);
}

void GameSceneExitPanelScript::OnEnable() {
    // Folded at once, so the line never flashes at a practice table.
    if (ButtonArea) ButtonArea->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, FoldedHeight);
    if (CoinLine) CoinLine->SetActive(false);
    _expanded = false;
    if (CoinText) CoinText->SetText("You will lose " + std::to_string(ExitCharge()));
    RefreshPanel(ZeltoConstants::GameRate <= 0);
}

void GameSceneExitPanelScript::RefreshPanel(bool minimize) {
    // Holds the state asked for, even while the delayed fold or unfold has yet to run.
    _expanded = !minimize;
#if RUMMY_UI_AVAILABLE
    if (Height) {
        Height->delay = kFoldDelay;
        Height->time = kFoldSeconds;
        Height->MinimizeTheButtonPanel(minimize);
        return;
    }
#endif
    // Reached when no Height is set or the UI is not built in: the line then switches without a
    // delay.
    if (CoinLine) CoinLine->SetActive(!minimize);
}

}  // namespace table
