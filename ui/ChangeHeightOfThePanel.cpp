/*
 * Each request stops the fold in progress and starts a new routine, which measures the height
 * after its delay, so a reversal continues from where the strip stands.
 */
#include "ui/ChangeHeightOfThePanel.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

void ChangeHeightOfThePanel::MinimizeTheButtonPanel(bool minimize) {
    if (_running) StopRoutine(_running);
    _running = StartRoutine(ChangeHeight(minimize));
}

Routine ChangeHeightOfThePanel::ChangeHeight(bool minimize) {
    // Hidden in both directions; it returns only once the strip is fully open.
    if (PanelToHideOnMinimize) PanelToHideOnMinimize->SetActive(false);
    const float target = minimize ? MinimumPanelHeight : MaxPanelHeight;
    co_await Wait::Seconds(delay);
    if (ButtonHoldingPanel) {
        const float from = ButtonHoldingPanel->Size().y;
        double elapsed = 0;
        // From 252 to 192 over 0.2 s, 0.05 s gives t = 0.25 and height 237. A time of zero skips
        // the loop.
        while (time > 0 && elapsed < time) {
            const float t = static_cast<float>(elapsed / time);
            ButtonHoldingPanel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                                          Mathf::Lerp(from, target, t));
            co_await Wait::NextFrame();
            elapsed += Engine::Current().GetClock().DeltaTime();
        }
        // The loop ends before t reaches 1, so the exact target is set here.
        ButtonHoldingPanel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, target);
    }
    if (!minimize && PanelToHideOnMinimize) PanelToHideOnMinimize->SetActive(true);
    _running = 0;
}
