#include "ui/ScenePanelsManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "ui/PanelsHandlerEvent.h"

void ScenePanelsManager::Awake() {
    RegisterInstance(this);
    // A new scene starts with no panel open.
    currentPanelIndex = 0;
    _informClose =
        PanelsHandlerEvent::InformPanelClose.Subscribe([this](int index) { RemoveThePanelInfo(index); });
    _exitStatus = PanelsHandlerEvent::ExitPanelOpenStatusEvent.Subscribe(
        [this](bool open) { UpdateExitPanelStatus(open); });
    _forceClose = PanelsHandlerEvent::OnForceCLoseAllPanels.Subscribe([this] { CloseAllPanels(); });
}

void ScenePanelsManager::Start() {
    RegisterInstance(this);
}

void ScenePanelsManager::OnDestroy() {
    ClearInstance(this);
    _informClose.Reset();
    _exitStatus.Reset();
    _forceClose.Reset();
}

int ScenePanelsManager::GetMyIndex() {
    currentPanelIndex += 1;
    openPanelIndexList.push_back(currentPanelIndex);
    return currentPanelIndex;
}

void ScenePanelsManager::RemoveThePanelInfo(int index) {
    if (openPanelIndexList.empty()) return;
    auto it = std::find(openPanelIndexList.begin(), openPanelIndexList.end(), index);
    if (it != openPanelIndexList.end()) openPanelIndexList.erase(it);
    currentPanelIndex = openPanelIndexList.empty() ? 0 : openPanelIndexList.back();
}

void ScenePanelsManager::CloseCurrentPanel() {
    PanelsHandlerEvent::RequestPanelClose.Invoke(currentPanelIndex);
}

void ScenePanelsManager::CloseAllPanels() {
    if (openPanelIndexList.empty()) return;
    openPanelIndexList.clear();
    currentPanelIndex = 0;
}

void ScenePanelsManager::BackButtonPressed() {
    if (!IsPanelOpen()) {
        OpenExitPanel();
    } else if (ClosesTopPanelOnBack) {
        // Only the top panel is asked; one that refuses (a mandatory update) keeps the stack as it is.
        CloseCurrentPanel();
    }
}

void ScenePanelsManager::OpenExitPanel() {
    PanelsHandlerEvent::OnRequestExitPanelOpen.Invoke();
}

void ScenePanelsManager::Update() {
    Input& input = Engine::Current().GetInput();
    // A back press taken by a text field (ending its edit) goes no further.
    if (input.GetBackDown() && !input.BackConsumed()) BackButtonPressed();
}
