/*
 * Turns the pointer into a touch of three steps and applies the result to the human's hand.
 * TouchDown picks a pile or a card, and StartMoving records where card and finger began; TouchDrag
 * moves the card, keeps its neighbours up to date and lifts it out of its group; TouchUp puts it
 * back and hands over to DropThrownCard or ReleaseHandCard before EndTouch clears the state.
 * Neighbours are searched in CardsXCoordinates and CardListForDragging, two lists that match by
 * index. The selection lives in TempCardList and in the cards' IsSelected, which have to change
 * together, and its changes also update the buttons of the UI.
 */
#include "table/TouchManagerRummy.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/BoxCollider2D.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Physics2D.h"
#include "engine/core/Transform.h"
#include "engine/render/Audio.h"
#include "rules/LogicToGroupCards.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/ThrownCardScroller.h"
#include "table/UIManagerRummy.h"

namespace table {

namespace {

GameFlagsRummy* Flags() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    return game ? &game->Flags() : nullptr;
}

float TableHeight() { return TableLinksRummy::Screen().GetScreenDimen().y; }

// The group of the hand holding the card (its recorded index first), or nullptr.
CardsGroupRummy* GroupOf(HandRummy& hand, const Card* card) {
    // The recorded index can be out of range or out of date, so it counts only if that group
    // really holds the card; otherwise all groups are searched.
    const int gi = card->GroupIndexRummy;
    if (gi >= 0 && gi < static_cast<int>(hand.GroupList.size()) &&
        hand.GroupList[static_cast<std::size_t>(gi)]->CardsOfGroup.Contains(const_cast<Card*>(card)))
        return hand.GroupList[static_cast<std::size_t>(gi)];
    for (CardsGroupRummy* group : hand.GroupList)
        if (group->CardsOfGroup.Contains(const_cast<Card*>(card))) return group;
    return nullptr;
}

// Remove is repeated until it finds nothing, so a card listed twice in one group is gone
// completely as well. The hand's CardList is not touched.
void RemoveEverywhere(HandRummy& hand, Card* card) {
    for (CardsGroupRummy* group : hand.GroupList)
        while (group->CardsOfGroup.Remove(card)) {
        }
}

}  // namespace

void TouchManagerRummy::Awake() { RegisterInstance(this); }

void TouchManagerRummy::OnDestroy() { ClearInstance(this); }

PlayerRummy* TouchManagerRummy::Human() const {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    return players ? players->GetHumanPlayer() : nullptr;
}

void TouchManagerRummy::Update() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    Input& input = engine->GetInput();
    // A human turn that has not drawn yet is a drawing turn (the discard drag counts the card).
    GameFlagsRummy* flags = Flags();
    const bool drawingTurn = flags && flags->IsPlayersTurn && !flags->CardDrawn;
    // A press that begins over a widget never sets _pressed, so its later movement and release are
    // ignored here too.
    const bool pressing = input.GetPointerDown() && !_draggingCard && !_movingCard && !input.PointerOverUi();
    // Most frames no finger is on the table and the turn is already marked: the camera (a search
    // of the scene) is looked up only when there is something to do.
    if (!pressing && !_pressed && (!drawingTurn || IsDrawingTurn)) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Vector2 screen = input.PointerPosition();
    const Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vector2 world{w.x, w.y};
    // Once this is set, idle frames of the same drawing turn leave at the early return above.
    if (drawingTurn) IsDrawingTurn = true;
    if (pressing) {
        _pressed = true;
        TouchDown(world);
    }
    if (!_pressed) return;
    // This also runs in the frame of the press, so the neighbours are known even for a short tap.
    // Press, drag and release can all be handled in one frame, in that order.
    if (input.GetPointer() || input.GetPointerDown()) TouchDrag(world);
    if (input.GetPointerUp()) {
        TouchUp(world);
        _pressed = false;
    }
}

// ---------------------------------------------------------------- the three steps

void TouchManagerRummy::TouchDown(Vector2 world) {
    GameFlagsRummy* flags = Flags();
    PlayerRummy* human = Human();
    // The state is checked before the physics lookup to spare it when no touch is allowed.
    // TouchDownOn checks again because a driver can enter there directly.
    if (!flags || !human || !flags->IsGameActive || !flags->GameStarted || human->Arranging()) return;
    TouchDownOn(world, Physics2D::OverlapPoint(world));
}

