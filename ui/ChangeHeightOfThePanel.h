#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GameObject;
class RectTransform;

// Folds a strip of buttons down to its small height and back (the exit panel's button strip).
class ChangeHeightOfThePanel final : public Component {
public:
    RectTransform* ButtonHoldingPanel = nullptr;
    float MinimumPanelHeight = 192;
    float MaxPanelHeight = 252;
    GameObject* PanelToHideOnMinimize = nullptr;
    float time = 0.2f;  // seconds of game time
    float delay = 0.1f;

    void MinimizeTheButtonPanel(bool minimize);

private:
    Routine ChangeHeight(bool minimize);
    RoutineId _running = 0;
};
