#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/MessagePanelView.h"

class GameObject;
class Transform;

// Makes dialogue instances from templates, once per template, and reuses them.
class PanelLoader : public Component {
public:
    std::vector<WeakRef<MessagePanelView>> MessagePanels;
    WeakRef<Transform> ContainerForInstantiateObj;

    // The instance made from this template, made now when there is none (nullptr when that fails).
    MessagePanelView* GetRequiredPanel(const MessagePanelTemplate& panelTemplate);
    MessagePanelView* GetNewMessagePanel(const MessagePanelTemplate& panelTemplate);
    // Draws the object above its siblings.
    static void SetThePanelToFront(GameObject* object);
};