void TouchManagerRummy::TouchDownOn(Vector2 world, BoxCollider2D* hit) {
    GameFlagsRummy* flags = Flags();
    PlayerRummy* human = Human();
    if (!flags || !human || !flags->IsGameActive || !flags->GameStarted || human->Arranging()) return;
    if (!hit) return;
    const std::string& tag = hit->GetGameObject().Tag();
    if (tag == kCardTag) {
        if (!canPickCard) return;
        CardViewRummy* view = hit->GetGameObject().GetComponent<CardViewRummy>();
        Card* card = view ? view->GetCard() : nullptr;
        // List index 0 is the human's hand, so cards of other seats and of the piles cannot be
        // picked up by this branch.
        if (card && card->ParentListIndex == 0 && human->Hand.CardList.Contains(card)) StartMoving(card, world);
        Audio::Instance().Play("click");
    } else if (flags->GameFinished) {
        // Once a hand is shown the cards may still be arranged, but nothing is drawn.
        return;
    } else if (tag == kDrawPileTag) {
        // The draw runs as a routine of the player; the CardDrawn check keeps a second tap from
        // drawing again once the first draw is recorded.
        if (flags->IsPlayersTurn && !flags->CardDrawn) human->StartRoutine(human->DrawCardFromShuffledDeck({}));
    } else if (tag == kThrownPileTag) {
        GameManagerRummy* game = GameManagerRummy::GetInstance();
        const auto& pile = game->Context().Cards.GetAllThrownCards();
        if (flags->IsPlayersTurn && !flags->CardDrawn && !pile.empty()) {
            StartMoving(pile.back(), world);
            // Overrides the grab limit applied in StartMoving: the top discard follows the finger
            // wherever it was gripped.
            _draggingCard = true;
            _isDrawingFromThrown = true;
        }
    }
}

void TouchManagerRummy::StartMoving(Card* card, Vector2 world) {
    CardViewRummy* view = CardViewRummy::Of(card);
    if (!view) return;
    _cardInitPos = view->GetTransform().Position();
    _cardInitSortingOrder = view->SortingOrder();
    _initPosition = world;
    _finalPosition = world;
    // The offset from finger to card is kept through the drag, so the card does not jump to centre
    // itself under the finger.
    _pivotDistance = {_cardInitPos.x - world.x, _cardInitPos.y - world.y, 0};
    // A touch low on the card (where the ribbon lies) only selects; a raised card can be
    // grabbed lower since more of it shows.
    const float limit = card->IsSelected ? kGrabLowSelected : kGrabLow;
    // For a card at y 2.0 touched at y 1.5 the offset is 0.5: above 0.4, so an unselected card
    // stays put and can only be tapped, but below 0.9, so a selected one can be dragged.
    _draggingCard = !(_pivotDistance.y > limit);
    _movingCard = card;
    _nearestLeftCard = _nearestRightCard = _nearestCard = nullptr;
}

