#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

class Button;
class GameObject;
class Text;

namespace table {

// The requirement ticks (first life, second life, zero points) on a small panel that opens by
// itself the first time in a scene each requirement is met, and on the achievement button.
class IndicatorsForArrangedRummy final : public Component, public SceneInstance<IndicatorsForArrangedRummy> {
public:
    GameObject* PureRunTick = nullptr;
    GameObject* ZeroPointTick = nullptr;
    GameObject* PureRun2Tick = nullptr;
    GameObject* PureRun2Row = nullptr;  // the third row, hidden in "nepali"
    GameObject* IndicatorsForAchievedSets = nullptr;  // the ticks panel
    Text* ZeroPointText = nullptr;
    Text* PureRun = nullptr;
    Text* PureRun2 = nullptr;
    Button* AchievedShowButton = nullptr;

    // Seconds of real time the panel stays open when it opens by itself.
    static constexpr double kOpenSeconds = 2.0;
    static constexpr double kCloseSeconds = 1.0;

    void SetIndicationsAtBeginning();
    void ShowAchievedButton(bool toShow);
    void StartAchieved();
    void CloseAchievedPanel();
    void EnablePureRunTick(bool toEnable);
    void EnableZeroPointTick(bool toEnable);
    void EnablePureRun2Tick(bool toEnable);
    void HideAllTicks();

    bool PanelOpen() const { return _achievementIndicatorPanelActive; }
    // How often the panel has opened by itself or by the button (for tests).
    int TimesOpened() const { return _timesOpened; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine OpenForAWhile();
    Routine CloseAfter();
    void Enable(GameObject* tick, bool toEnable, bool& announced);

    bool _achievementIndicatorPanelActive = false;
    bool _pureRunAnnounced = false, _zeroPointAnnounced = false, _pureRun2Announced = false;
    bool _buttonWanted = false;
    int _timesOpened = 0;
    RoutineId _running = 0;
};

}  // namespace table
