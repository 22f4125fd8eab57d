#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/ScrollView.h"
#include "tests/ui/UiFixture.h"
#include "ui/ScrollListHelper.h"
#include "ui/ScrollSnapRect.h"

namespace {

// A horizontal carousel 1600 units wide in the middle of the screen with cards 300 wide.
class SnapTest : public UiTest {
protected:
    SnapTest() { ScrollSnapRect::IsFirstLoad = false; }
    ~SnapTest() override { ScrollSnapRect::IsFirstLoad = true; }

    ScrollSnapRect& MakeList(int cards, int startingItem = 0) {
        scroll = &Style::MakeScrollView(Root(), {1600, 500}, false);
        for (int i = 0; i < cards; ++i) {
            RectTransform& card = Style::MakeRect(
                *scroll->Content()->GetTransform().Parent()->Find("Content"), "Card" + std::to_string(i));
            card.SetSizeDelta({300, 400});
            card.GetGameObject().AddComponent<Image>();
            this->cards.push_back(&card);
        }
        auto& snap = scroll->GetGameObject().AddComponent<ScrollSnapRect>();
        snap.StartingItem = startingItem;
        Frame();
        return snap;
    }
    // Where a card's centre sits on the canvas (the view's centre is x = 0).
    float CardX(int i) const {
        const auto c = cards[static_cast<std::size_t>(i)]->GetWorldCorners();
        return (c[0].x + c[2].x) / 2;
    }
    void Settle() { Advance(5); }  // a glide moves at most SnapSpeed a frame

    ScrollView* scroll = nullptr;
    std::vector<RectTransform*> cards;
};

TEST_F(SnapTest, CardsSitAtOneAndAHalfWidthsAndEachHasItsCentringPosition) {
    ScrollSnapRect& snap = MakeList(4);
    EXPECT_EQ(snap.Pitch(), 450);
    EXPECT_EQ(snap.ItemCount(), 4);
    ASSERT_EQ(snap.ItemPositions().size(), 4u);
    const float expected[] = {675, 225, -225, -675};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(snap.ItemPositions()[static_cast<std::size_t>(i)], (Vector2{expected[i], 0})) << i;
        EXPECT_FLOAT_EQ(cards[static_cast<std::size_t>(i)]->AnchoredPosition().x, -expected[i]) << i;
    }
    EXPECT_FLOAT_EQ(CardX(0), 0);  // the list starts on the first card, centred
    Advance(1.5);                  // once the start-up second is over the focus is full
    EXPECT_FLOAT_EQ(cards[0]->GetTransform().LocalScale().x, snap.FocusedScale);
    EXPECT_FLOAT_EQ(cards[1]->GetTransform().LocalScale().x, snap.DefaultScale);
}

TEST_F(SnapTest, JumpToClampsToTheCardsAndGlidesThere) {
    ScrollSnapRect& snap = MakeList(6, 2);
    EXPECT_EQ(snap.CurrentItem(), 2);
    struct Case {
        int asked, landed;
    };
    for (Case c : {Case{-3, 0}, Case{99, 5}, Case{3, 3}}) {
        snap.JumpTo(c.asked);
        EXPECT_TRUE(snap.IsGliding());
        Settle();
        EXPECT_FALSE(snap.IsGliding()) << c.asked;
        EXPECT_EQ(snap.CurrentItem(), c.landed) << c.asked;
        EXPECT_EQ(snap.ListPosition(), snap.ItemPositions()[static_cast<std::size_t>(c.landed)]) << c.asked;
        EXPECT_NEAR(CardX(c.landed), 0, 1e-3f) << c.asked;
    }
}

TEST_F(SnapTest, SlowSwipesStepToTheNeighbourAndShortOnesSnapBack) {
    ScrollSnapRect& snap = MakeList(6, 2);
    struct Case {
        float move;  // canvas units = pixels here; negative: to the left
        int landed;
    };
    // From card 2: 40 to the left is the next card, 40 to the right the one before, 20 is too
    // little and the list settles back on the card it left.
    for (Case c : {Case{-40, 3}, Case{40, 2}, Case{40, 1}, Case{20, 1}, Case{-20, 1}}) {
        Drag({0, 0}, {c.move, 0}, 12);
        Settle();
        EXPECT_EQ(snap.CurrentItem(), c.landed) << c.move;
        EXPECT_NEAR(CardX(c.landed), 0, 1e-3f) << c.move;
    }
    // Past either end the list stays on the end card.
    snap.JumpTo(0);
    Settle();
    Drag({0, 0}, {40, 0}, 12);
    Settle();
    EXPECT_EQ(snap.CurrentItem(), 0);
    EXPECT_NEAR(CardX(0), 0, 1e-3f);
    snap.JumpTo(5);
    Settle();
    Drag({0, 0}, {-40, 0}, 12);
    Settle();
    EXPECT_EQ(snap.CurrentItem(), 5);
}