void TouchManagerRummy::TouchDrag(Vector2 world) {
    if (!_movingCard || !_draggingCard) return;
    PlayerRummy* human = Human();
    CardViewRummy* view = CardViewRummy::Of(_movingCard);
    if (!human || !view) return;
    try {
        view->SetAlpha(0.8f);
        view->StopMoves();
        view->GetTransform().SetPosition({world.x + _pivotDistance.x, world.y + _pivotDistance.y, _cardInitPos.z});
        // Once the fan has opened a gap, the player's lists hold the cards on either side of it:
        // the last on the left and the first on the right are the neighbours. Until then they are
        // searched by x.
        _nearestLeftCard = human->_leftCards.empty() ? FindNearestCard(-1) : human->_leftCards.back();
        _nearestRightCard = human->_rightCards.empty() ? FindNearestCard(+1) : human->_rightCards.front();
        _nearestCard = GetNearestCard();
        if (!_nearestLeftCard && !CardListForDragging.empty()) _nearestLeftCard = CardListForDragging.front();
        const Vector2 moved = world - _initPosition;
        // Either axis alone can start the drag: a move of (0.3, 0.7) passes through kDragStartY.
        // Below both limits the card already follows the finger, but the fan stays closed and the
        // group is unchanged.
        if (std::abs(moved.x) < kDragStartX && std::abs(moved.y) < kDragStartY) return;
        ActiveCardMoved = true;
        human->ArrangeCardsWithGap(_movingCard);
        // The dragged card floats above the fan.
        view->SetSortingOrder(700);
        // Done once per drag. The card leaves its group but keeps its GroupIndexRummy and its
        // place in CardList; TouchUp needs that index to put it back. A discard belongs to no
        // group yet.
        if (!_touchCardIsRemoved && !_isDrawingFromThrown) {
            _touchCardIsRemoved = true;
            HandRummy& hand = human->Hand;
            if (CardsGroupRummy* group = GroupOf(hand, _movingCard)) {
                group->CardsOfGroup.Remove(_movingCard);
                // Only the indicator of an emptied group is switched off. The group stays in
                // GroupList, so the recorded index still leads to it on release.
                if (group->CardsOfGroup.empty())
                    if (GameManagerRummy* game = GameManagerRummy::GetInstance())
                        game->DisableBottomIndicatorOfIndex(hand.IndexOfGroup(group));
            }
        }
    } catch (const std::exception& e) {
        EngineLog::Warning(std::string("moving card error : ") + e.what());
    }
}

void TouchManagerRummy::TouchUp(Vector2 world) {
    // A tap on the draw pile or on bare table arrives here without a card; the touch is still
    // closed.
    if (!_movingCard) {
        EndTouch();
        return;
    }
    _finalPosition = world;
    PlayerRummy* human = Human();
    if (human && ActiveCardMoved && !_isDrawingFromThrown && _touchCardIsRemoved) {
        // Back at the end of the group it came from; the drop below moves it on.
        HandRummy& hand = human->Hand;
        // Taken out of all groups first, so that adding it back cannot leave it in the hand twice.
        IfMovingCardAlreadyExitRemoveIt(_movingCard);
        const int gi = _movingCard->GroupIndexRummy;
        if (gi >= 0 && gi < static_cast<int>(hand.GroupList.size()))
            hand.GroupList[static_cast<std::size_t>(gi)]->AddCardToList(_movingCard);
        else
            hand.AddListToGroupList(std::span<Card* const>(&_movingCard, 1), -1);
        _touchCardIsRemoved = false;
    }
    // The card has to be back in a group by now, because AddsCardToNearestList looks up its source
    // group.
    if (_isDrawingFromThrown) DropThrownCard(world);
    else ReleaseHandCard(world);
    // Must follow the drop, which still reads the moving card and its neighbours.
    EndTouch();
    RefreshButtons();
}

