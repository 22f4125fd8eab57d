/*
 * Drives the widgets around the rummy table and the flights of cards onto the draw pile. Awake
 * registers the object as scene instance, table screen and receiver of the tick signals; Start
 * sets the opening state of the widgets, and OnDestroy withdraws the three registrations. The
 * button handlers test the flags held by GameManagerRummy, clear the widgets that no longer apply
 * and then hand the action to the game or the human player. The pile routines run over many
 * frames, so they read the pile again or hold weak references instead of relying on what they saw
 * at the start.
 */
#include "table/UIManagerRummy.h"

#include <algorithm>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "progression/ZeltoConstants.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/IndicatorsForArrangedRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/SingleBottomIndicator.h"
#include "table/ThrownCardScroller.h"
#include "table/TouchManagerRummy.h"
#include "table/TurnHandleRummy.h"

namespace table {

namespace {

// A null widget is skipped, so callers can pass the builder's pointers untested, as in a bare test
// scene.
void SetShown(Button* button, bool show) {
    if (button) button->GetGameObject().SetActive(show);
}
void SetShown(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

// Null when there is no game manager, so callers test the result before reading a flag. The flags
// belong to the manager; fetch the pointer anew for each call and do not store it.
GameFlagsRummy* Flags() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    return game ? &game->Flags() : nullptr;
}

void HidePrompt() {
    if (auto* prompt = PickAndThrowNotificationRummy::GetInstance()) prompt->NotificationShow(false, "nothing");
}

}  // namespace

void UIManagerRummy::Awake() {
    RegisterInstance(this);
    TableLinksRummy::SetScreen(this);
    // Skipped when no manager is registered yet; Start makes the same call again to cover that
    // order of waking.
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->SetTableSignals(this);
}

void UIManagerRummy::OnDestroy() {
    ClearInstance(this);
    TableLinksRummy::ClearScreen(this);
    // The manager holds a plain pointer to this object, so it has to be taken back before the
    // screen is gone.
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->SetTableSignals(nullptr);
}

void UIManagerRummy::Start() {
    ZeltoConstants::CurrentScene = "Rummy";
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->SetTableSignals(this);
    // Called for its side effect: unless a preset is set, it fits the camera to the screen and
    // stores the table size before anything is placed.
    GetScreenDimen();
    PlacePileAreas();
    SetShown(RoundNumberNepaliRummy, false);
    SetShown(ThrowButton, false);
    SetShown(ShowButton, false);
    SetShown(ArrangeSubmitButton, false);
    SetShown(JokerIndicatorCard, false);
    SetShown(GroupButton, false);
    if (DiscardHistory) DiscardHistory->HideToggleBtn();
    SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance();
    const bool loaded = save && save->SavedDatLoaded;
    // The menu is hidden only for a fresh table. With a save on disk, or one already loaded, the
    // buttons are left as they are.
    if (!SaveStateHandlerRummy::SaveDataExists() && !loaded) {
        // Closing the exit panel also brings back the player's game speed.
        TableLinksRummy::Panels().ShowExitPanel(false);
        HideMenuButtons();
    }
    RefreshGameRate();
}

// ---------------------------------------------------------------- table size and piles

Vector2 UIManagerRummy::GetScreenDimen() {
    // The preset wins, then the stored size, then a measurement. The two fallbacks below store
    // nothing, so a call made before the camera or the screen is ready does not fix a wrong size,
    // and a later call measures again. Once measured, the size stays the same for the life of this
    // object.
    if (ScreenDimensionPreset.x > 0 && ScreenDimensionPreset.y > 0) return ScreenDimensionPreset;
    if (_screenDimensionSet) return _screenDimension;
    Camera* camera = Camera::Main();
    if (!camera) return ITableScreenRummy::GetScreenDimen();
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (screen.x <= 0 || screen.y <= 0) return ITableScreenRummy::GetScreenDimen();
    // Long side over short side, so the orientation does not matter: 1920 x 1080 and 1080 x 1920
    // both give about 1.78.
    const float aspect = std::max(screen.x, screen.y) / std::min(screen.x, screen.y);
    camera->OrthographicSize = Camera::TableOrthographicSize(aspect, camera->OrthographicSize);
    Vector2 size = camera->VisibleSize();
    // The table is always reported as wide: a visible area of 10 x 17.8 is returned as 17.8 x 10.
    if (size.x < size.y) std::swap(size.x, size.y);
    _screenDimension = size;
    _screenDimensionSet = true;
    return size;
}

void UIManagerRummy::PlacePileAreas() {
    if (_drawPileArea) _drawPileArea->GetTransform().SetPosition({ShuffledDeckPos.x, ShuffledDeckPos.y, 5});
    if (_thrownPileArea) _thrownPileArea->GetTransform().SetPosition({ThrowingPosition.x, ThrowingPosition.y, 5});
}

void UIManagerRummy::ArrangeShuffledDeck() { StartRoutine(ArrangeShuffledDeckRoutine()); }

// Works in two passes: the cards first fly to the pile, then each one is set to its exact resting
// pose. The second pass is what counts for the final state, as it overrides whatever the flight
// left behind.
Routine UIManagerRummy::ArrangeShuffledDeckRoutine() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game) co_return;
    // After a refill the history no longer matches the (now empty) discard pile.
    if (DiscardHistory &&
        static_cast<int>(DiscardHistory->Cards().size()) != game->Context().Cards.GetThrownCardsCount())
        DiscardHistory->RestoreCards();
    std::vector<Card*> pile = game->Context().Cards.GetShuffleDeck();
    for (Card* card : pile)
        if (CardViewRummy* view = CardViewRummy::Of(card)) {
            view->SetTouchEnabled(false);
            view->MoveToDestination(ShuffledDeckPos, 0, 0.8f);
        }
    // Slightly longer than the 0.8 given to the moves above, so the second pass does not cut a
    // flight short.
    co_await Wait::Seconds(0.81);
    // The pile may have changed meanwhile (a restore, a quick draw): stack what is there now.
    int order = 0;
    for (Card* card : game->Context().Cards.GetShuffleDeck()) {
        CardViewRummy* view = CardViewRummy::Of(card);
        if (!view) continue;
        // Must come before the pose is set, or a move still under way could carry the card off its
        // place again.
        view->StopMoves();
        view->GetTransform().SetLocalScale({1, 1, 1});
        view->GetTransform().SetLocalEulerAngles({0, 0, 0});
        // A slight rise per card gives the pile its thickness.
        view->GetTransform().SetPosition(
            {ShuffledDeckPos.x, ShuffledDeckPos.y + 0.003f * static_cast<float>(order), ShuffledDeckPos.z + 1});
        view->KeepFace(false);
        // Counts only cards that have a view, so the pile has no gaps. The last card in the list
        // gets the highest order and lies on top, which matches SetCardGlowForUsersTurn taking
        // back() as the top. The card with order 50 lies 0.15 above the first.
        view->SetSortingOrder(order++);
    }
}

