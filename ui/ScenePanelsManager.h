#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneInstance.h"

// Numbers the open panels of a scene like a stack and turns the back key into "close the top
// panel" (or, with none open, a request for the exit panel).
class ScenePanelsManager : public Component, public SceneInstance<ScenePanelsManager> {
public:
    // The next number, recorded as open. Numbers only grow while panels stay open.
    int GetMyIndex();
    void RemoveThePanelInfo(int index);
    void CloseCurrentPanel();
    // Forgets every open panel (the panels themselves are closed by whoever asked).
    void CloseAllPanels();
    bool IsPanelOpen() const { return !openPanelIndexList.empty(); }
    void BackButtonPressed();
    void OpenExitPanel();
    void UpdateExitPanelStatus(bool open) { _exitPanelIsOpen = open; }
    bool IsExitPanelOpen() const { return _exitPanelIsOpen; }

    // The back key closes the top panel; a screen that handles the back key itself (the table)
    // switches this off.
    bool ClosesTopPanelOnBack = true;

    static int CurrentPanelIndex() { return currentPanelIndex; }
    const std::vector<int>& OpenPanels() const { return openPanelIndexList; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _exitPanelIsOpen = false;
    static inline int currentPanelIndex = 0;
    std::vector<int> openPanelIndexList;
    Event<int>::Subscription _informClose;
    Event<bool>::Subscription _exitStatus;
    Event<>::Subscription _forceClose;
};
