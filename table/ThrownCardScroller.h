#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneInstance.h"

struct Card;
class Button;
class GameObject;
class RectTransform;
class ScrollView;

namespace table {

// The discard history: small pictures of every card on the discard pile, opened by a toggle
// into a strip across the table. While it is open the game takes no touches. The pictures are
// made when the strip opens (and as cards come while it is open), not at every discard.
class ThrownCardScroller final : public Component, public SceneInstance<ThrownCardScroller> {
public:
    RectTransform* Container = nullptr;  // parent of the pictures (the scroll content)
    ScrollView* ScrollPanel = nullptr;
    GameObject* ScrollPanelObject = nullptr;
    Button* ToggleButton = nullptr;
    GameObject* OverlayPanel = nullptr;
    // Picture size in canvas units.
    float PictureWidth = 96, PictureHeight = 134;

    void AddCard(Card* card);
    void RemoveCard();
    void RestoreCards();
    void ToggleExpandCollapse();
    void ShowToggleBtn();
    void HideToggleBtn();

    bool Expanded() const { return _expanded; }
    // Pictures made so far: those of the first cards of Cards(); all of them while open.
    int PictureCount() const { return static_cast<int>(_pictures.size()); }
    const std::vector<Card*>& Cards() const { return _cards; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int PileCount() const;
    void ShowPanel(bool show);
    void LayOut();
    // Makes the pictures of the cards that have none yet.
    void MakeMissingPictures();
    Routine Scroll();

    std::vector<GameObject*> _pictures;  // _pictures[i] shows _cards[i]; never more than the cards
    std::vector<Card*> _cards;
    bool _expanded = false;
    RoutineId _scroll = 0;
};

}  // namespace table
