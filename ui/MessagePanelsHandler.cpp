/*
 * Chooses a template for each message record and announces the pair through a static event, so the
 * handler needs no link to the object that shows dialogues.
 */
#include "ui/MessagePanelsHandler.h"

void MessagePanelsHandler::Awake() {
    RegisterInstance(this);
}
void MessagePanelsHandler::Start() {
    RegisterInstance(this);
}
void MessagePanelsHandler::OnDestroy() {
    ClearInstance(this);
}

const MessagePanelTemplate* MessagePanelsHandler::TemplateFor(const PanelMessageDto& record) const {
    // Tested before the picture, so an ad offer with an image still gets the ad template. A record
    // with only image_url counts as having no image.
    if (dynamic_cast<const AdConfirmativePanelMessage*>(&record)) return DialogueBoxForAdConfirmation.get();
    return record.image ? DialogueBoxWithImage.get() : DialogueBoxWithOutImage.get();
}

void MessagePanelsHandler::ShowMessageInPanel(std::shared_ptr<PanelMessageDto> record) {
    if (!record) return;
    const MessagePanelTemplate* chosen = TemplateFor(*record);
    OnMessageToViewObtained.Invoke(std::move(record), chosen);
}

bool MessagePanelsHandler::Show(std::shared_ptr<PanelMessageDto> record) {
    MessagePanelsHandler* handler = GetInstance();
    // True means a handler was found, not that a dialogue appeared: a null record or an unset
    // template still gives true.
    if (!handler) return false;
    handler->ShowMessageInPanel(std::move(record));
    return true;
}