// Ends the drag of the top discard in one of three ways: put back if the draw is no longer
// allowed, drawn by the player's usual routine if it was a tap, or inserted at the place in the
// fan where it was dropped.
void TouchManagerRummy::DropThrownCard(Vector2 releasePoint) {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayerRummy* human = Human();
    Card* card = _movingCard;
    CardViewRummy* view = CardViewRummy::Of(card);
    _isDrawingFromThrown = false;
    if (!game || !human || !card) return;
    GameFlagsRummy& flags = game->Flags();
    auto putBack = [&] {
        if (!view) return;
        view->SetAlpha(1);
        view->GetTransform().SetPosition(_cardInitPos);
        view->SetSortingOrder(_cardInitSortingOrder);
    };
    const Vector2 moved = releasePoint - _initPosition;
    auto& pile = game->Context().Cards.GetAllThrownCards();
    // Turn and pile may have changed during the drag, so the conditions of the touch-down are
    // tested again. If the fan had opened a gap, the new layout closes it.
    if (pile.empty() || pile.back() != card || !flags.IsPlayersTurn || flags.CardDrawn) {
        putBack();
        if (ActiveCardMoved) human->RearrangePlayerCard(PlayerRummy::kLayoutSeconds);
        return;
    }
    // Both axes must stay below the limit: (0.15, 0.1) is a tap, (0.15, 0.3) is a drop. The card
    // goes back to the pile first, so the draw starts from there.
    if (std::abs(moved.x) < kThrownTap && std::abs(moved.y) < kThrownTap) {
        putBack();
        human->StartRoutine(human->DrawCardFromThrownCards({}));
        return;
    }
    // _nearestCard is set only between two different groups; inside one group the left neighbour
    // decides.
    Card* target = _nearestCard ? _nearestCard : _nearestLeftCard;
    HandRummy& hand = human->Hand;
    CardsGroupRummy* group = target ? GroupOf(hand, target) : nullptr;
    if (!group) {
        // An empty fan: the card makes a group of its own.
        group = hand.AddListToGroupList(std::span<Card* const>(), -1);
        target = nullptr;
    }
    // Behind the left neighbour, but in front of any other target: a left neighbour at index 2
    // gives 3, while the first card of the group to the right gives 0.
    int position = target ? group->CardsOfGroup.IndexOf(target) + (target == _nearestLeftCard ? 1 : 0) : 0;
    if (position < 0) {
        EngineLog::Warning("insertingIndex is : " + std::to_string(position));
        position = 0;
    }
    position = std::min(position, static_cast<int>(group->CardsOfGroup.size()));
    {
        HandRummy::PassScope scope(hand);
        group->CardsOfGroup.insert(static_cast<std::size_t>(position), card);
        card->GroupIndexRummy = target ? target->GroupIndexRummy : hand.IndexOfGroup(group);
        // The draw is complete with this: CardDrawn blocks a second one, and ThrowingTurn lets
        // ReleaseHandCard accept a fling as a discard.
        flags.CardDrawn = flags.ThrowingTurn = true;
        card->IsSelected = false;
        card->ParentListIndex = 0;
        if (UIManagerRummy* ui = UIManagerRummy::GetInstance()) ui->RemoveCardGlow();
        if (ThrownCardScroller* history = ThrownCardScroller::GetInstance()) history->RemoveCard();
        // pile is a reference, so this takes the card off the game's own pile. Without it the card
        // would be in the hand and on the pile at once.
        pile.pop_back();
        if (view) view->SetAlpha(1);
        LogicToGroupCards(game->Context()).SplitTheGroupToValidGroups(group, card, hand);
    }
    if (auto* prompt = PickAndThrowNotificationRummy::GetInstance()) prompt->StopPickMessage();
    // The flat list is rebuilt from the groups, which brings in the drawn card and puts both in
    // the same order. A card of the hand has to be in CardList and in exactly one group.
    hand.CardList.clear();
    for (CardsGroupRummy* g : hand.GroupList)
        for (Card* c : g->CardsOfGroup) hand.CardList.push_back(c);
    human->RearrangePlayerCard(PlayerRummy::kLayoutSeconds);
}

// Tells a fling, a tap and a drop apart, in that order of testing. The distance counts from the
// touch-down to the release, not along the path between them.
void TouchManagerRummy::ReleaseHandCard(Vector2 releasePoint) {
    PlayerRummy* human = Human();
    GameFlagsRummy* flags = Flags();
    Card* card = _movingCard;
    CardViewRummy* view = CardViewRummy::Of(card);
    if (!human || !flags || !card) return;
    if (view) view->SetAlpha(1);
    // Remembered because the flag is cleared before the layouts and throws below, while the choice
    // between them still depends on it.
    const bool wasDragging = _draggingCard;
    _draggingCard = false;
    const Vector2 moved = releasePoint - _initPosition;
    Card* target = _nearestCard ? _nearestCard : _nearestLeftCard;
    if (!target) target = FindNearestCard(+1);
    // TouchDrag falls back to the first card of the row as left neighbour, and that can be the
    // moving card itself. A card cannot be its own target.
    if (target == card) target = nullptr;

    // Tested before the sideways distance, so a slanting move of (2, 3.5) is still a discard.
    // Before the draw ThrowingTurn is not set, and the same move only rearranges the hand.
    if (wasDragging && ActiveCardMoved && moved.y > kFlingUp && flags->ThrowingTurn && flags->IsPlayersTurn &&
        !flags->GameFinished) {
        // Flung upwards after the draw: the card is discarded.
        if (!card->IsSelected) SelectCard(card);
        if (UIManagerRummy* ui = UIManagerRummy::GetInstance()) ui->ThrowPlayersCard(card);
        else human->ThrowPlayersCard(card);
    } else if (!wasDragging || std::abs(moved.x) < kDropSideways || !target) {
        // A drag that ends close to its start, such as 0.7 sideways, is still a drop and not a
        // tap: the fan has already opened, so the card is filed again and its selection stays as
        // it was.
        if (wasDragging && ActiveCardMoved) {
            if (target) AddsCardToNearestList(target);
            else human->RearrangePlayerCard(PlayerRummy::kLayoutSeconds);
            return;
        }
        // A tap: back where it was, and the selection toggles.
        if (view) {
            // Undoes the small shift of a finger that moved less than a drag needs.
            view->GetTransform().SetPosition(_cardInitPos);
            view->SetSortingOrder(_cardInitSortingOrder);
        }
        if (card->IsSelected) UnselectCard(card);
        else SelectCard(card);
    } else {
        AddsCardToNearestList(target);
    }
}

