/*
 * Shows one avatar record in a cell and reports taps on it. SetData draws the face and the ring
 * and subscribes to the record's OnSelected, so later changes of the mark reach the ring without
 * another call. Start connects the button to Tap, which passes the record to the action given with
 * it. Detach cuts the link to the record; OnDestroy also drops the button subscription and the
 * action.
 */
#include "progression/AvatarView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Picture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "progression/AvatarData.h"
#include "progression/ProgressionAssets.h"

void AvatarView::Start() {
    Button* button = ProfileButton ? ProfileButton : GetComponent<Button>();
    if (!button) button = &GetGameObject().AddComponent<Button>();
    _click = button->OnClick().Subscribe([this] { Tap(); });
}

void AvatarView::Tap() {
    // An unbound cell has no record, so a tap on it does nothing.
    if (_data && _onSelectedAction) _onSelectedAction(*_data);
}

void AvatarView::SetData(AvatarData* data, std::function<void(AvatarData&)> onSelectedAction) {
    // Done before the null check, so that passing null leaves the cell unbound instead of
    // following its old record.
    Detach();
    _data = data;
    _onSelectedAction = std::move(onSelectedAction);
    if (!data) return;
    if (ProfileImage) {
        // Records made from picture names may have no picture until the art is registered.
        const Picture* picture = data->avatarSprite;
        ProfileImage->SetPicture(picture ? picture->Path() : std::string());
    }
    // The event reports only changes, so the present state has to be drawn once here.
    SetSelection(data->IsSelected());
    _selected = data->OnSelected.Subscribe([this](bool on) { SetSelection(on); });
}

void AvatarView::SetSelection(bool selected) {
    _selectionShown = selected;
    if (SelectionIndicator) SelectionIndicator->SetActive(selected);
}

void AvatarView::Detach() {
    _selected.Reset();
    _data = nullptr;
}

void AvatarView::OnDestroy() {
    Detach();
    _click.Reset();
    _onSelectedAction = nullptr;
}

AvatarView& AvatarView::Create(Transform& parent) {
    RectTransform& cell = Style::MakeRect(parent, "AvatarView");
    cell.SetSizeDelta({200, 200});
    auto& view = cell.GetGameObject().AddComponent<AvatarView>();
    Image& ring = Style::MakeRect(cell.GetTransform(), "Selection").GetGameObject().AddComponent<Image>();
    ring.GetRectTransform().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    // The clear fill leaves just the outline visible, and the radius of 100, half of 200, makes it
    // a circle.
    ring.SetColor(Color{0, 0, 0, 0});
    ring.SetCornerRadius(100);
    ring.SetOutline(Palette::Primary, 10);
    Image& face = Style::MakeRect(cell.GetTransform(), "Face").GetGameObject().AddComponent<Image>();
    // Leaves (200 - 176) / 2 = 12 units on each side of the face, slightly more than the outline's
    // width of 10.
    face.GetRectTransform().Place({0.5f, 0.5f}, {0, 0}, {176, 176});
    face.SetPreserveAspect(true);
    view.ProfileImage = &face;
    view.SelectionIndicator = &ring.GetGameObject();
    view.ProfileButton = &cell.GetGameObject().AddComponent<Button>();
    view.ProfileButton->SetTargetGraphic(&face);
    ring.GetGameObject().SetActive(false);
    return view;
}
