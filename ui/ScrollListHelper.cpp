/*
 * Puts cards into the container that a ScrollSnapRect lays out, and has that carousel lay them out
 * again after each batch. Container and carousel come from SetList, or are looked up in Start
 * where still null. Cards taken out are reparented to HideenItemHolder rather than destroyed, so
 * they can be added again.
 */
#include "ui/ScrollListHelper.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollView.h"
#include "ui/ScrollSnapRect.h"

void ScrollListHelper::SetList(RectTransform* container, ScrollSnapRect* snap) {
    _container = container;
    _scrollSnapRect = snap;
}

// Fills in only what is still null, so values given to SetList before this runs are kept.
void ScrollListHelper::Start() {
    if (!_scrollSnapRect) _scrollSnapRect = GetComponentInChildren<ScrollSnapRect>(true);
    if (!_container && _scrollSnapRect)
        if (ScrollView* scroll = _scrollSnapRect->GetComponent<ScrollView>()) _container = scroll->Content();
    if (AddItemButton) _addSub = AddItemButton->OnClick().Subscribe([this] { AddDemoItem(); });
    if (RemoveItemButton) _removeSub = RemoveItemButton->OnClick().Subscribe([this] { RemoveDemoItem(); });
}

void ScrollListHelper::AddItemToScrollView(GameObject& card) {
    if (_container) card.GetTransform().SetParent(&_container->GetTransform(), false);
}

void ScrollListHelper::AddNewItems(const std::vector<GameObject*>& cards, bool clearAll) {
    EngineLog::Info("## AddNewItems called");
    if (clearAll && _container) {
        // Works on a copy of the child list, because each SetParent changes the original.
        const std::vector<Transform*> children = _container->GetTransform().Children();
        for (Transform* child : children) child->SetParent(HideenItemHolder, false);
        if (AddItemButton) AddItemButton->GetGameObject().SetActive(false);
        if (RemoveItemButton) RemoveItemButton->GetGameObject().SetActive(false);
    }
    for (GameObject* card : cards) {
        if (!card) continue;
        // One card that throws is logged and the rest still go in.
        try {
            AddItemToScrollView(*card);
            card->SetActive(true);
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("## Failed to set parent") + e.what());
        }
    }
    // Once, after the whole batch; true makes the carousel measure the card width again.
    if (_scrollSnapRect) _scrollSnapRect->Reload(true);
}

void ScrollListHelper::ScrollTo(int item) {
    if (_scrollSnapRect) _scrollSnapRect->JumpTo(item);
}

bool ScrollListHelper::NeedsScrollToCenter(GameObject& card) {
    return _scrollSnapRect && _scrollSnapRect->NeedsScrollToCenter(card);
}

void ScrollListHelper::AddDemoItem() {
    if (!ItemPrefab || !_container) return;
    GameObject& item = ItemPrefab(&_container->GetTransform());
    item.SetName("NewItem" + std::to_string(index));
    // Tints repeat: with four colours, index 4 takes listColor[0]. The empty check keeps the
    // modulo from dividing by zero.
    if (!listColor.empty())
        if (auto* image = item.GetComponent<Image>())
            image->SetColor(listColor[static_cast<std::size_t>(index) % listColor.size()]);
    // RemoveDemoItem doesn't count down, so the numbering simply goes on.
    ++index;
    if (_scrollSnapRect) _scrollSnapRect->Reload(false);
}

void ScrollListHelper::RemoveDemoItem() {
    // An empty container would give child index -1 below.
    if (!_container || _container->GetTransform().ChildCount() == 0) return;
    Transform* last = _container->GetTransform().GetChild(_container->GetTransform().ChildCount() - 1);
    last->SetParent(HideenItemHolder, false);
    if (_scrollSnapRect) _scrollSnapRect->Reload(false);
}
