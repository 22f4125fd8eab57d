// The finger on the table: taps, drags and flings on the human's hand, draws from either pile,
// the selection's buttons and the ribbons' add buttons. Pointer events go through the engine's
// input like a real touch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/widgets/RectTransform.h"
#include "table/ThrownCardScroller.h"
#include "tests/table/HandSceneFixture.h"

namespace {
constexpr const char* kHand = "5S 6S 7S / 2H 3H 4H / 9C TC JC / QC KC / 9D 8S";
}

class TouchInputTest : public HandSceneFixture {
protected:
    void SetUp() override {
        HandSceneFixture::SetUp();
        DealToHumanTurn();
        SetWildRank(0);
        SetHumanHand(kHand);
        Layout(0);
    }
    float FanY() { return 1.5f - TableSize().y / 2; }
    // A card of the bot goes onto the discard pile, as its throw would.
    Card* BotDiscards() {
        Card* card = Hand(1).CardList.front();
        Hand(1).CardList.Remove(card);
        for (CardsGroupRummy* g : Hand(1).GroupList) g->CardsOfGroup.Remove(card);
        card->ParentListIndex = Flags().ThrownPileIndex();
        Cards().AddToThrownCards(card);
        table::CardViewRummy::Of(card)->GetTransform().SetPosition(UI().GetThrowingPosition());
        return card;
    }
    Vector2 Pile(Vector3 p) { return {p.x, p.y}; }
};

TEST_F(TouchInputTest, ATapOrATinyMoveTogglesTheSelection) {
    struct Case {
        Vector2 move;
        bool selects;
    };
    const Case cases[] = {{{0, 0}, true}, {{0.5f, 0.5f}, true}, {{-0.5f, -0.55f}, true}};
    for (const Case& c : cases) {
        Card* card = C("3H");
        const Vector2 at = Grab(card);
        Drag(at, at + c.move, 3);
        EXPECT_EQ(card->IsSelected, c.selects);
        EXPECT_NEAR(PositionOf(card).y, 2.0f - TableSize().y / 2, 1e-4);  // raised by half a unit
        EXPECT_EQ(Touch().TempCardList.size(), 1u);
        Drag(Grab(card), Grab(card) + c.move, 3);
        EXPECT_FALSE(card->IsSelected);
        EXPECT_NEAR(PositionOf(card).y, FanY(), 1e-4);
        EXPECT_EQ(HumanGroups(), kHand);
    }
}

TEST_F(TouchInputTest, ALowTouchOnlySelectsButARaisedCardCanBeGrabbedLower) {
    Card* card = C("TC");
    const Vector3 p = PositionOf(card);
    // Half a unit below the centre: too low to drag an unselected card.
    Drag({p.x - 0.4f, p.y - 0.5f}, {p.x + 2.1f, p.y - 0.5f});
    EXPECT_TRUE(card->IsSelected);
    EXPECT_NEAR(PositionOf(card).x, p.x, 1e-4);
    // Raised, the same spot on the card is high enough to drag it away.
    const Vector3 raised = PositionOf(card);
    Drag({raised.x - 0.4f, raised.y - 0.5f}, {raised.x + 3.6f, raised.y - 0.5f});
    Settle();
    EXPECT_NE(HumanGroups(), kHand);
}

TEST_F(TouchInputTest, ADragSidewaysMovesTheCardIntoTheGroupItIsDroppedBy) {
    Card* card = C("8S");
    const Vector3 seven = PositionOf(C("7S"));
    Drag(Grab(card), {seven.x + 0.25f, seven.y + 0.6f}, 10);
    Settle();
    EXPECT_EQ(GroupOfCard(card), GroupOfCard(C("5S")));
    EXPECT_EQ(Hand(0).GroupList[static_cast<std::size_t>(GroupOfCard(card))]->GroupType, GroupTypeRummy::PureRun);
    EXPECT_EQ(Hand(0).CardList.size(), 13u);
    EXPECT_FALSE(Touch().TouchCardIsRemoved());
}

