#include <cmath>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"

namespace {

// A 600x400 vertical list (viewport 384 tall) of ten 100-unit rows, 12 apart with 12 of padding:
// the content is 1132 tall, so it scrolls by at most 748.
class Scrolling : public WidgetTest {
protected:
    ScrollView* scroll = nullptr;
    std::vector<std::string> clicks;
    std::vector<Event<>::Subscription> subs;
    static constexpr float kMaxScroll = 1132 - 384;

    void SetUp() override {
        scroll = &Style::MakeScrollView(Root(), {600, 400});
        for (int i = 0; i < 10; ++i) {
            RectTransform& row =
                Box("row" + std::to_string(i), {0, 0}, {100, 100}, &scroll->Content()->GetTransform());
            auto& button = row.GetGameObject().AddComponent<Button>();
            subs.push_back(
                button.OnClick().Subscribe([this, i] { clicks.push_back("row" + std::to_string(i)); }));
        }
        Frame();
    }
    float Y() const { return scroll->Content()->AnchoredPosition().y; }
};

TEST_F(Scrolling, ContentFollowsTheFingerAndRowsStillTakeTaps) {
    EXPECT_FLOAT_EQ(scroll->Content()->Size().y, 1132);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4f);  // at the top

    Drag({0, -100}, {0, 100}, 6, false);  // upward: the list shows what is further down
    EXPECT_FLOAT_EQ(Y(), 200);
    Pointer(PointerPhase::Up, {0, 100});
    EXPECT_TRUE(clicks.empty());  // the drag began on a row: the list took it, no click

    // The row under (0,0) after the move: y 0 is 200 + 180 = 380 down the content, row 3.
    scroll->StopMovement();
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"row3"}));
}

TEST_F(Scrolling, AFlickCoastsSlowsAndStopsWithinTheEdges) {
    Drag({0, -150}, {0, 150}, 3);  // 300 units in three frames: fast
    const float released = Y();
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 3000);  // measured in units per second: readable by a snapping list
    Advance(0.1);
    EXPECT_GT(Y(), released);
    EXPECT_LT(scroll->Velocity().y, speed);
    Advance(4);
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_LE(Y(), kMaxScroll + 0.5f);  // sprang back inside if it overshot
    EXPECT_GE(Y(), released);
}

TEST_F(Scrolling, PastTheTopItStretchesAndSpringsBack) {
    Drag({0, 100}, {0, -200}, 6, false);  // 300 down at the top
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -300 * 0.5f);  // the rubber band gives less than the finger moved
    Pointer(PointerPhase::Up, {0, -200});
    Advance(1);
    EXPECT_NEAR(Y(), 0, 0.5f);

    // Clamped lists never leave their edges.
    scroll->SetMovementType(ScrollView::MovementType::Clamped);
    Drag({0, 100}, {0, -200});
    EXPECT_FLOAT_EQ(Y(), 0);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(Y(), kMaxScroll, 0.01f);
    Drag({0, -100}, {0, 200});
    EXPECT_NEAR(Y(), kMaxScroll, 0.01f);
}

TEST_F(Scrolling, WheelAndNormalizedPositions) {
    std::vector<Vector2> changes;
    auto sub = scroll->OnValueChanged().Subscribe([&](Vector2 n) { changes.push_back(n); });
    EXPECT_TRUE(Events().HandleScroll(Screen({0, 0}), {0, -2}));  // two lines towards the user
    EXPECT_FLOAT_EQ(Y(), 2 * scroll->ScrollSensitivity());
    EXPECT_FALSE(changes.empty());
    Events().HandleScroll(Screen({0, 0}), {0, 10});  // back past the top: stops at it
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_FALSE(Events().HandleScroll(Screen({900, 0}), {0, -2}));  // outside: not ours

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), kMaxScroll / 2, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-4f);
}

}  // namespace