void UIManagerRummy::ChangeDeck(std::vector<Card*> cards, std::function<void(bool)> callback) {
    StartRoutine(ChangeDeckRoutine(std::move(cards), std::move(callback)));
}

// Both parameters are taken by value, because the routine goes on after ChangeDeck has returned
// and the caller's own objects may be gone by then.
Routine UIManagerRummy::ChangeDeckRoutine(std::vector<Card*> cards, std::function<void(bool)> callback) {
    // Shared by the landing callbacks and kept alive by them, so it stays valid even if one runs
    // after the routine has ended. Cards are stacked in the order they land: the first gets 0, the
    // next 1.
    auto arrived = std::make_shared<int>(0);
    const Vector3 place{ShuffledDeckPos.x, ShuffledDeckPos.y, ShuffledDeckPos.z + 1};
    // One card after another, a thousandth of a second apart whatever the frame rate.
    float delay = 0;
    for (Card* card : cards) {
        CardViewRummy* view = CardViewRummy::Of(card);
        if (!view) continue;
        view->SetGlow(false);
        view->SetTouchEnabled(false);
        view->GetTransform().SetLocalEulerAngles({0, 0, 0});
        // A view destroyed in flight is skipped on landing and uses up no sorting order.
        WeakRef<CardViewRummy> weak(view);
        view->MoveToDestination(place, 1.0f, 0.8f, [weak, arrived] {
            if (CardViewRummy* v = weak.Get()) {
                SetCardsFace(*v, false);
                v->SetSortingOrder((*arrived)++);
            }
        }, delay);
        delay += 0.001f;
    }
    // Counts from the staggered starts: with 50 cards the last one starts at 0.049, delay ends at
    // 0.050 and the wait is 1.05 seconds. An empty list still waits one second and then reports.
    co_await Wait::Seconds(static_cast<double>(delay) + 1.0);
    // The test is needed because calling an empty std::function throws.
    if (callback) callback(true);
}

