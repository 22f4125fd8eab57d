/*
 * Finds a dialogue view by its template's identifier among those made before, and builds one when
 * none matches. Weak references let views be destroyed elsewhere; dead entries are dropped during
 * the search.
 */
#include "ui/PanelLoader.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/PrintLog.h"

MessagePanelView* PanelLoader::GetRequiredPanel(const MessagePanelTemplate& panelTemplate) {
    for (auto it = MessagePanels.begin(); it != MessagePanels.end();) {
        MessagePanelView* view = it->Get();
        if (!view || view->IsDestroyPending() || view->GetGameObject().IsDestroyPending()) {
            // erase gives the next position, so the loop must not advance again. Entries after a
            // match are left for a later search.
            it = MessagePanels.erase(it);
            continue;
        }
        if (view->Identifier == panelTemplate.Identifier) return view;
        ++it;
    }
    return GetNewMessagePanel(panelTemplate);
}

MessagePanelView* PanelLoader::GetNewMessagePanel(const MessagePanelTemplate& panelTemplate) {
    Transform* container = ContainerForInstantiateObj.Get();
    // Without a container, or once it is destroyed, views go under this object.
    if (!container) container = &GetTransform();
    if (!panelTemplate.Make) return nullptr;
    try {
        MessagePanelView* view = panelTemplate.Make(*container);
        if (!view) return nullptr;
        // Stamped from the template, because the next search compares this name; otherwise a
        // second instance would be made.
        view->Identifier = panelTemplate.Identifier;
        MessagePanels.emplace_back(view);
        return view;
    } catch (const std::exception& e) {
        // A failing builder is logged and becomes a null result, which callers must check.
        PrintLog::Error(std::string("Could not make the dialogue ") + panelTemplate.Identifier + ": " +
                        e.what());
        return nullptr;
    }
}

void PanelLoader::SetThePanelToFront(GameObject* object) {
    if (!object) return;
    Transform& t = object->GetTransform();
    // Without a parent there are no siblings to reorder.
    if (!t.Parent()) return;
    t.SetAsLastSibling();
}
