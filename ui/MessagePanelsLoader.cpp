#include "ui/MessagePanelsLoader.h"

#include "engine/core/GameObject.h"
#include "ui/AnimatedPanel.h"
#include "ui/MessagePanelsHandler.h"

void MessagePanelsLoader::Awake() {
    _listening = MessagePanelsHandler::OnMessageToViewObtained.Subscribe(
        [this](std::shared_ptr<PanelMessageDto> record, const MessagePanelTemplate* t) {
            ShowMessageWithPanel(std::move(record), t);
        });
}

void MessagePanelsLoader::OnDestroy() {
    _listening.Reset();
}

void MessagePanelsLoader::ShowMessageWithPanel(std::shared_ptr<PanelMessageDto> record,
                                               const MessagePanelTemplate* panelTemplate) {
    if (!record || !panelTemplate) return;
    MessagePanelView* view = GetRequiredPanel(*panelTemplate);
    if (!view) return;
    GameObject& object = view->GetGameObject();
    // An instance still playing its closing animation would hide the new message when it ends:
    // finish that close now and open afresh.
    if (auto* panel = object.GetComponent<AnimatedPanel>();
        panel && object.ActiveSelf() && panel->ClosingBegun())
        object.SetActive(false);
    SetThePanelToFront(&object);
    object.SetActive(true);
    view->SetData(std::move(record));
}