// Remembers the two cards it lights, since the piles may have other tops by the time the glow is
// removed. Call RemoveCardGlow before lighting again: a second call overwrites the remembered
// cards, and the earlier ones would then stay lit. An empty pile is remembered as null.
void UIManagerRummy::SetCardGlowForUsersTurn() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game) return;
    CardManagerRummy& cards = game->Context().Cards;
    _shuffleDeckTopCard = cards.GetShuffleDeck().empty() ? nullptr : cards.GetShuffleDeck().back();
    _thrownCardsTopCard = cards.GetAllThrownCards().empty() ? nullptr : cards.GetAllThrownCards().back();
    if (CardViewRummy* v = CardViewRummy::Of(_shuffleDeckTopCard)) v->SetGlow(true);
    if (CardViewRummy* v = CardViewRummy::Of(_thrownCardsTopCard)) v->SetGlow(true);
}

void UIManagerRummy::RemoveCardGlow() {
    // The remembered tops go dark even when the draw pile has just run out: a glow left on a
    // card that was refilled or drawn would mark the wrong card.
    if (CardViewRummy* v = CardViewRummy::Of(_shuffleDeckTopCard)) v->SetGlow(false);
    if (CardViewRummy* v = CardViewRummy::Of(_thrownCardsTopCard)) v->SetGlow(false);
    // Forgetting both cards makes a repeated call harmless and keeps it from touching cards that
    // have since moved on.
    _shuffleDeckTopCard = _thrownCardsTopCard = nullptr;
}

void UIManagerRummy::RestoreDiscardHistory() {
    if (DiscardHistory) DiscardHistory->RestoreCards();
}

bool UIManagerRummy::TouchCardIsRemoved() {
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    return touch && touch->TouchCardIsRemoved();
}

// ---------------------------------------------------------------- menu, labels, joker

void UIManagerRummy::ShowMenuButtons() {
    GameFlagsRummy* flags = Flags();
    // Nothing appears before the game has started, so an early call has no effect and must be
    // repeated later. HideMenuButtons has no such condition.
    if (!flags || !flags->GameStarted) return;
    SetShown(SettingsButton, true);
    SetShown(ScoreButton, true);
    ShowTotalScorePanelOfHuman(true);
    ShowAchievementButton(true);
}

void UIManagerRummy::HideMenuButtons() {
    SetShown(SettingsButton, false);
    SetShown(ScoreButton, false);
    // ShowMenuButtons does not bring this button or the group button back; they return through
    // SetThrowButtonInteractible and EnableGroupButton.
    SetShown(ThrowButton, false);
    SetShown(GroupButton, false);
    ShowTotalScorePanelOfHuman(false);
    ShowAchievementButton(false);
}

void UIManagerRummy::ShowAchievementButton(bool show) {
    if (Ticks) Ticks->ShowAchievedButton(show);
}

void UIManagerRummy::ShowSettingsButton(bool show) {
    SetShown(SettingsButton, show);
    SetShown(ScoreButton, show);
}

void UIManagerRummy::ShowTotalScorePanelOfHuman(bool show) { SetShown(PointsPanel, show); }

void UIManagerRummy::UpdateHumanPlayerTotalPoint(int playerPoint) {
    if (HumanPlayerTotalPointText) HumanPlayerTotalPointText->SetText("Points : " + std::to_string(playerPoint));
}

// A rate of zero or less means play without coins: the label reads "Practise" and the icon is
// hidden. A rate of 5 reads "5/ Points" with the icon beside it.
void UIManagerRummy::RefreshGameRate() {
    const int rate = ZeltoConstants::GameRate;
    if (CoinPerPointText) CoinPerPointText->SetText(rate <= 0 ? "Practise" : std::to_string(rate) + "/ Points");
    SetShown(PerPointIcon, rate > 0);
}