TEST_F(TouchInputTest, AFlingUpDiscardsOnlyAfterTheDraw) {
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn);
        SetHumanHand(drawn ? "5S 6S 7S / 2H 3H 4H / 9C TC JC / QC KC / 9D 8S KH" : kHand, drawn);
        Layout(0);
        Card* card = C("KC");
        const int pile = Cards().GetThrownCardsCount();
        const Vector2 at = Grab(card);
        Drag(at, at + Vector2{0.2f, 3.6f}, 10);
        Settle();
        if (drawn) {
            ASSERT_EQ(Cards().GetThrownCardsCount(), pile + 1);
            EXPECT_EQ(Cards().GetAllThrownCards().back(), card);
            EXPECT_FALSE(Hand(0).CardList.Contains(card));
            EXPECT_EQ(Hand(0).CardList.size(), 13u);
            EXPECT_FALSE(Flags().IsPlayersTurn);
            EXPECT_EQ(Turns().CurrentTurn, 1);
        } else {
            EXPECT_EQ(Cards().GetThrownCardsCount(), pile);
            EXPECT_TRUE(Hand(0).CardList.Contains(card));
            EXPECT_NEAR(PositionOf(card).y, FanY(), 1e-3);
        }
    }
}

TEST_F(TouchInputTest, TapsOnThePilesDraw) {
    struct Case {
        bool deck;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.deck ? "deck" : "discard");
        SetHumanHand(kHand);
        Layout(0);
        Card* top = c.deck ? Cards().GetShuffleDeck().back() : BotDiscards();
        Tap(Pile(c.deck ? UI().ShuffledDeckPosition() : UI().GetThrowingPosition()));
        EXPECT_TRUE(Flags().CardDrawn);
        EXPECT_TRUE(Hand(0).CardList.Contains(top));
        EXPECT_EQ(Hand(0).CardList.size(), 14u);
        Settle();
        // Drawn once: a second tap takes nothing more.
        Tap(Pile(UI().ShuffledDeckPosition()));
        EXPECT_EQ(Hand(0).CardList.size(), 14u);
        Flags().CardDrawn = Flags().ThrowingTurn = false;
    }
}

TEST_F(TouchInputTest, DraggingTheTopDiscardIntoTheFanInsertsItByItsNeighbour) {
    Card* top = BotDiscards();
    const int pile = Cards().GetThrownCardsCount();
    const Vector3 tc = PositionOf(C("TC"));
    Drag(Pile(UI().GetThrowingPosition()), {tc.x + 0.3f, tc.y + 0.3f}, 12);
    Settle();
    EXPECT_TRUE(Flags().CardDrawn);
    EXPECT_EQ(Cards().GetThrownCardsCount(), pile - 1);
    ASSERT_TRUE(Hand(0).CardList.Contains(top));
    EXPECT_EQ(top->ParentListIndex, 0);
    EXPECT_EQ(Hand(0).CardList.size(), 14u);
    EXPECT_GE(GroupOfCard(top), 0);
    EXPECT_FALSE(Touch().IsDrawingFromThrown());
}

TEST_F(TouchInputTest, TheSelectionShowsDiscardGroupAndAddButtons) {
    SetHumanHand("5S 6S 7S / 2H 3H 4H / 9C TC JC / QC KC / 9D 8S KH", true);
    Layout(0);
    Tap(Grab(C("9D")));
    EXPECT_TRUE(Shown(UI().ThrowButton));
    EXPECT_FALSE(Shown(UI().GroupButton));
    Tap(Grab(C("QC")));
    EXPECT_FALSE(Shown(UI().ThrowButton));
    EXPECT_TRUE(Shown(UI().GroupButton));
    for (int i = 0; i < static_cast<int>(Hand(0).GroupList.size()); ++i)
        EXPECT_TRUE(Game().GetSingleBottomIndicatorOfIndex(i)->AddButtonShown()) << i;
    // Both cards of one group: that group's ribbon offers no add button.
    Tap(Grab(C("9D")));
    Tap(Grab(C("KC")));
    const int qc = GroupOfCard(C("QC"));
    EXPECT_FALSE(Game().GetSingleBottomIndicatorOfIndex(qc)->AddButtonShown());
    // The add button of the first group takes them in (a tap on the button itself).
    table::SingleBottomIndicator* ribbon = Game().GetSingleBottomIndicatorOfIndex(0);
    const Vector3 add = ribbon->AddButtonObject()->GetTransform().Position();
    Tap({add.x, add.y});
    Settle();
    EXPECT_EQ(GroupOfCard(C("QC")), GroupOfCard(C("5S")));
    EXPECT_EQ(GroupOfCard(C("KC")), GroupOfCard(C("5S")));
    EXPECT_TRUE(Touch().TempCardList.empty());
}

