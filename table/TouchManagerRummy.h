#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneInstance.h"

struct Card;
class BoxCollider2D;

namespace table {

class PlayerRummy;

// One finger on the table: selects cards of the human's hand, drags a card to another place in
// the fan (which regroups it), draws by a tap on either pile or by dragging the top discard
// into the fan, and discards by flinging a card upwards. Polls the primary pointer every frame;
// presses that a widget took are left alone.
class TouchManagerRummy final : public Component, public SceneInstance<TouchManagerRummy> {
public:
    // Distances in world units that tell a tap, a drag and a fling apart.
    static constexpr float kDragStartX = 0.552f;
    static constexpr float kDragStartY = 0.6f;
    static constexpr float kThrownTap = 0.2f;
    static constexpr float kDropSideways = 0.99f;
    static constexpr float kFlingUp = 3.0f;
    static constexpr float kGrabLowSelected = 0.9f;
    static constexpr float kGrabLow = 0.4f;

    // Tags of the touchable things.
    static constexpr const char* kCardTag = "card";
    static constexpr const char* kDrawPileTag = "pickshuff";
    static constexpr const char* kThrownPileTag = "pickthrown";

    std::vector<Card*> TempCardList;          // the selection, in selection order
    std::vector<float> CardsXCoordinates;     // x of every card of the fan after a layout
    std::vector<Card*> CardListForDragging;   // the fan's cards in the same order
    bool IsDrawingTurn = false;
    bool ActiveCardMoved = false;
    bool canPickCard = true;

    // The selection.
    void SelectCard(Card* card);
    void UnselectCard(Card* card);
    void AddToTempCard(Card* card);
    void RemoveFromTempCard(Card* card);
    const std::vector<Card*>& GetTempCardList() const { return TempCardList; }
    void ClearTempList();
    void ClearCardsXCoordinates() { CardsXCoordinates.clear(); }
    void ClearCardlistForDragging() { CardListForDragging.clear(); }
    static bool AllCardsAreOfSameGroup(const std::vector<Card*>& cards);

    // The group button.
    void Group();

    // The neighbour of the moving card over the recorded x list on one side (-1 left, +1 right).
    Card* FindNearestCard(int side) const;
    Card* GetNearestCard() const;
    void AddsCardToNearestList(Card* nearestCard);
    void IfMovingCardAlreadyExitRemoveIt(Card* movingCard);

    // State read by the layout and the save.
    bool IsDrawingFromThrown() const { return _isDrawingFromThrown; }
    bool TouchCardIsRemoved() const { return _touchCardIsRemoved; }
    Card* MovingCard() const { return _movingCard; }
    bool DraggingCard() const { return _draggingCard; }

    // The three steps, public so a scripted driver can feed world points directly.
    void TouchDown(Vector2 worldPoint);
    // The same, for a driver that has just looked up what lies at the point (the touch area on
    // top there, or nullptr): it is not looked up again.
    void TouchDownOn(Vector2 worldPoint, BoxCollider2D* hit);
    void TouchDrag(Vector2 worldPoint);
    void TouchUp(Vector2 worldPoint);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    PlayerRummy* Human() const;
    void StartMoving(Card* card, Vector2 worldPoint);
    void DropThrownCard(Vector2 releasePoint);
    void ReleaseHandCard(Vector2 releasePoint);
    void EndTouch();
    void RefreshButtons();

    Vector2 _initPosition;
    Vector2 _finalPosition;
    Vector3 _pivotDistance;
    Vector3 _cardInitPos;
    int _cardInitSortingOrder = 0;
    Card* _movingCard = nullptr;
    Card* _nearestLeftCard = nullptr;
    Card* _nearestRightCard = nullptr;
    Card* _nearestCard = nullptr;
    bool _pressed = false;        // a touch-down landed on the table this press
    bool _draggingCard = false;   // the moving card follows the finger
    bool _isDrawingFromThrown = false;
    bool _touchCardIsRemoved = false;
};

}  // namespace table