void TouchManagerRummy::EndTouch() {
    _movingCard = nullptr;
    _draggingCard = false;
    _isDrawingFromThrown = false;
    _nearestLeftCard = _nearestRightCard = _nearestCard = nullptr;
    if (PlayerRummy* human = Human()) {
        // The next drag would otherwise take its neighbours from the gap of this one instead of
        // searching by x.
        human->_leftCards.clear();
        human->_rightCards.clear();
    }
}

void TouchManagerRummy::RefreshButtons() {
    // A group takes at least two selected cards.
    if (UIManagerRummy* ui = UIManagerRummy::GetInstance()) ui->EnableGroupButton(TempCardList.size() > 1);
}

// ---------------------------------------------------------------- the selection

void TouchManagerRummy::SelectCard(Card* card) {
    CardViewRummy* view = CardViewRummy::Of(card);
    // The list and not IsSelected decides whether the card is already selected, so it cannot enter
    // twice.
    if (!card || std::find(TempCardList.begin(), TempCardList.end(), card) != TempCardList.end()) return;
    card->IsSelected = true;
    if (view) {
        view->StopMoves();
        Vector3 p = view->GetTransform().Position();
        // Heights are given from the lower edge of the table, while world y is 0 at its middle: on
        // a table 10 units high, a height of 2 becomes 2 - 5 = -3.
        p.y = PlayerRummy::kSelectedY - TableHeight() / 2;
        view->GetTransform().SetPosition(p);
        // A dragged card still has the high sorting order of the drag; the one recorded at
        // touch-down returns it to its place among its neighbours.
        if (_movingCard == card) view->SetSortingOrder(_cardInitSortingOrder);
        view->SetGlow(true);
    }
    // Outside the view check: a card without a view is selected all the same.
    AddToTempCard(card);
}

void TouchManagerRummy::UnselectCard(Card* card) {
    if (!card) return;
    card->IsSelected = false;
    CardViewRummy* view = CardViewRummy::Of(card);
    RemoveFromTempCard(card);
    if (view) {
        view->StopMoves();
        Vector3 p = view->GetTransform().Position();
        p.y = PlayerRummy::kFanY - TableHeight() / 2;
        view->GetTransform().SetPosition(p);
        if (_movingCard == card) view->SetSortingOrder(_cardInitSortingOrder);
        view->SetGlow(false);
    }
}

void TouchManagerRummy::AddToTempCard(Card* card) {
    // Comes first, so the group test and the count below include the new card; it also makes the
    // front() below valid.
    TempCardList.push_back(card);
    UIManagerRummy* ui = UIManagerRummy::GetInstance();
    if (!ui) return;
    // Every ribbon offers its add button, except the one group that already holds them all.
    const int except = AllCardsAreOfSameGroup(TempCardList) ? TempCardList.front()->GroupIndexRummy : -1;
    // With all selected cards in group 2 the exception is 2; with cards of groups 1 and 2 it is
    // -1, which excepts no group.
    ui->ShowAddButtonsInEachGroups(true, except);
    ui->SetThrowButtonInteractible(static_cast<int>(TempCardList.size()));
}

