/*
 * Shows which requirements the hand meets and opens the ticks panel for a short while when one is
 * first met. The Enable methods set a tick and may call StartAchieved, whose routine opens the
 * panel, waits and closes it again. At most one timed routine is kept in _running, and the
 * achievement button stays hidden while the panel counts as open.
 */
#include "table/IndicatorsForArrangedRummy.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "table/GameManagerRummy.h"

namespace table {

namespace {
void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void IndicatorsForArrangedRummy::Awake() { RegisterInstance(this); }

void IndicatorsForArrangedRummy::OnDestroy() { ClearInstance(this); }

void IndicatorsForArrangedRummy::Start() {
    // The panel may already have been opened before Start runs; hiding it then would cut that
    // opening short.
    if (!_achievementIndicatorPanelActive) SetActive(IndicatorsForAchievedSets, false);
}

void IndicatorsForArrangedRummy::SetIndicationsAtBeginning() {
    SetActive(PureRunTick, false);
    SetActive(ZeroPointTick, false);
    const bool indian = GameManagerRummy::CountryGameType == GameVariantRummy::Indian;
    if (indian) {
        if (ZeroPointText) ZeroPointText->SetText("0 point");
        if (PureRun) PureRun->SetText("First life");
        if (PureRun2) PureRun2->SetText("Second life");
    } else {
        if (ZeroPointText) ZeroPointText->SetText("Set of four cards");
        if (PureRun) PureRun->SetText("Pure run");
    }
    SetActive(PureRun2Row, indian);
    if (!indian) SetActive(PureRun2Tick, false);
}

void IndicatorsForArrangedRummy::ShowAchievedButton(bool toShow) {
    // The wish is kept even while the panel is open, and the routines apply it once they close the
    // panel.
    _buttonWanted = toShow;
    if (AchievedShowButton) AchievedShowButton->GetGameObject().SetActive(toShow && !_achievementIndicatorPanelActive);
}

void IndicatorsForArrangedRummy::StartAchieved() {
    if (_achievementIndicatorPanelActive) return;
    // A pending CloseAfter must be stopped, or it would hide the reopened panel part way through
    // its two seconds.
    StopRoutine(_running);
    _running = StartRoutine(OpenForAWhile());
}

Routine IndicatorsForArrangedRummy::OpenForAWhile() {
    _achievementIndicatorPanelActive = true;
    ++_timesOpened;
    if (AchievedShowButton) AchievedShowButton->GetGameObject().SetActive(false);
    SetActive(IndicatorsForAchievedSets, true);
    co_await Wait::Realtime(kOpenSeconds);
    _achievementIndicatorPanelActive = false;
    SetActive(IndicatorsForAchievedSets, false);
    ShowAchievedButton(_buttonWanted);
}

void IndicatorsForArrangedRummy::CloseAchievedPanel() {
    StopRoutine(_running);
    _running = StartRoutine(CloseAfter());
}

Routine IndicatorsForArrangedRummy::CloseAfter() {
    // The flag drops before the wait, so during this last second the panel is still visible but
    // StartAchieved may open it anew.
    _achievementIndicatorPanelActive = false;
    co_await Wait::Realtime(kCloseSeconds);
    SetActive(IndicatorsForAchievedSets, false);
    ShowAchievedButton(_buttonWanted);
}

void IndicatorsForArrangedRummy::Enable(GameObject* tick, bool toEnable, bool& announced) {
    SetActive(tick, toEnable);
    // The panel opens by itself once per scene for each requirement, not on every regain.
    if (toEnable && !announced) {
        announced = true;
        // If the panel is already open this does nothing, so two requirements met together share
        // one opening and both count as announced.
        StartAchieved();
    }
}

void IndicatorsForArrangedRummy::EnablePureRunTick(bool toEnable) { Enable(PureRunTick, toEnable, _pureRunAnnounced); }
void IndicatorsForArrangedRummy::EnableZeroPointTick(bool toEnable) {
    Enable(ZeroPointTick, toEnable, _zeroPointAnnounced);
}
void IndicatorsForArrangedRummy::EnablePureRun2Tick(bool toEnable) {
    Enable(PureRun2Tick, toEnable, _pureRun2Announced);
}

void IndicatorsForArrangedRummy::HideAllTicks() {
    SetActive(PureRunTick, false);
    SetActive(ZeroPointTick, false);
    SetActive(PureRun2Tick, false);
}

}  // namespace table