TEST_F(SnapTest, FastFlickCoastsAndThenLandsExactlyOnTheNearestCard) {
    ScrollSnapRect& snap = MakeList(8, 0);
    Drag({400, 0}, {-300, 0}, 3);
    EXPECT_GT(std::abs(scroll->Velocity().x), snap.VelocityBeforeSnap);
    Advance(0.1);
    EXPECT_TRUE(snap.IsGliding());
    Settle();
    EXPECT_FALSE(snap.IsGliding());
    const int landed = snap.CurrentItem();
    EXPECT_GE(landed, 2);  // the flick carried it past the neighbour, but not off the end
    EXPECT_EQ(snap.ListPosition(), snap.ItemPositions()[static_cast<std::size_t>(landed)]);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
}

TEST_F(SnapTest, ReloadAfterTheListShrankCentresTheLastCard) {
    ScrollSnapRect& snap = MakeList(6, 0);
    snap.JumpTo(5);
    Settle();
    for (int i = 3; i < 6; ++i) cards[static_cast<std::size_t>(i)]->GetGameObject().SetActive(false);
    snap.Reload(false);
    EXPECT_EQ(snap.ItemCount(), 3);
    EXPECT_EQ(snap.CurrentItem(), 2);
    EXPECT_NEAR(CardX(2), 0, 1e-3f);
    EXPECT_EQ(snap.ItemPositions().size(), 3u);
}

TEST_F(SnapTest, TappedCardIsBroughtToTheCentreUnlessItIsThere) {
    ScrollSnapRect& snap = MakeList(5, 1);
    EXPECT_FALSE(snap.NeedsScrollToCenter(cards[1]->GetGameObject()));
    EXPECT_TRUE(snap.NeedsScrollToCenter(cards[3]->GetGameObject()));
    Settle();
    EXPECT_EQ(snap.CurrentItem(), 3);
}

TEST_F(SnapTest, FirstLayoutOfTheRunSweepsInFromTheFifthCard) {
    ScrollSnapRect::IsFirstLoad = true;
    ScrollSnapRect& snap = MakeList(6, 1);
    Frame();
    Frame();
    // On its way from card 4 to card 1.
    EXPECT_GE(snap.ListPosition().x, snap.ItemPositions()[4].x);
    EXPECT_LT(snap.ListPosition().x, snap.ItemPositions()[1].x);
    EXPECT_FALSE(ScrollSnapRect::IsFirstLoad);
    Settle();
    EXPECT_EQ(snap.CurrentItem(), 1);
    EXPECT_EQ(snap.ListPosition(), snap.ItemPositions()[1]);
    EXPECT_FLOAT_EQ(snap.SnapSpeed, 10);  // the sweep's speed is given back
}

TEST_F(SnapTest, HelperFillsTheListAndScrolls) {
    ScrollSnapRect& snap = MakeList(2, 0);
    GameObject& helperObject = GameObject::Create("Helper");
    auto& helper = helperObject.AddComponent<ScrollListHelper>();
    helper.SetList(scroll->Content(), &snap);
    std::vector<GameObject*> fresh;
    for (int i = 0; i < 4; ++i) {
        RectTransform& card = Style::MakeRect(Root(), "Table" + std::to_string(i));
        card.SetSizeDelta({200, 300});
        card.GetGameObject().SetActive(false);
        fresh.push_back(&card.GetGameObject());
    }
    helper.AddNewItems(fresh, true);
    EXPECT_EQ(snap.ItemCount(), 4);
    EXPECT_EQ(snap.Pitch(), 300);  // resized to the new cards
    for (GameObject* card : fresh) EXPECT_TRUE(card->ActiveSelf());
    helper.ScrollTo(7);
    Settle();
    EXPECT_EQ(snap.CurrentItem(), 3);
    EXPECT_FALSE(helper.NeedsScrollToCenter(*fresh[3]));
}

}  // namespace

namespace {

TEST_F(SnapTest, VerticalListsStackFromTheTopAndSwipeUpToTheNext) {
    scroll = &Style::MakeScrollView(Root(), {600, 900}, true);
    for (int i = 0; i < 3; ++i) {
        RectTransform& card = Style::MakeRect(*scroll->Content()->GetTransform().Parent()->Find("Content"),
                                              "Row" + std::to_string(i));
        card.SetSizeDelta({300, 200});
        card.GetGameObject().AddComponent<Image>();
        cards.push_back(&card);
    }
    auto& snap = scroll->GetGameObject().AddComponent<ScrollSnapRect>();
    Frame();
    EXPECT_FALSE(snap.Horizontal());
    ASSERT_EQ(snap.ItemPositions().size(), 3u);
    EXPECT_EQ(snap.ItemPositions()[0], (Vector2{0, -450}));
    EXPECT_EQ(snap.ItemPositions()[1], (Vector2{0, 0}));
    EXPECT_EQ(snap.ItemPositions()[2], (Vector2{0, 450}));
    Drag({0, 0}, {0, 40}, 12);  // a slow push upwards brings the next row
    Settle();
    EXPECT_EQ(snap.CurrentItem(), 1);
    EXPECT_EQ(snap.ListPosition(), snap.ItemPositions()[1]);
}

}  // namespace