void UIManagerRummy::SetTopJokerImage(Card* jokerCard) {
    // The display shows a card of the wild rank: the first one in deck order. Handed the
    // indicator ("nepali" wilds the next rank) it looks that card up; with only the printed
    // jokers wild (a printed joker turned up) there is none, and the display shows the printed
    // joker itself, so the player still sees what is wild.
    if (jokerCard && !jokerCard->IsWildJoker()) {
        Card* wild = nullptr;
        if (GameManagerRummy* game = GameManagerRummy::GetInstance())
            for (Card* card : game->Context().Cards.GetDeck())
                if (card->IsWildJoker()) {
                    wild = card;
                    break;
                }
        // With an indicator of rank 7 in a "nepali" game, the first 8 in deck order replaces it.
        // If no wild card was found, an ordinary card becomes null here and the display keeps its
        // previous state, while a printed joker is kept.
        if (wild || !jokerCard->IsPrintedJoker()) jokerCard = wild;
    }
    if (!jokerCard) return;
    // The display shows the wild card in the large, clear design.
    const std::string picture = CardViewRummy::FrontPicturePath(*jokerCard, 4);
    if (GameManagerRummy::CountryGameType == GameVariantRummy::Nepali) {
        SetShown(JokerIndicatorCard, true);
        if (JokerIndicatorImage) JokerIndicatorImage->SetPicture(picture);
    }
    SetShown(JokerInDisplayPanel, true);
    if (JokerInDisplayImage) JokerInDisplayImage->SetPicture(picture);
}

void UIManagerRummy::HideJokerImageOnTop() { SetShown(JokerIndicatorCard, false); }

void UIManagerRummy::SetIndicationsAtBeginning() {
    if (Ticks) Ticks->SetIndicationsAtBeginning();
}

void UIManagerRummy::HideTicks() {
    if (Ticks) Ticks->HideAllTicks();
}

// The three Showed flags only ever latch: after shown = true and then false the tick is off, yet
// its flag stays true. They therefore tell whether a tick has appeared at some time, not whether
// it is visible now. Without a ticks panel nothing is recorded.
void UIManagerRummy::SetTick(RummyTick tick, bool shown) {
    if (!Ticks) return;
    switch (tick) {
        case RummyTick::FirstLife:
            Ticks->EnablePureRunTick(shown);
            PureRunShowed = PureRunShowed || shown;
            break;
        case RummyTick::SecondLife:
            Ticks->EnablePureRun2Tick(shown);
            PureRun2Showed = PureRun2Showed || shown;
            break;
        case RummyTick::ZeroPoint:
            Ticks->EnableZeroPointTick(shown);
            ZeroPointShowed = ZeroPointShowed || shown;
            break;
    }
}

// ---------------------------------------------------------------- buttons

bool UIManagerRummy::IsShown(const Button* button) const {
    // Asks for the state in the hierarchy, so a button under a hidden parent counts as not shown
    // even if it is switched on itself.
    return button && button->GetGameObject().ActiveInHierarchy();
}

GameObject* UIManagerRummy::GetObjectOfButton(Button* button) const { return button ? &button->GetGameObject() : nullptr; }

void UIManagerRummy::EnableGroupButton(bool enable) { SetShown(GroupButton, enable); }

void UIManagerRummy::SetThrowButtonInteractible(int selectedCount) {
    GameFlagsRummy* flags = Flags();
    TurnHandleRummy* turns = TurnHandleRummy::GetInstance();
    // Seat 0 is the human. The flag alone decides only where the scene has no turn handler.
    const bool humansTurn = turns ? turns->CurrentTurn == 0 : flags && flags->IsPlayersTurn;
    // Exactly one selected card is needed; with none or two the button goes away. The null test of
    // flags has to stand before the reads that follow it.
    SetShown(ThrowButton, selectedCount == 1 && flags && humansTurn && flags->IsPlayersTurn && flags->CardDrawn);
}

void UIManagerRummy::ThrowButtonPressed() {
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    // The selection is counted again at the press, so a button left visible with none or two cards
    // selected does nothing.
    if (!touch || touch->TempCardList.size() != 1) return;
    ThrowPlayersCard(touch->TempCardList.front());
}

void UIManagerRummy::ThrowPlayersCard(Card* throwingCard) {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr;
    if (!game || !human || !throwingCard) return;
    // Only a card of the hand, once, on the human's own turn after the draw.
    const GameFlagsRummy& flags = game->Flags();
    if (!flags.IsPlayersTurn || !flags.ThrowingTurn || flags.GameFinished) return;
    // The turn is given up before the card leaves the hand, so whatever the throw sets off runs
    // after that change.
    game->MakePlayersTurnFalse();
    human->ThrowPlayersCard(throwingCard);
    HidePrompt();
}

