#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class Button;
class GameObject;
class RectTransform;
class ScrollSnapRect;
class Transform;

// Fills a carousel with cards (the table list of the lobby), with two demo buttons that add and
// remove tinted sample cards.
class ScrollListHelper final : public Component {
public:
    using ItemTemplate = std::function<GameObject&(Transform* parent)>;

    ItemTemplate ItemPrefab;
    Transform* HideenItemHolder = nullptr;  // where cleared cards wait; null: nowhere
    Button* AddItemButton = nullptr;
    Button* RemoveItemButton = nullptr;
    int index = 0;
    std::vector<Color> listColor{Color::FromRgba8(233, 161, 28), Color::FromRgba8(36, 112, 178),
                                 Color::FromRgba8(46, 160, 84), Color::FromRgba8(198, 52, 52)};

    void SetList(RectTransform* container, ScrollSnapRect* snap);
    void AddNewItems(const std::vector<GameObject*>& cards, bool clearAll);
    void ScrollTo(int item);
    bool NeedsScrollToCenter(GameObject& card);
    void AddItemToScrollView(GameObject& card);

protected:
    void Start() override;

private:
    void AddDemoItem();
    void RemoveDemoItem();
    RectTransform* _container = nullptr;
    ScrollSnapRect* _scrollSnapRect = nullptr;
    Event<>::Subscription _addSub;
    Event<>::Subscription _removeSub;
};
