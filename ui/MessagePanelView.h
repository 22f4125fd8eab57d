#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "ui/PanelMessageDto.h"

class MessagePanelView;
class Transform;

// What a dialogue instance is made from: a name, and a builder that makes one instance under a
// parent (the object comes back hidden). Several instances of one template share its name.
struct MessagePanelTemplate {
    std::string Identifier;
    std::function<MessagePanelView*(Transform& parent)> Make;
};

// Base of the views that show a message record.
class MessagePanelView : public Component {
public:
    std::string Identifier;
    std::shared_ptr<PanelMessageDto> PanelMessageData;

    virtual void SetData(std::shared_ptr<PanelMessageDto> record);
};
