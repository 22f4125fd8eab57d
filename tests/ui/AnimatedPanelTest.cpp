/*
 * Exercises popup panels together with the manager that numbers and stacks them, on a simulated
 * clock. Showing a panel's root starts its opening and registers a number with the manager;
 * closing gives the number back at once, while the root stays active until the closing animation
 * has run. The tests therefore check right after a call for what must be immediate, and after
 * Advance for what an animation finishes. Close requests, forced closing, scene changes and exit
 * requests travel as events, and the back key acts on the highest open number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "tests/ui/PanelFixture.h"
#include "ui/AnimatedPanel.h"
#include "ui/PanelCloser.h"
#include "ui/PanelSlideOnTextFieldFocus.h"
#include "ui/PanelStyle.h"
#include "ui/PanelsHandlerEvent.h"
#include "ui/ScenePanelsManager.h"

namespace {

// Supplies the panels manager and shortcuts for making and opening panels. GoogleTest builds a
// fresh fixture for each test, so every test asks for its manager anew.
class Panels : public PanelTest {
protected:
    Panels() : manager(PanelStyle::MakePanelsManager()) {}

    // Only builds the panel: the caller shows it with SetActive(true), so options such as
    // IgnorePanelController or CanCloseWithOverlayPanel can be set before it opens.
    PanelStyle::StyledPanel Make(const std::string& name, AnimationAction open = AnimationAction::popUp,
                                 AnimationAction close = AnimationAction::popIn) {
        return PanelStyle::MakePanel(Root(), name, {800, 500}, name, open, close);
    }
    // Shows a panel and lets its opening finish.
    PanelStyle::StyledPanel Open(const std::string& name) {
        // The 0.6 seconds outlast the opening animation, so a panel from here is at rest at full
        // size.
        auto p = Make(name);
        p.root->SetActive(true);
        Advance(0.6);
        return p;
    }
    // True also while a panel is closing, since the root is switched off only at the end of the
    // animation. ClosingBegun tells the two apart.
    static bool Shown(const PanelStyle::StyledPanel& p) { return p.root->ActiveSelf(); }

    ScenePanelsManager& manager;
};

TEST_F(Panels, NumbersGrowWhilePanelsStayOpenAndTheTopIsTheLatestStillOpen) {
    auto a = Open("A");
    auto b = Open("B");
    // Later numbers are checked relative to A's. With A at n and B at n + 1, closing B brings the
    // top back to n.
    const int n = a.panel->Index();
    EXPECT_EQ(b.panel->Index(), n + 1);
    EXPECT_EQ(ScenePanelsManager::CurrentPanelIndex(), n + 1);

    b.panel->ClosedWithButtonClick();
    EXPECT_EQ(ScenePanelsManager::CurrentPanelIndex(), n);  // told at once, hidden after the animation
    EXPECT_TRUE(Shown(b));
    Advance(0.5);
    EXPECT_FALSE(Shown(b));

    // Closing a lower panel leaves the top where it is.
    auto c = Open("C");
    // B's number is free again and goes to C: a new panel gets one more than the highest still
    // open.
    EXPECT_EQ(c.panel->Index(), n + 1);
    a.panel->ClosedWithButtonClick();
    EXPECT_EQ(ScenePanelsManager::CurrentPanelIndex(), n + 1);
    c.panel->ClosedWithButtonClick();
    Advance(0.5);
    EXPECT_EQ(ScenePanelsManager::CurrentPanelIndex(), 0);
    EXPECT_FALSE(manager.IsPanelOpen());

    // Reopened, a panel takes a new number.
    b.root->SetActive(true);
    // With nothing open the count starts over, so B, which was n + 1 before, now gets 1.
    EXPECT_EQ(b.panel->Index(), 1);
}

TEST_F(Panels, APanelHiddenDirectlyStillInformsTheManager) {
    auto a = Open("A");
    auto b = Open("B");
    // No close call is made here. Switching the root off must itself count as closing, or the
    // manager would keep a number for a panel nobody can see.
    b.root->SetActive(false);
    EXPECT_EQ(manager.OpenPanels(), std::vector<int>{a.panel->Index()});
    EXPECT_TRUE(b.panel->ClosingBegun());
    a.root->SetActive(false);
    EXPECT_FALSE(manager.IsPanelOpen());
    EXPECT_EQ(ScenePanelsManager::CurrentPanelIndex(), 0);
}

TEST_F(Panels, TheBackKeyClosesTheTopPanelFirstThenAsksForTheExitPanel) {
    int exitRequests = 0;
    auto sub = PanelsHandlerEvent::OnRequestExitPanelOpen.Subscribe([&] { ++exitRequests; });
    auto a = Open("A");
    auto b = Open("B");

    PressBack();
    Advance(0.5);
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(a));
    PressBack();
    Advance(0.5);
    EXPECT_FALSE(Shown(a));
    EXPECT_EQ(exitRequests, 0);
    // Two presses closed the two panels without an exit request; this third one finds nothing open
    // and asks for the exit panel, with no animation to wait for.
    PressBack();
    EXPECT_EQ(exitRequests, 1);

    // A top panel that refuses the back key (a mandatory update) keeps the whole stack.
    auto c = Open("C");
    auto d = Open("D");
    // The refusing panel on top also shields C: the press neither skips down to the next panel nor
    // turns into an exit request.
    d.panel->SetCanCloseWithEscapeButton(false);
    PressBack();
    Advance(0.5);
    EXPECT_TRUE(Shown(c));
    EXPECT_TRUE(Shown(d));
    EXPECT_EQ(exitRequests, 1);

    // A screen that handles the back key itself switches the manager's closing off.
    d.panel->SetCanCloseWithEscapeButton(true);
    // D accepts the back key again by now, so only this flag can be what keeps it open.
    manager.ClosesTopPanelOnBack = false;
    PressBack();
    Advance(0.5);
    EXPECT_TRUE(Shown(d));
}

TEST_F(Panels, APanelOutsideTheControllerIgnoresRequestsButGivesItsNumberBack) {
    auto a = Make("Loading");
    // Set before the panel is shown. It still takes a number and counts as open, but neither a
    // close request with that number nor a forced close hides it.
    a.panel->IgnorePanelController = true;
    a.root->SetActive(true);
    Advance(0.6);
    EXPECT_TRUE(manager.IsPanelOpen());
    PanelsHandlerEvent::RequestPanelClose.Invoke(a.panel->Index());
    PanelsHandlerEvent::OnForceCLoseAllPanels.Invoke();
    Advance(0.6);
    EXPECT_TRUE(Shown(a));
    a.root->SetActive(false);
    EXPECT_FALSE(manager.IsPanelOpen());
    int exitRequests = 0;
    auto sub = PanelsHandlerEvent::OnRequestExitPanelOpen.Subscribe([&] { ++exitRequests; });
    // Had the hidden panel kept its number, this press would be spent on it instead of asking for
    // the exit panel.
    PressBack();
    EXPECT_EQ(exitRequests, 1);
}

TEST_F(Panels, ABackPressThatEndsATextEditGoesNoFurther) {
    auto a = Open("Name");
    InputField& field = Style::MakeInputField(*a.body, "Your name");
    Frame();
    field.ActivateInputField();
    Frame();
    // One press does one thing: the first only ends the edit and leaves the panel open, the second
    // closes the panel.
    PressBack();
    Advance(0.5);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_TRUE(Shown(a));
    PressBack();
    Advance(0.5);
    EXPECT_FALSE(Shown(a));
}

TEST_F(Panels, ACloseRequestForAnotherNumberIsIgnored) {
    auto a = Open("A");
    // Every panel hears the request and must compare the number with its own; seven above A's
    // belongs to no open panel.
    PanelsHandlerEvent::RequestPanelClose.Invoke(a.panel->Index() + 7);
    Advance(0.5);
    EXPECT_TRUE(Shown(a));
    PanelsHandlerEvent::RequestPanelClose.Invoke(a.panel->Index());
    Advance(0.5);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(manager.IsPanelOpen());
}

TEST_F(Panels, DuringASceneChangePanelsCloseWithoutAnimation) {
    auto a = Open("A");
    PanelsHandlerEvent::SceneIsBeingChangedEvent.Invoke();
    a.panel->ClosedWithButtonClick();
    // No time is advanced between the close and this check, so the panel has to be hidden within
    // the call itself.
    EXPECT_FALSE(Shown(a));
    // Shown again, the panel animates as usual.
    a.root->SetActive(true);
    Advance(0.6);
    a.panel->ClosedWithButtonClick();
    // Still shown right after the close, which proves that the animation is back: the scene change
    // flag does not outlive the next opening.
    EXPECT_TRUE(Shown(a));
}

TEST_F(Panels, PopUpGrowsToTwiceItsSizeWhileFadingAndPopInShrinksAway) {
    struct Case {
        AnimationAction close;
        float endScale;
    };
    // The end scale is where closing leads: popUp grows from 1 towards 2, popIn shrinks from 1
    // towards 0.
    for (const Case c : {Case{AnimationAction::popUp, 2}, Case{AnimationAction::popIn, 0}}) {
        auto p = Make("P", AnimationAction::popUp, c.close);
        // With an overshooting ease the scale may first move the wrong way, and the check of its
        // direction early in the animation would fail.
        p.panel->closingEase = Ease::Linear;  // the default eases overshoot first
        p.root->SetActive(true);
        Advance(0.6);
        EXPECT_FLOAT_EQ(p.root->GetTransform().LocalScale().x, 1);
        EXPECT_FLOAT_EQ(p.panel->PanelCanvasGroup()->Alpha(), 1);
        EXPECT_FLOAT_EQ(p.panel->OverlayCanvasGroup()->Alpha(), 1);

        p.panel->ClosedWithButtonClick();
        // Short enough to land inside the closing animation, where scale and alpha have both left
        // 1 but the panel is still there.
        Advance(0.07);
        const float mid = p.root->GetTransform().LocalScale().x;
        EXPECT_TRUE(c.endScale > 1 ? mid > 1 : mid < 1) << mid;
        EXPECT_LT(p.panel->PanelCanvasGroup()->Alpha(), 1);
        Advance(0.5);
        EXPECT_FALSE(Shown(p));
        Destroy(*p.root);
    }
}

TEST_F(Panels, SlidesEnterFromTheirSideAndLeaveByTheOther) {
    struct Case {
        AnimationAction action;
        Vector3 start, end;
    };
    const Case cases[] = {
        {AnimationAction::slideToRight, {-1500, 0, 0}, {1500, 0, 0}},
        {AnimationAction::slideToLeft, {1500, 0, 0}, {-1500, 0, 0}},
        {AnimationAction::slideUp, {0, -1500, 0}, {0, 1500, 0}},
        {AnimationAction::slideDown, {0, 1500, 0}, {0, -1500, 0}},
    };
    for (const Case& c : cases) {
        auto p = Make("S", c.action, c.action);
        p.root->SetActive(true);
        // Read before any time passes: the panel must be off screen as soon as it is shown, or it
        // would flash at its resting place for a frame.
        const Vector3 start = p.root->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(start.x, c.start.x);
        EXPECT_FLOAT_EQ(start.y, c.start.y);
        Advance(0.6);
        EXPECT_NEAR(p.root->GetTransform().LocalPosition().x, 0, 1e-3);
        EXPECT_NEAR(p.root->GetTransform().LocalPosition().y, 0, 1e-3);
        EXPECT_FLOAT_EQ(p.panel->OverlayCanvasGroup()->Alpha(), 1);

        p.panel->ClosedWithButtonClick();
        // At 0.1 seconds the slide is still running; at 0.4 in all it is over and the root is
        // hidden, resting at the far side.
        Advance(0.1);
        EXPECT_TRUE(Shown(p));
        Advance(0.3);
        EXPECT_FALSE(Shown(p));
        EXPECT_NEAR(p.root->GetTransform().LocalPosition().x, c.end.x, 1e-3);
        EXPECT_NEAR(p.root->GetTransform().LocalPosition().y, c.end.y, 1e-3);
        Destroy(*p.root);
    }
}

TEST_F(Panels, PanelsAnimateOnRealTimeWhileTheGameIsPaused) {
    // At time scale 0 a tween on game time would never advance, so the panel would stay stuck at
    // its starting scale, position or alpha.
    GetEngine().GetClock().SetTimeScale(0);
    for (AnimationAction action :
         {AnimationAction::popUp, AnimationAction::slideUp, AnimationAction::fadeInOut}) {
        auto p = Make("Paused", action, action);
        p.root->SetActive(true);
        Advance(0.6);
        EXPECT_NEAR(p.root->GetTransform().LocalScale().x, 1, 1e-4);
        EXPECT_NEAR(p.root->GetTransform().LocalPosition().y, 0, 1e-3);
        EXPECT_FLOAT_EQ(p.panel->PanelCanvasGroup()->Alpha(), 1);
        EXPECT_FLOAT_EQ(p.panel->OverlayCanvasGroup()->Alpha(), 1);
        p.panel->ClosedWithButtonClick();
        Advance(0.6);
        EXPECT_FALSE(Shown(p));
        Destroy(*p.root);
    }
    GetEngine().GetClock().SetTimeScale(1);
}

TEST_F(Panels, TheCloseButtonAndTheBackdropCloseWithAnAnimation) {
    auto a = Make("A");
    // Tapping the backdrop closes a panel only with this switched on; the close button works
    // without it.
    a.panel->CanCloseWithOverlayPanel = true;
    a.root->SetActive(true);
    Advance(0.6);
    Tap(*a.closeButton);
    EXPECT_TRUE(a.panel->ClosingBegun());
    Advance(0.5);
    EXPECT_FALSE(Shown(a));

    a.root->SetActive(true);
    Advance(0.6);
    TapScreen({40, 40});  // the backdrop, outside the card
    Advance(0.5);
    EXPECT_FALSE(Shown(a));

    // Without the setting a tap on the backdrop only blocks what lies below.
    auto b = Open("B");
    TapScreen({40, 40});
    Advance(0.5);
    EXPECT_TRUE(Shown(b));
}

TEST_F(Panels, ForceCloseAllHidesEveryPanelAtOnceAndEmptiesTheStack) {
    auto a = Open("A");
    auto b = Make("B");
    b.root->SetActive(true);  // still opening
    // Catches A at rest and B in the middle of its opening. Both must be hidden when the call
    // returns, with no closing animation.
    PanelsHandlerEvent::OnForceCLoseAllPanels.Invoke();
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(manager.IsPanelOpen());
    Advance(0.6);
    EXPECT_FALSE(Shown(b));  // no tween brings it back
}

TEST_F(Panels, APanelThatMustBeDestroyedGoesAndLeavesOtherTweensRunning) {
    auto a = Make("A");
    a.panel->SetNeedToBeDestroyed(true);
    // The weak reference reads as false once the object is destroyed, which tells a destroyed
    // panel from one that is merely hidden.
    WeakRef<GameObject> root = a.root;
    a.root->SetActive(true);
    Advance(0.6);

    GameObject& card = GetEngine().Scenes().CreateObject("card");
    // A tween of two seconds on an unrelated object. It is still running when the panel is
    // destroyed, so ending the panel's own tweens must not end this one; 0.1 + 0.5 + 2 seconds are
    // enough for it to arrive at 10.
    Tween::Move(card.GetTransform(), {10, 0, 0}, 2);
    Advance(0.1);
    a.panel->ClosedWithButtonClick();
    Advance(0.5);
    EXPECT_FALSE(root);
    EXPECT_FALSE(manager.IsPanelOpen());
    Advance(2);
    EXPECT_FLOAT_EQ(card.GetTransform().Position().x, 10);
}

TEST_F(Panels, LeavingTheSceneWithPanelsOpenOrClosingTearsDownCleanly) {
    auto a = Open("A");
    auto b = Make("B");
    b.panel->SetNeedToBeDestroyed(true);
    b.root->SetActive(true);
    // Opening C also advances the clock by 0.6 seconds, so B has finished opening by now. When the
    // scene goes, B is open and marked for destruction, C is open, and A is halfway through
    // closing.
    Open("C");
    a.panel->ClosedWithButtonClick();  // mid-animation when the scene goes
    Frame();
    GetEngine().Scenes().Register("Next", [](SceneManager& scenes) { scenes.CreateObject("next"); });
    GetEngine().Scenes().LoadScene("Next");
    Advance(0.6);
    EXPECT_TRUE(GetEngine().Scenes().FindObjectsOfType<AnimatedPanel>(true).empty());
    EXPECT_EQ(GetEngine().Scenes().ObjectCount(), 2u);  // the new scene's object and the event system
}

TEST_F(Panels, APanelCloserClosesItsPanelAfterItsTimeOfRealTime) {
    auto a = Make("Notice");
    auto& closer = a.root->AddComponent<PanelCloser>();
    closer.PanelToClose = a.panel;
    closer.CloseTimer = 1.5f;
    // With game time stopped, only a timer on real time can reach 1.5 seconds. It runs from the
    // showing of the panel: nothing has begun at 1.4, and closing is under way at 1.6.
    GetEngine().GetClock().SetTimeScale(0);
    a.root->SetActive(true);
    Advance(1.4);
    EXPECT_FALSE(a.panel->ClosingBegun());
    Advance(0.2);
    EXPECT_TRUE(a.panel->ClosingBegun());
    Advance(0.5);
    EXPECT_FALSE(Shown(a));
    GetEngine().GetClock().SetTimeScale(1);
}

TEST_F(Panels, APanelMovesOutOfTheKeyboardsWayWhileItsFieldIsEdited) {
    auto a = Open("Name");
    InputField& field = Style::MakeInputField(*a.body, "Your name");
    GameObject& target = Style::MakeRect(Root(), "Raised").GetGameObject();
    target.GetTransform().SetLocalPosition({0, 300, 0});
    auto& slide = a.root->AddComponent<PanelSlideOnTextFieldFocus>();
    slide.finalPosition = &target.GetTransform();
    slide.SetInputField(&field);
    // Taken before the field gets the focus, as the height the panel must come back to.
    const Vector3 rest = slide.InitialPosition();

    field.ActivateInputField();
    Advance(0.5);
    EXPECT_NEAR(a.root->GetTransform().Position().y, target.GetTransform().Position().y, 1e-3);
    field.DeactivateInputField();
    Advance(0.5);
    EXPECT_NEAR(a.root->GetTransform().Position().y, rest.y, 1e-3);

    // The field is no longer being edited here, so this call alone raises the panel, and the call
    // with both values reversed lowers it again.
    slide.OnApplicationFocus(false, true);
    Advance(0.5);
    EXPECT_NEAR(a.root->GetTransform().Position().y, target.GetTransform().Position().y, 1e-3);
    slide.OnApplicationFocus(true, false);
    Advance(0.5);
    EXPECT_NEAR(a.root->GetTransform().Position().y, rest.y, 1e-3);
}

}  // namespace
