/*
 * Fills the avatar grid from the shared avatar list and brings the cells in one by one. Refresh
 * gathers pointers to the records and hands them to the base class with BindViews as the callback;
 * BindViews ties cells to records and starts Entrance. A tap comes back through OnItemSelected,
 * and the rings then follow the records' own events, so picking an avatar needs no new Refresh.
 */
#include "progression/AvatarListViewController.h"

#include "engine/core/Tween.h"
#include "progression/Avatars.h"

AvatarListViewController::AvatarListViewController() {
    ItemTemplate = [](Transform& container) -> AvatarView& { return AvatarView::Create(container); };
}

void AvatarListViewController::Start() {
    _started = true;
    Refresh();
}

void AvatarListViewController::OnEnable() {
    ItemListController::OnEnable();
    // Start does the first Refresh itself, so enabling before that does not fill the grid early.
    if (_started) Refresh();
}

void AvatarListViewController::Refresh() {
    // BindViews gives data only to the cells it shows, so a surplus cell would otherwise stay
    // subscribed to its old record.
    for (AvatarView* view : ViewItemList) view->Detach();
    std::vector<AvatarData*> records;
    for (AvatarData& avatar : Avatars::GetAvatars()) records.push_back(&avatar);
    ManageTheList(std::move(records), [this] { BindViews(); });
}

void AvatarListViewController::BindViews() {
    const std::size_t count = DataList.size();
    for (std::size_t i = 0; i < ViewItemList.size(); ++i) {
        AvatarView* view = ViewItemList[i];
        const bool shown = i < count;
        view->GetGameObject().SetActive(shown);
        if (shown) view->SetData(DataList[i], [this](AvatarData& avatar) { OnItemSelected(avatar); });
    }
    if (_gridLayout) _gridLayout->SetEnabled(true);
    if (IsActiveAndEnabled()) StartRoutine(Entrance());
}

// The cells pop in one by one: each grows past its size, settles back and rests.
Routine AvatarListViewController::Entrance() {
    // With the layout off, hiding and showing cells does not shift their neighbours.
    if (_gridLayout) _gridLayout->SetEnabled(false);
    std::vector<AvatarView*> shown;
    for (std::size_t i = 0; i < ViewItemList.size() && i < DataList.size(); ++i) {
        shown.push_back(ViewItemList[i]);
        ViewItemList[i]->GetGameObject().SetActive(false);
    }
    co_await Wait::Realtime(Interval + Delay);
    for (AvatarView* view : shown) {
        view->GetGameObject().SetActive(true);
        auto sequence = Tween::Sequence();
        for (std::size_t k = 0; k < ScaleList.size(); ++k)
            sequence.Append(Tween::Scale(view->GetTransform(), ScaleList[k], TimerList[k]));
        sequence.SetUpdate(true);
        // The next cell does not wait for this one to settle: with 0.03 s between cells and 0.3 s
        // per sequence, about ten move at once.
        co_await Wait::Realtime(Interval);
    }
    if (_gridLayout) _gridLayout->SetEnabled(true);
}

void AvatarListViewController::OnItemSelected(AvatarData& avatar) {
    Avatars::SetAvatarSelection(avatar.id);
}

int AvatarListViewController::ShownViews() const {
    int shown = 0;
    for (const AvatarView* view : ViewItemList)
        if (view->GetGameObject().ActiveSelf()) ++shown;
    return shown;
}