void UIManagerRummy::ShowGameShowButton(bool show) { SetShown(ShowButton, show); }

// Called with the result of the latest layout, so it works both ways: a hand that no longer
// qualifies loses the show button again. The prompt appears only on the human's turn, while the
// button follows gameFinish on other turns too. Once the game is finished, neither is changed.
void UIManagerRummy::HumanPlayerCanShowGame(bool gameFinish) {
    GameFlagsRummy* flags = Flags();
    if (!flags) return;
    if (!flags->GameFinished) {
        if (flags->IsPlayersTurn)
            if (auto* prompt = PickAndThrowNotificationRummy::GetInstance())
                prompt->NotificationShow(true, gameFinish ? "You can show the game" : "Throw a Card");
        ShowGameShowButton(gameFinish);
    }
    if (gameFinish && DiscardHistory) DiscardHistory->HideToggleBtn();
}

// Clears the screen first and names the winner last, so the end of the game starts without the
// play buttons. A press after the game has finished is ignored.
void UIManagerRummy::GameSubmitButtonPressed() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game || game->Flags().GameFinished) return;
    TableLinksRummy::Panels().HideBannerOnTop(false);
    ShowGameShowButton(false);
    HidePrompt();
    ShowAchievementButton(false);
    SetShown(ThrowButton, false);
    HideMenuButtons();
    game->SetHumanGameWinner(0);
}

void UIManagerRummy::ShowArrangeAndSubmitButton(bool show) { SetShown(ArrangeSubmitButton, show); }

// Unlike GameSubmitButtonPressed, this does not depend on GameFinished. The widgets are cleared
// before the game takes over the hand.
void UIManagerRummy::ArrangeAndSubmitCardsOfHuman() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game) return;
    TableLinksRummy::Panels().HideBannerOnTop(false);
    ShowArrangeAndSubmitButton(false);
    ShowGameShowButton(false);
    HideMenuButtons();
    HidePrompt();
    game->ArrangeAndSubmitHumanCards();
}

// Ribbon i belongs to group i. With four groups, show = true and except = 2, ribbons 0, 1 and 3
// get the button and 2 has it taken away; -1 matches no group. With show = false all of them lose
// it, and ribbons beyond the last group are not touched.
void UIManagerRummy::ShowAddButtonsInEachGroups(bool show, int except) {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr;
    if (!game || !human) return;
    const int groups = static_cast<int>(human->Hand.GroupList.size());
    for (int i = 0; i < groups; ++i)
        if (SingleBottomIndicator* ribbon = game->GetSingleBottomIndicatorOfIndex(i))
            ribbon->ShowAddButton(show && i != except);
}

// ---------------------------------------------------------------- card faces

void UIManagerRummy::SetCardsFace(Card* card, bool face) {
    if (CardViewRummy* view = CardViewRummy::Of(card)) SetCardsFace(*view, face);
}

void UIManagerRummy::SetCardsFace(CardViewRummy& view, bool face) {
    // Already showing that side, or turning down: only the hat follows (the target side is
    // asked once; most calls find the card as it should be).
    if (view.FaceUpTarget() == face && (!face || view.FaceUp())) {
        view.ShowJokerHat(face);
        return;
    }
    // The hat is off during the turn and comes back in the callback, and only if the card ends
    // face up.
    view.ShowJokerHat(false);
    WeakRef<CardViewRummy> weak(&view);
    view.FlipTo(face, [weak, face] {
        if (CardViewRummy* v = weak.Get()) v->ShowJokerHat(face);
    });
}

void UIManagerRummy::ShowJokerHatInCard(Card* card, bool showJokerHat) {
    if (CardViewRummy* view = CardViewRummy::Of(card)) view->ShowJokerHat(showJokerHat);
}

void UIManagerRummy::SetJokerIndicatorSortingOrder(Card* card) {
    // The hat follows the card's sorting order; setting the order again places it one above.
    if (CardViewRummy* view = CardViewRummy::Of(card)) view->SetSortingOrder(view->SortingOrder());
}

}  // namespace table
