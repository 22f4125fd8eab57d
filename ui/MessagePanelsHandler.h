#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneInstance.h"
#include "ui/MessagePanelView.h"

// Picks the dialogue template for a message record and hands both to whoever shows dialogues in
// this scene (the MessagePanelsLoader).
class MessagePanelsHandler : public Component, public SceneInstance<MessagePanelsHandler> {
public:
    static inline Event<std::shared_ptr<PanelMessageDto>, const MessagePanelTemplate*>
        OnMessageToViewObtained;

    std::shared_ptr<const MessagePanelTemplate> DialogueBoxWithImage;
    std::shared_ptr<const MessagePanelTemplate> DialogueBoxWithOutImage;
    std::shared_ptr<const MessagePanelTemplate> DialogueBoxForAdConfirmation;

    void ShowMessageInPanel(std::shared_ptr<PanelMessageDto> record);
    // The template a record goes to.
    const MessagePanelTemplate* TemplateFor(const PanelMessageDto& record) const;

    // Shows through the scene's handler; false when the scene has none.
    static bool Show(std::shared_ptr<PanelMessageDto> record);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
