/*
 * Mirrors the order of the game's discard pile in _cards and pairs its leading cards with picture
 * objects, so the strip can lag behind the pile while closed and catch up when opened. AddCard and
 * RemoveCard work at the newest end, while RestoreCards drops everything and replays the game's
 * pile through AddCard. The toggle button follows the pile's size, and ToggleExpandCollapse ties
 * the strip, the overlay, the button's label and the game's active state together.
 */
#include "table/ThrownCardScroller.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/PanelContentRummy.h"

namespace table {

void ThrownCardScroller::Awake() { RegisterInstance(this); }

void ThrownCardScroller::OnDestroy() { ClearInstance(this); }

int ThrownCardScroller::PileCount() const {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    return game ? game->Context().Cards.GetThrownCardsCount() : static_cast<int>(_cards.size());
}

void ThrownCardScroller::AddCard(Card* card) {
    if (!card) return;
    _cards.push_back(card);
    if (_expanded) MakeMissingPictures();
    if (PileCount() > 1) ShowToggleBtn();
}

// The number of pictures is also the index of the next card without one: with 5 cards and 3
// pictures it makes those of _cards[3] and _cards[4]. Without a Container nothing is made, and a
// later call catches up.
void ThrownCardScroller::MakeMissingPictures() {
    PanelContentRummy::Ensure(ScrollPanelObject);  // the strip is made when the history first opens
    if (!Container) return;
    while (_pictures.size() < _cards.size()) {
        const Card& card = *_cards[_pictures.size()];
        RectTransform& rect = Style::MakeRect(Container->GetTransform(), "Discard " + card.ObjectName());
        rect.SetSizeDelta({PictureWidth, PictureHeight});
        Image& image = rect.GetGameObject().AddComponent<Image>();
        image.SetPicture(CardViewRummy::FrontPicturePath(card));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        _pictures.push_back(&rect.GetGameObject());
    }
}

void ThrownCardScroller::RemoveCard() {
    if (!_cards.empty()) {
        // Only when the counts match does the last card have a picture. With 5 cards and 3
        // pictures the card goes alone, and the pictures still match the first three.
        if (_pictures.size() == _cards.size()) {
            Destroy(*_pictures.back());
            _pictures.pop_back();
        }
        _cards.pop_back();
    }
    if (PileCount() <= 1) HideToggleBtn();
}

void ThrownCardScroller::RestoreCards() {
    for (GameObject* picture : _pictures) Destroy(*picture);
    _pictures.clear();
    _cards.clear();
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game) return;
    const std::vector<Card*> pile = game->Context().Cards.GetAllThrownCards();
    for (Card* card : pile) AddCard(card);
    // AddCard only ever shows the button, so a pile of none or one has to hide it here.
    if (pile.size() <= 1) HideToggleBtn();
}

void ThrownCardScroller::ShowPanel(bool show) {
    if (ScrollPanelObject) ScrollPanelObject->SetActive(show);
    if (OverlayPanel) OverlayPanel->SetActive(show);
}

void ThrownCardScroller::ToggleExpandCollapse() {
    _expanded = !_expanded;
    if (_expanded) MakeMissingPictures();
    ShowPanel(_expanded);
    if (ToggleButton)
        if (Text* label = Style::ButtonLabel(*ToggleButton)) label->SetText(_expanded ? "Close" : "History");
    // While the history is open the hand takes no touches.
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) {
        if (_expanded) game->MakeGameInactive();
        else game->MakeGameActive();
    }
    // A scroll still waiting from an earlier opening must not run on after the strip has closed.
    StopRoutine(_scroll);
    if (_expanded) _scroll = StartRoutine(Scroll());
}

Routine ThrownCardScroller::Scroll() {
    // The newest discards are at the end: open there, after the layout has sized the strip.
    co_await Wait::NextFrame();
    if (ScrollPanel) ScrollPanel->SetHorizontalNormalizedPosition(1);
}

void ThrownCardScroller::ShowToggleBtn() {
    if (ToggleButton) ToggleButton->GetGameObject().SetActive(true);
}

void ThrownCardScroller::HideToggleBtn() {
    if (ToggleButton) ToggleButton->GetGameObject().SetActive(false);
    // Called only while open, so the toggle can only close here; going through it also makes the
    // game active again.
    if (_expanded) ToggleExpandCollapse();
}

}  // namespace table
