/*
 * On each enabling, waits CloseTimer real seconds and then closes the panel, if it still exists,
 * as though a button had been clicked.
 */
#include "ui/PanelCloser.h"

#include "ui/AnimatedPanel.h"

void PanelCloser::OnEnable() {
    StartRoutine(CloseLater());
}

Routine PanelCloser::CloseLater() {
    co_await Wait::Realtime(CloseTimer);
    if (AnimatedPanel* panel = PanelToClose.Get()) {
        panel->SetClosedWithButtonClick(true);
        panel->CloseIt();
    }
}