TEST_F(TouchInputTest, TheGroupButtonMakesAGroupOfTheSelection) {
    Tap(Grab(C("8S")));
    Tap(Grab(C("QC")));
    Tap(Grab(C("9D")));
    Touch().Group();
    Settle();
    EXPECT_EQ(GroupOfCard(C("8S")), GroupOfCard(C("9D")));
    EXPECT_EQ(GroupOfCard(C("QC")), GroupOfCard(C("9D")));
    EXPECT_FALSE(Shown(UI().GroupButton));
    EXPECT_EQ(Hand(0).CardList.size(), 13u);
}

TEST_F(TouchInputTest, TheOpenDiscardHistoryTakesTheTouch) {
    BotDiscards();
    BotDiscards();
    UI().DiscardHistory->ToggleExpandCollapse();
    EXPECT_FALSE(Flags().IsGameActive);
    // The tap lands on the dimmed backdrop: it closes the history and selects nothing.
    Tap(Grab(C("3H")));
    EXPECT_FALSE(C("3H")->IsSelected);
    EXPECT_FALSE(UI().DiscardHistory->Expanded());
    EXPECT_TRUE(Flags().IsGameActive);
    Tap(Grab(C("3H")));
    EXPECT_TRUE(C("3H")->IsSelected);
}

// The history makes its pictures when it opens; cards that come and go while it is closed leave
// it showing exactly the pile, in order, once opened.
TEST_F(TouchInputTest, TheDiscardHistoryPicturesThePileWhenOpened) {
    table::ThrownCardScroller& history = *UI().DiscardHistory;
    auto shown = [&] {
        std::vector<std::string> names;
        for (Transform* child : history.Container->GetTransform().Children())
            if (!child->GetGameObject().IsDestroyPending()) names.push_back(child->GetGameObject().Name());
        return names;
    };
    auto pile = [&] {
        std::vector<std::string> names;
        for (const Card* card : Cards().GetAllThrownCards()) names.push_back("Discard " + card->ObjectName());
        return names;
    };
    auto discard = [&] { history.AddCard(BotDiscards()); };
    auto take = [&] {
        Cards().GetAllThrownCards().pop_back();
        history.RemoveCard();
    };
    history.RestoreCards();
    discard();
    discard();
    EXPECT_EQ(history.PictureCount(), 0);
    EXPECT_EQ(history.ScrollPanelObject->GetTransform().ChildCount(), 0) << "the strip itself comes at the opening";
    history.ToggleExpandCollapse();
    EXPECT_EQ(shown(), pile());
    discard();  // while open: its picture comes at once
    EXPECT_EQ(shown(), pile());
    history.ToggleExpandCollapse();
    take();  // a card with a picture
    discard();
    take();  // one without
    take();
    EXPECT_EQ(history.PictureCount(), static_cast<int>(Cards().GetThrownCardsCount()));
    discard();
    history.ToggleExpandCollapse();
    EXPECT_EQ(shown(), pile());
    EXPECT_EQ(history.Cards(), Cards().GetAllThrownCards());
}

TEST_F(TouchInputTest, ADraggedCardOpensAGapWhereItWouldLand) {
    Card* card = C("8S");
    const float before2H = PositionOf(C("2H")).x;
    const float before7S = PositionOf(C("7S")).x;
    const Vector3 seven = PositionOf(C("7S"));
    const Vector2 from = Grab(card);
    const Vector2 to{seven.x + 0.5f, seven.y + 0.6f};
    Pointer(PointerPhase::Down, from);
    for (int i = 1; i <= 10; ++i) Pointer(PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / 10));
    for (int i = 0; i < 12; ++i) Pointer(PointerPhase::Move, to);  // held still: the gap settles
    EXPECT_TRUE(Touch().ActiveCardMoved);
    EXPECT_TRUE(Touch().TouchCardIsRemoved());
    // The cards right of the finger move over by the gap; those left of it stay about where they were.
    EXPECT_GT(PositionOf(C("2H")).x - before2H, 0.8f);
    EXPECT_LT(std::abs(PositionOf(C("7S")).x - before7S), 0.8f);
    EXPECT_NEAR(PositionOf(card).x, to.x + 0.3f, 1e-3);
    EXPECT_FLOAT_EQ(table::CardViewRummy::Of(card)->Alpha(), 0.8f);
    Pointer(PointerPhase::Up, to);
    Settle();
    EXPECT_FLOAT_EQ(table::CardViewRummy::Of(card)->Alpha(), 1.0f);
    EXPECT_FALSE(Touch().TouchCardIsRemoved());
}

