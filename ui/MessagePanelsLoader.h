/*
 * Listens to the handler's static event between Awake and OnDestroy, and for each record takes a
 * reused or new view, brings it to the front, activates it and then sets its data.
 */
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "ui/PanelLoader.h"

// Shows the dialogues the scene's MessagePanelsHandler asks for.
class MessagePanelsLoader : public PanelLoader {
public:
    void ShowMessageWithPanel(std::shared_ptr<PanelMessageDto> record,
                              const MessagePanelTemplate* panelTemplate);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Event<std::shared_ptr<PanelMessageDto>, const MessagePanelTemplate*>::Subscription _listening;
};
