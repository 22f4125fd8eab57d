#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneInstance.h"
#include "rules/IRummyTableSignals.h"
#include "table/TableLinksRummy.h"

struct Card;
class Button;
class Canvas;
class GameObject;
class Image;
class SpriteRenderer;
class Text;

namespace table {

class CardViewRummy;
class IndicatorsForArrangedRummy;
class ThrownCardScroller;

// The table screen around the cards: the buttons (settings, discard, group, show,
// arrange-and-submit), the points and coins-per-point labels, the joker display, the pile
// places with their touch areas and the glow on the pile tops. The game flow reaches it through
// TableLinksRummy::Screen(); the rules' tick signals go on to the ticks panel.
class UIManagerRummy final : public Component,
                             public SceneInstance<UIManagerRummy>,
                             public ITableScreenRummy,
                             public IRummyTableSignals {
public:
    // Where the piles lie (world units); the builder may move them before the scene starts.
    Vector3 ShuffledDeckPos{-1.5f, 0.9f, 0};
    Vector3 ThrowingPosition{1.5f, 0.9f, 0};
    Vector3 CardHidingPosition{0, 30, 0};
    // The table size of the scene; a non-zero preset is kept (tests use 17.8 x 10).
    Vector2 ScreenDimensionPreset{};

    // Widgets, filled by the builder (each may be null in a bare test scene).
    Button* ThrowButton = nullptr;
    Button* GroupButton = nullptr;
    Button* ShowButton = nullptr;
    Button* ArrangeSubmitButton = nullptr;
    Button* SettingsButton = nullptr;
    Button* ScoreButton = nullptr;  // opens the score panel; comes and goes with the menu button
    GameObject* PointsPanel = nullptr;
    Text* HumanPlayerTotalPointText = nullptr;
    Text* CoinPerPointText = nullptr;
    GameObject* PerPointIcon = nullptr;
    GameObject* JokerInDisplayPanel = nullptr;
    Image* JokerInDisplayImage = nullptr;
    GameObject* JokerIndicatorCard = nullptr;  // the second joker picture ("nepali")
    Image* JokerIndicatorImage = nullptr;
    GameObject* RoundNumberNepaliRummy = nullptr;
    IndicatorsForArrangedRummy* Ticks = nullptr;
    ThrownCardScroller* DiscardHistory = nullptr;

    bool NeedToShowTopButtons = false;
    bool PureRunShowed = false, ZeroPointShowed = false, PureRun2Showed = false;

    // ---- ITableScreenRummy ----
    Vector2 GetScreenDimen() override;
    Vector3 ShuffledDeckPosition() override { return ShuffledDeckPos; }
    Vector3 GetThrowingPosition() override { return ThrowingPosition; }
    Vector3 GetCardHidingPosition() override { return CardHidingPosition; }
    void ShowMenuButtons() override;
    void HideMenuButtons() override;
    void ShowAchievementButton(bool show) override;
    void ShowSettingsButton(bool show) override;
    void ShowArrangeAndSubmitButton(bool show) override;
    void SetNeedToShowTopButtons(bool need) override { NeedToShowTopButtons = need; }
    void RefreshGameRate() override;
    void SetTopJokerImage(Card* jokerCard) override;
    void SetIndicationsAtBeginning() override;
    void SetCardGlowForUsersTurn() override;
    void RemoveCardGlow() override;
    void RestoreDiscardHistory() override;
    void ArrangeShuffledDeck() override;
    bool TouchCardIsRemoved() override;

    // ---- IRummyTableSignals (the requirement ticks) ----
    void HideTicks() override;
    void SetTick(RummyTick tick, bool shown) override;

    // ---- labels and buttons ----
    void ShowTotalScorePanelOfHuman(bool show);
    void UpdateHumanPlayerTotalPoint(int playerPoint);
    void EnableGroupButton(bool enable);
    // Shows the discard button only for one selected card on the human's turn after the draw.
    void SetThrowButtonInteractible(int selectedCount);
    void ThrowButtonPressed();
    void ThrowPlayersCard(Card* throwingCard);
    void ShowGameShowButton(bool show);
    // The show offer after a layout (false: "Throw a Card"; true: "You can show the game").
    void HumanPlayerCanShowGame(bool gameFinish);
    void GameSubmitButtonPressed();
    void ArrangeAndSubmitCardsOfHuman();
    // Add buttons on every ribbon of the human's groups (except one group index, -1: none).
    void ShowAddButtonsInEachGroups(bool show, int groupIndexWhoseButtonNotShow);
    void HideJokerImageOnTop();
    GameObject* GetObjectOfButton(Button* button) const;
    bool IsShown(const Button* button) const;

    // ---- cards ----
    static void SetCardsFace(Card* card, bool face);
    // The same for a view at hand (a layout's loop has it already).
    static void SetCardsFace(CardViewRummy& view, bool face);
    static void ShowJokerHatInCard(Card* card, bool showJokerHat);
    static void SetJokerIndicatorSortingOrder(Card* card);

    // The refill: the cards fly onto the draw pile one after another, then `callback(true)`.
    void ChangeDeck(std::vector<Card*> cards, std::function<void(bool)> callback);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine ArrangeShuffledDeckRoutine();
    Routine ChangeDeckRoutine(std::vector<Card*> cards, std::function<void(bool)> callback);
    void PlacePileAreas();

    Vector2 _screenDimension{};
    bool _screenDimensionSet = false;
    Card* _shuffleDeckTopCard = nullptr;
    Card* _thrownCardsTopCard = nullptr;
    GameObject* _drawPileArea = nullptr;
    GameObject* _thrownPileArea = nullptr;
    std::vector<Event<>::Subscription> _clicks;
};

}  // namespace table