TEST_F(TouchInputTest, TheDiscardButtonThrowsTheOneSelectedCard) {
    SetHumanHand("5S 6S 7S / 2H 3H 4H / 9C TC JC / QC KC / 9D 8S KH", true);
    Layout(0);
    Tap(Grab(C("KH")));
    ASSERT_TRUE(Shown(UI().ThrowButton));
    UI().ThrowButtonPressed();
    EXPECT_EQ(Cards().GetAllThrownCards().back(), C("KH"));
    EXPECT_EQ(Hand(0).CardList.size(), 13u);
    EXPECT_FALSE(Flags().IsPlayersTurn);
    EXPECT_FALSE(Shown(UI().ThrowButton));
    // The card jumps onto the pile in 0.3 s and takes its place in the stack.
    Run(0.35);
    const Vector3 pile = UI().GetThrowingPosition();
    EXPECT_NEAR(PositionOf(C("KH")).x, pile.x, 1e-3);
    EXPECT_EQ(table::CardViewRummy::Of(C("KH"))->SortingOrder(), Cards().GetThrownCardsCount() + 150);
    EXPECT_EQ(UI().DiscardHistory->Cards().back(), C("KH"));
}

TEST_F(TouchInputTest, TurnsPlayedByTouchKeepEveryCardInOnePlace) {
    SetWildRank(0);
    // Draw by deck tap, discard tap or discard drag; discard by fling or by the button.
    int discarded = 0;
    for (int turn = 0; turn < 6 && !Flags().GameFinished; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(RunUntil([&] { return (Flags().IsPlayersTurn && !Human().Arranging()) || Flags().GameFinished; }, 20));
        if (Flags().GameFinished) break;
        const bool discardAvailable = Cards().GetThrownCardsCount() > 0;
        if (turn % 3 == 0 || !discardAvailable) {
            Tap(Pile(UI().ShuffledDeckPosition()));
        } else if (turn % 3 == 1) {
            Tap(Pile(UI().GetThrowingPosition()));
        } else {
            const Vector3 at = PositionOf(Hand(0).CardList[4]);
            Drag(Pile(UI().GetThrowingPosition()), {at.x + 0.3f, at.y + 0.3f}, 10);
        }
        ASSERT_TRUE(Flags().CardDrawn);
        Settle();
        ASSERT_EQ(Hand(0).CardList.size(), 14u);
        EXPECT_TRUE(Turns().CheckCardsInvariant());
        if (Shown(UI().ShowButton)) break;  // a complete hand: the show is the human's to make
        Card* throwing = Hand(0).CardList.back();
        if (turn % 2 == 0) {
            const Vector2 at = Grab(throwing);
            Drag(at, at + Vector2{0, 3.6f}, 10);
        } else {
            Tap(Grab(throwing));
            ASSERT_TRUE(Shown(UI().ThrowButton));
            UI().ThrowButtonPressed();
        }
        EXPECT_EQ(Cards().GetAllThrownCards().back(), throwing);
        EXPECT_EQ(Hand(0).CardList.size(), 13u);
        EXPECT_TRUE(Turns().CheckCardsInvariant());
        ++discarded;
    }
    EXPECT_GE(discarded, 3);
}

TEST_F(TouchInputTest, AfterABotsShowTheHumanArrangesAndSubmits) {
    Flags().IsPlayersTurn = false;
    Game().SetBotWinner(1);
    ASSERT_TRUE(RunUntil([&] { return Shown(UI().ArrangeSubmitButton); }, 10));
    // The cards can still be regrouped by touch; nothing can be drawn.
    Card* card = C("8S");
    const Vector3 seven = PositionOf(C("7S"));
    Drag(Grab(card), {seven.x + 0.25f, seven.y + 0.6f}, 10);
    Settle();
    EXPECT_EQ(GroupOfCard(card), GroupOfCard(C("5S")));
    Tap(Pile(UI().ShuffledDeckPosition()));
    EXPECT_EQ(Hand(0).CardList.size(), 13u);
    UI().ArrangeAndSubmitCardsOfHuman();
    EXPECT_TRUE(Game().HumanShowedCard);
    EXPECT_FALSE(Shown(UI().ArrangeSubmitButton));
    EXPECT_FALSE(Flags().IsGameActive);
}
