/*
 * Checks the small visual effects of the interface by running frames and reading scales,
 * positions, heights and alpha at known moments. Most tests follow one pattern: build an object,
 * add the effect, show it, advance time and compare. Effects that act when enabled are added while
 * the object is hidden, so their settings are in place first. Many checks use the highest or
 * lowest value seen over a run of frames, since a peak need not fall on the last one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/LayoutGroup.h"
#include "tests/ui/UiFixture.h"
#include "ui/AnimationTriggerHandler.h"
#include "ui/Animator.h"
#include "ui/BtnPuchuk.h"
#include "ui/ButtonAdvance.h"
#include "ui/ChangeHeightOfThePanel.h"
#include "ui/PressedAnimationScript.h"
#include "ui/PuchukEffect.h"
#include "ui/PuchukEffectSequence.h"
#include "ui/SafeAreaContainer.h"
#include "ui/ScaleUpDown.h"
#include "ui/SelfDestroyer.h"
#include "ui/SlideEffect.h"
#include "ui/onTouchParticle.h"

namespace {

class EffectsTest : public UiTest {
protected:
    // Settings go in while the object is hidden, as a scene file would have them before the
    // first enable.
    template <typename T>
    T& AddHidden(GameObject& object) {
        const bool was = object.ActiveSelf();
        // The object stays hidden whatever state it came in, so the caller must fill in the fields
        // and then show it.
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        (void)was;
        return component;
    }
    // The button is anchored at the canvas centre and measures 300 x 100, so a tap at the same
    // canvas point hits its middle.
    Button& MakeButtonAt(Vector2 at) {
        Button& button = Style::MakeButton(Root(), "Button");
        button.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, {300, 100});
        return button;
    }
    // A shown button that locks itself for a second when clicked.
    Button& MakeLockedOnClickButton() {
        Button& button = MakeButtonAt({0, 0});
        auto& advance = AddHidden<ButtonAdvance>(button.GetGameObject());
        advance.MyButton = &button;
        advance.DisableOnClick = true;
        advance.DisableTimeOut = 1;
        button.GetGameObject().SetActive(true);
        // Gives the component a frame after being shown, before any test taps the button.
        Frame();
        return button;
    }
};

TEST_F(EffectsTest, ClickLockHoldsTheButtonForTwentyStepsOfAFiftieth) {
    Button& button = MakeLockedOnClickButton();
    int clicks = 0;
    auto sub = button.OnClick().Subscribe([&] { ++clicks; });

    Tap({0, 0});
    ASSERT_EQ(clicks, 1);
    // Pointer events pushed straight to the backend use screen coordinates, so the canvas point is
    // converted first.
    const Vector2 centre = canvas->CanvasToScreen({0, 0});
    for (int step = 1; step <= 19; ++step) {
        // A second tap while locked buys nothing.
        if (step == 5) backend_->PushPointer({PointerPhase::Down, 0, centre});
        if (step == 6) backend_->PushPointer({PointerPhase::Up, 0, centre});
        Frame(ButtonAdvance::LockStep);
        ASSERT_FALSE(button.Interactable()) << "step " << step;
    }
    // Nineteen steps leave the button locked and this twentieth one releases it. The click count
    // shows that the tap in between was neither counted nor kept for later.
    Frame(ButtonAdvance::LockStep);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EffectsTest, ClickLockEndsOnTimeEvenWhenTheButtonIsHiddenMeanwhile) {
    Button& button = MakeLockedOnClickButton();
    Tap({0, 0});
    ASSERT_FALSE(button.Interactable());
    button.GetGameObject().SetActive(false);
    // Longer than the one second time-out, all of it spent hidden. The button must be free as soon
    // as it is shown, with no further frame.
    Advance(1.2);
    button.GetGameObject().SetActive(true);
    EXPECT_TRUE(button.Interactable());
}

TEST_F(EffectsTest, VisibilityOutOfRangeMeansFullAndTheDelayedButtonFadesIn) {
    Button& button = MakeButtonAt({0, 0});
    auto& advance = AddHidden<ButtonAdvance>(button.GetGameObject());
    advance.MyButton = &button;
    advance.AddCanvasGroup();
    for (float bad : {1.5f, -0.2f}) {
        // Alpha is first moved to 0.3, so a bad value that was merely ignored would leave 0.3 and
        // fail the check.
        advance.SetButtonVisibility(0.3f);
        advance.SetButtonVisibility(bad);
        EXPECT_FLOAT_EQ(advance.MyCanvasGroup->Alpha(), 1) << bad;
    }

    // The button stays invisible for 0.5 s after being shown and then fades for about a second:
    // still 0 at 0.45 s, near 0.5 at 1.0 s and full by 1.6 s.
    advance.DelayVisibility = true;
    advance.DelayVisibleTime = 0.5f;
    button.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(advance.MyCanvasGroup->Alpha(), 0);
    Advance(0.45);
    EXPECT_FLOAT_EQ(advance.MyCanvasGroup->Alpha(), 0);
    Advance(0.55);  // 1.0 s: halfway through the fade
    EXPECT_NEAR(advance.MyCanvasGroup->Alpha(), 0.5f, 0.11f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(advance.MyCanvasGroup->Alpha(), 1);
}

TEST_F(EffectsTest, PulseRunsUpDownBackThenRestsAndLoops) {
    GameObject& object = GameObject::Create("Pulse");
    auto& pulse = object.AddComponent<ScaleUpDown>();
    EXPECT_FLOAT_EQ(pulse.Pulse().Duration(false), 1.25f);  // 0.75 s of movement and 0.5 s of rest
    float highest = 1, lowest = 1;
    Frame();                        // tweens start on the frame after they are made
    // 45 frames make 0.75 s at 60 frames a second, the whole moving part of the loop, so both the
    // peak and the dip fall inside it.
    for (int i = 0; i < 45; ++i) {  // 0.75 s
        Frame();
        highest = std::max(highest, object.GetTransform().LocalScale().x);
        lowest = std::min(lowest, object.GetTransform().LocalScale().x);
    }
    EXPECT_NEAR(highest, 1.2f, 0.01f);
    EXPECT_NEAR(lowest, 0.8f, 0.01f);
    for (int i = 0; i < 25; ++i) {  // resting
        Frame();
        EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1);
    }
    // The 25 resting frames used about 0.42 s of the 0.5 s rest. Some 0.08 s of this wait finishes
    // it, and the remaining 0.17 s carry the new loop upwards.
    Advance(0.25);  // the second loop goes up again
    EXPECT_GT(object.GetTransform().LocalScale().x, 1.1f);
    pulse.StopScaling();
    EXPECT_FALSE(pulse.Pulse().IsActive());
    object.SetActive(false);
    object.SetActive(true);  // re-enabled: from its own scale again
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(pulse.Pulse().IsActive());
}

TEST_F(EffectsTest, SlideInFromTopStartsAboveItsRestingPlace) {
    GameObject& object = GameObject::Create("Slide");
    object.GetTransform().SetPosition({2, 1, 0});
    auto& slide = AddHidden<SlideEffect>(object);
    slide.SlideFrom = SlideDirection::FromTop;
    slide.SlideDistance = 5;
    slide.Duration = 0.2f;
    object.SetActive(true);
    // The resting place is where the object stood when first shown, y = 1, and the start lies 5
    // above it at y = 6.
    EXPECT_EQ(slide.StartPosition(), (Vector3{2, 6, 0}));
    EXPECT_EQ(slide.TargetPosition(), (Vector3{2, 1, 0}));
    float highest = 0;
    for (int i = 0; i < 9; ++i) {
        Frame();
        highest = std::max(highest, object.GetTransform().Position().y);
    }
    EXPECT_NEAR(highest, 6, 0.01f);  // placed 5 above, then on its way down
    Advance(0.3);
    EXPECT_EQ(object.GetTransform().Position(), (Vector3{2, 1, 0}));
    // Hiding puts the object back at its start at three quarters of its size, ready for the next
    // show.
    object.SetActive(false);
    EXPECT_EQ(object.GetTransform().Position(), (Vector3{2, 6, 0}));
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.75f);
    object.SetActive(true);  // later shows slide at once, to the first resting place
    Advance(0.3);
    EXPECT_EQ(object.GetTransform().Position(), (Vector3{2, 1, 0}));
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3::One());
}

TEST_F(EffectsTest, PopInGrowsPastFullSizeAndSettlesEveryTimeItIsShown) {
    GameObject& object = GameObject::Create("Pop");
    auto& pop = AddHidden<PuchukEffect>(object);
    pop.Delay = 0.1f;
    object.SetActive(true);
    // The scale is zero as soon as the object is shown, before any frame has run, so it never
    // appears at full size first.
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3::Zero());
    for (int round = 0; round < 2; ++round) {
        float highest = 0;
        // 40 frames are about 0.67 s, enough for the 0.1 s delay, the growth past full size and
        // the settling.
        for (int i = 0; i < 40; ++i) {
            Frame();
            highest = std::max(highest, object.GetTransform().LocalScale().x);
        }
        EXPECT_NEAR(highest, 1.1f, 0.01f) << round;
        EXPECT_EQ(object.GetTransform().LocalScale(), pop.FinalScale) << round;
        // Showing it again must start over from zero; the second round then checks that the whole
        // effect repeats.
        object.SetActive(false);
        object.SetActive(true);
        EXPECT_EQ(object.GetTransform().LocalScale(), Vector3::Zero()) << round;
    }
}

TEST_F(EffectsTest, StaggeredPopInShowsItemsOneAfterAnotherWithTheLayoutPaused) {
    RectTransform& list = Style::MakeRect(Root(), "List");
    auto& layout = list.GetGameObject().AddComponent<LayoutGroup>(LayoutGroup::Axis::Horizontal);
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(&Style::MakeRect(list.GetTransform(), "Item").GetGameObject());
    auto& sequence = AddHidden<PuchukEffectSequence>(list.GetGameObject());
    sequence.Interval = 0.1f;
    sequence.Delay = 0.2f;
    sequence.LayoutGroup_ = &layout;
    for (GameObject* item : items) sequence.ItemList.emplace_back(item);
    list.GetGameObject().SetActive(true);
    Frame();
    auto shown = [&] {
        return std::count_if(items.begin(), items.end(), [](GameObject* g) { return g->ActiveSelf(); });
    };
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(layout.Enabled());
    // The test never adds this effect to the items: the sequence does it itself.
    for (GameObject* item : items) EXPECT_NE(item->GetComponent<PuchukEffect>(), nullptr);
    // The first item is due after the delay plus one interval, 0.2 + 0.1 = 0.3 s, so nothing shows
    // at 0.29 s and one item does at 0.31 s. The others follow 0.1 s apart.
    Advance(0.29);
    EXPECT_EQ(shown(), 0);
    Advance(0.02);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(items[0]->ActiveSelf());
    Advance(0.1);
    EXPECT_EQ(shown(), 2);
    Advance(0.2);
    EXPECT_EQ(shown(), 3);
    Advance(0.2);
    // The layout comes back on once the last item has had time to pop in.
    EXPECT_TRUE(layout.Enabled());
}

TEST_F(EffectsTest, PressSquashSinksWhileHeldAndSpringsBack) {
    Button& button = MakeButtonAt({0, 0});
    button.GetGameObject().AddComponent<BtnPuchuk>();
    Frame();
    Pointer(PointerPhase::Down, {0, 0});
    // The press is held without a release, so the button has time to sink and must stay below 0.92
    // of its size.
    Advance(0.3);
    EXPECT_LT(button.GetTransform().LocalScale().x, 0.92f);
    // Real time: a paused game does not freeze the button.
    Engine::Current().GetClock().SetTimeScale(0);
    Pointer(PointerPhase::Up, {0, 0});
    Advance(0.5);
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3::One());
}

TEST_F(EffectsTest, ButtonStripFoldsToItsSmallHeightAndBack) {
    RectTransform& strip = Style::MakeRect(Root(), "Strip");
    strip.SetSizeDelta({600, 252});
    GameObject& extra = Style::MakeRect(Root(), "Extra").GetGameObject();
    auto& fold = GameObject::Create("Fold").AddComponent<ChangeHeightOfThePanel>();
    fold.ButtonHoldingPanel = &strip;
    fold.PanelToHideOnMinimize = &extra;
    fold.time = 0.2f;
    // The extra panel disappears at once, while the height takes time to change.
    fold.MinimizeTheButtonPanel(true);
    EXPECT_FALSE(extra.ActiveSelf());
    Advance(0.2);
    // With time set to 0.2 the strip is still between 252 and 192 after 0.2 s and has arrived
    // after 0.4 s, so code that waits for the end must allow for more than that value.
    const float midway = strip.Size().y;
    EXPECT_LT(midway, 252);
    EXPECT_GT(midway, 192);
    Advance(0.2);
    EXPECT_FLOAT_EQ(strip.Size().y, 192);
    EXPECT_FLOAT_EQ(strip.Size().x, 600);
    // Unfolding returns to the height the strip had before folding, 252, and brings the extra
    // panel back.
    fold.MinimizeTheButtonPanel(false);
    Advance(0.4);
    EXPECT_FLOAT_EQ(strip.Size().y, 252);
    EXPECT_TRUE(extra.ActiveSelf());
}

TEST_F(EffectsTest, SafeAreaInsetsTheContainerOnTheMatchingEdges) {
    RectTransform& area = Style::MakeRect(Root(), "Safe");
    area.Stretch();
    auto& safe = area.GetGameObject().AddComponent<SafeAreaContainer>();
    // A notch of 80 px on the left, a 60 px curve on the right, a 40 px bar at the bottom and 20 px
    // at the top (safe-area y counts up from the bottom).
    const Rect safeArea{80, 40, 1920 - 80 - 60, 1080 - 40 - 20};
    safe.ApplySafeArea(safeArea);
    EXPECT_EQ(area.OffsetMin(), (Vector2{80, 40}));
    EXPECT_EQ(area.OffsetMax(), (Vector2{-60, -20}));
    // An ignored direction goes back to zero on both its edges. Each call replaces the earlier
    // insets and does not add to them.
    safe.IgnoreVerticalSafeArea = true;
    safe.ApplySafeArea(safeArea);
    EXPECT_EQ(area.OffsetMin(), (Vector2{80, 0}));
    EXPECT_EQ(area.OffsetMax(), (Vector2{-60, 0}));
    safe.IgnoreHorizontalSafeArea = true;
    safe.ApplySafeArea(safeArea);
    EXPECT_EQ(area.OffsetMin(), Vector2::Zero());
    EXPECT_EQ(area.OffsetMax(), Vector2::Zero());
}

TEST_F(EffectsTest, TouchSparkleAppearsUnderTheFingerAndGoesAfterTwoSeconds) {
    RectTransform& layer = Style::MakeRect(Root(), "Sparkles");
    layer.Stretch();
    layer.GetGameObject().AddComponent<onTouchParticle>();
    Frame();
    Pointer(PointerPhase::Down, {300, -200});
    Pointer(PointerPhase::Up, {300, -200});
    // Press and release together leave one sparkle, not two.
    ASSERT_EQ(layer.GetTransform().ChildCount(), 1);
    const Vector3 at = layer.GetTransform().GetChild(0)->Position();
    EXPECT_NEAR(at.x, 300, 0.5f);
    EXPECT_NEAR(at.y, -200, 0.5f);
    // Still there at 1.9 s and gone by 2.1 s, which brackets the two second life.
    Advance(1.9);
    EXPECT_EQ(layer.GetTransform().ChildCount(), 1);
    Advance(0.2);
    EXPECT_EQ(layer.GetTransform().ChildCount(), 0);
}

TEST_F(EffectsTest, OneLineComponents) {
    // The animation's end reaches whoever joined.
    auto& trigger = GameObject::Create("Splash").AddComponent<AnimationTriggerHandler>();
    int ended = 0;
    auto sub = trigger.OnAnimationEnded().Subscribe([&] { ++ended; });
    trigger.TriggerAnimationEnd();
    EXPECT_EQ(ended, 1);

    // A self-destroyer takes its parent along (or itself without one).
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    // While the child is hidden the destroyer does not act, which leaves time to take the weak
    // reference to the parent.
    child.SetActive(false);
    child.AddComponent<SelfDestroyer>();
    WeakRef<GameObject> parentRef(parent);
    child.SetActive(true);
    Frame();
    EXPECT_FALSE(parentRef);
    GameObject& lone = GameObject::Create("Lone");
    // A weak reference turns empty when its object is destroyed, so it can still be tested
    // afterwards, while the plain reference beside it must not be used any more.
    WeakRef<GameObject> loneRef(lone);
    lone.AddComponent<SelfDestroyer>();
    Frame();
    EXPECT_FALSE(loneRef);

    // The pressed flag goes up on a click and down a quarter second later.
    Button& button = MakeButtonAt({0, 0});
    auto& animator = button.GetGameObject().AddComponent<Animator>();
    button.GetGameObject().AddComponent<PressedAnimationScript>();
    Frame();
    Tap({0, 0});
    EXPECT_TRUE(animator.GetBool("pressed"));
    // Just past the quarter second after which the flag drops.
    Advance(0.3);
    EXPECT_FALSE(animator.GetBool("pressed"));
}

}  // namespace