void TouchManagerRummy::RemoveFromTempCard(Card* card) {
    TempCardList.erase(std::remove(TempCardList.begin(), TempCardList.end(), card), TempCardList.end());
    UIManagerRummy* ui = UIManagerRummy::GetInstance();
    if (!ui) return;
    // The empty list needs its own case: the group test is true for it, and front() would have no
    // card to read.
    if (TempCardList.empty()) ui->ShowAddButtonsInEachGroups(false, -1);
    else ui->ShowAddButtonsInEachGroups(true, AllCardsAreOfSameGroup(TempCardList) ? TempCardList.front()->GroupIndexRummy : -1);
    ui->SetThrowButtonInteractible(static_cast<int>(TempCardList.size()));
}

void TouchManagerRummy::ClearTempList() {
    // UnselectCard would erase from the list being walked, so flag and glow are cleared directly.
    // Unlike there, the cards keep their raised position until something lays them out or moves
    // them.
    for (Card* card : TempCardList) {
        card->IsSelected = false;
        if (CardViewRummy* view = CardViewRummy::Of(card)) view->SetGlow(false);
    }
    TempCardList.clear();
    if (UIManagerRummy* ui = UIManagerRummy::GetInstance()) {
        ui->ShowAddButtonsInEachGroups(false, -1);
        ui->SetThrowButtonInteractible(0);
    }
}

// True for an empty list, since the loop never reaches front(). A caller that goes on to read the
// first card has to rule that case out itself.
bool TouchManagerRummy::AllCardsAreOfSameGroup(const std::vector<Card*>& cards) {
    for (const Card* card : cards)
        if (card->GroupIndexRummy != cards.front()->GroupIndexRummy) return false;
    return true;
}

void TouchManagerRummy::Group() {
    UIManagerRummy* ui = UIManagerRummy::GetInstance();
    if (ui) ui->EnableGroupButton(false);
    PlayerRummy* human = Human();
    if (!human) return;
    // A copy, because UnselectCard removes each card from TempCardList while the loop runs.
    std::vector<Card*> selection = TempCardList;
    for (Card* card : selection) UnselectCard(card);
    TempCardList.clear();
    // Grouped only after the cards are unselected, so they enter their new group lowered and
    // without glow.
    human->GroupCardWithList(selection);
}

// ---------------------------------------------------------------- neighbours

namespace {
float MovingX(const Card* card) {
    CardViewRummy* view = CardViewRummy::Of(card);
    return view ? view->GetTransform().Position().x : 0;
}
}  // namespace

// Takes the smallest positive gap on the asked side. With the moving card at x 1 and others at -1,
// 0.5 and 2, side -1 gives gaps of 2, 0.5 and -1 and picks the card at 0.5; side +1 picks the one
// at 2.
Card* TouchManagerRummy::FindNearestCard(int side) const {
    if (!_movingCard) return nullptr;
    const float x = MovingX(_movingCard);
    // The two lists are filled separately, so only the indexes present in both are used.
    const std::size_t n = std::min(CardsXCoordinates.size(), CardListForDragging.size());
    Card* best = nullptr;
    float bestGap = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Card* c = CardListForDragging[i];
        const float gap = (CardsXCoordinates[i] - x) * static_cast<float>(side);  // > 0 on that side
        if (c == _movingCard || gap <= 0) continue;
        if (!best || gap < bestGap) best = c, bestGap = gap;
    }
    if (best || n == 0) return best;
    // Dragged past the end of the row: the end card on that side is the neighbour.
    const std::size_t end = side < 0 ? 0 : n - 1;
    // With the row starting at -3 and the card at -5, side -1 gives (-5 + 3) * -1 = 2, so the
    // first card is returned as left neighbour although it lies to the right.
    // AddsCardToNearestList handles that case by itself.
    if ((x - CardsXCoordinates[end]) * static_cast<float>(side) > 0 && CardListForDragging[end] != _movingCard)
        return CardListForDragging[end];
    return nullptr;
}

