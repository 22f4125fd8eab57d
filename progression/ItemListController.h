#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/widgets/LayoutGroup.h"

// A list on screen that keeps a pool of item views under a container. Views are made from the
// item template when the list needs more and are never destroyed; the caller fills them from
// ViewItemList. TData items are held by pointer: they belong to their manager.
template <typename TData, typename TView>
class ItemListController : public Component {
public:
    static constexpr double kLayoutDelay = 0.15;

    Transform* ListingContainer = nullptr;  // this object when unset
    std::vector<TData*> DataList;
    // Makes one view under the container (what copying the item template does).
    std::function<TView&(Transform& container)> ItemTemplate;
    std::vector<TView*> ViewItemList;
    LayoutGroup* SizeFitter = nullptr;

    void ManageTheList(std::vector<TData*> itemsData, const std::function<void()>& managed = {}) {
        DataList = std::move(itemsData);
        MangeTheShopItemsCount(static_cast<int>(DataList.size()));
        if (managed) managed();
    }

    void MangeTheShopItemsCount(int totalItemsToShow) {
        EnableLayout(totalItemsToShow == 0);
        while (static_cast<int>(ViewItemList.size()) < totalItemsToShow) {
            TView* view = CreateNewShopItem();
            if (!view) break;
            ViewItemList.push_back(view);
        }
    }

    void EnableTotalItems(int totalItemsToShow) {
        if (ViewItemList.empty()) return;
        for (int i = 0; i < static_cast<int>(ViewItemList.size()); ++i)
            ViewItemList[static_cast<std::size_t>(i)]->GetGameObject().SetActive(i < totalItemsToShow);
        EnableLayout(true);
    }

    TView* CreateNewShopItem() {
        if (!ItemTemplate) return nullptr;
        TView& view = ItemTemplate(Container());
        view.GetTransform().SetLocalScale({1, 1, 1});
        return &view;
    }

    // Switches the size fitter; a list shown just now waits a moment first so its first layout
    // runs with every view in place.
    void EnableLayout(bool enableLayout) {
        if (!IsActiveAndEnabled()) {
            ApplyLayout(enableLayout);
            return;
        }
        StartRoutine(LayoutAfterShowing(enableLayout));
    }

    bool ActivatedJustNow() const { return _activatedJustNow; }

protected:
    void OnEnable() override { _activatedJustNow = true; }

    Transform& Container() { return ListingContainer ? *ListingContainer : GetTransform(); }

private:
    Routine LayoutAfterShowing(bool enableLayout) {
        if (_activatedJustNow) co_await Wait::Seconds(kLayoutDelay);
        ApplyLayout(enableLayout);
    }
    void ApplyLayout(bool enableLayout) {
        _activatedJustNow = false;
        if (SizeFitter) SizeFitter->SetEnabled(enableLayout);
    }

    bool _activatedJustNow = false;
};