// Chooses a group when the card hangs between two of them. Null means there is no such choice: a
// neighbour is missing, or both are in one group and the left one will do.
Card* TouchManagerRummy::GetNearestCard() const {
    if (!_nearestLeftCard || !_nearestRightCard) return nullptr;
    if (_nearestLeftCard->GroupIndexRummy == _nearestRightCard->GroupIndexRummy) return nullptr;
    const float x = MovingX(_movingCard);
    // The recorded x is preferred to the view's own position, which the open gap may have shifted;
    // the view serves only for cards outside the list.
    auto recorded = [this](const Card* c) {
        for (std::size_t i = 0; i < CardListForDragging.size() && i < CardsXCoordinates.size(); ++i)
            if (CardListForDragging[i] == c) return CardsXCoordinates[i];
        return MovingX(c);
    };
    const float left = std::abs(x - recorded(_nearestLeftCard));
    const float right = std::abs(recorded(_nearestRightCard) - x);
    // With neighbours at 1 and 2 and the card at 1.3, 0.3 is less than 0.7 and the left one wins.
    // Equal distances go to the right.
    return left < right ? _nearestLeftCard : _nearestRightCard;
}

void TouchManagerRummy::IfMovingCardAlreadyExitRemoveIt(Card* movingCard) {
    if (PlayerRummy* human = Human()) RemoveEverywhere(human->Hand, movingCard);
}

// Moves the card next to the target and lets the group logic sort out both groups concerned. All
// changes to the groups come before the layout, which then shows the final grouping.
void TouchManagerRummy::AddsCardToNearestList(Card* target) {
    PlayerRummy* human = Human();
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    Card* card = _movingCard;
    if (!human || !game || !card || !target) return;
    HandRummy& hand = human->Hand;
    {
        HandRummy::PassScope scope(hand);
        // Looked up before the removal; afterwards no group would hold the card.
        CardsGroupRummy* source = GroupOf(hand, card);
        RemoveEverywhere(hand, card);
        CardsGroupRummy* group = GroupOf(hand, target);
        if (!group) {
            // The target is in no group, so the card returns to its old one rather than dropping
            // out of the hand.
            if (source) source->AddCardToList(card);
            human->RearrangePlayerCard(PlayerRummy::kLayoutSeconds);
            return;
        }
        int position;
        // Left of the whole row the first card counts as left neighbour, and the usual rule would
        // put the card behind it, at 1. The index of the right neighbour puts it in front, at 0.
        if (!CardsXCoordinates.empty() && MovingX(card) < CardsXCoordinates.front()) {
            position = _nearestRightCard ? group->CardsOfGroup.IndexOf(_nearestRightCard) : 0;
        } else {
            position = group->CardsOfGroup.IndexOf(target) + (target == _nearestLeftCard ? 1 : 0);
        }
        if (position < 0) {
            EngineLog::Warning("there is possible crash");
            position = 0;
        }
        // insert accepts at most the size of the group, which means the end.
        position = std::min(position, static_cast<int>(group->CardsOfGroup.size()));
        group->CardsOfGroup.insert(static_cast<std::size_t>(position), card);
        card->GroupIndexRummy = target->GroupIndexRummy;
        // Must follow the insertion, so that the recorded indexes describe the new grouping.
        hand.UpdateIndexOfCardGroups();
        // The old type described the group without this card; the split below works out anew what
        // is valid.
        group->GroupType = GroupTypeRummy::InvalidGroup;
        const int index = hand.IndexOfGroup(group);
        if (index < 0) EngineLog::Warning("group's index in list is out of index");
        else group->GroupIndex = index;
        LogicToGroupCards finder(game->Context());
        finder.SplitTheGroupToValidGroups(group, card, hand);
        // The source lost a card, so what it formed may no longer hold. If the card stayed in its
        // group, the split above has already dealt with it.
        if (source && source != group) finder.MakePossibleValidGroupOfList(source, hand, true);
    }
    human->RearrangePlayerCard(PlayerRummy::kLayoutSeconds);
    // Cleared here as well as in EndTouch, since this method is public and can be called outside
    // TouchUp.
    _movingCard = nullptr;
    _draggingCard = false;
}

}  // namespace table
