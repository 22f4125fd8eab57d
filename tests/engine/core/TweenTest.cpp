/*
 * Drives the tween system through a windowless app whose frames are stepped by hand with chosen
 * time steps, so the value expected after each frame can be worked out on paper. The early tests
 * check the easing curves alone. Later ones cover single tweens, sequences that adopt other
 * tweens, and what happens when callbacks or dying targets end tweens in the middle of a frame.
 * Most cases use Ease::Linear, because progress is then simply elapsed time over duration. The
 * last test makes random changes and compares the search by target with a plain list kept beside
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

namespace {

// Compares each axis on its own, so one failure can report all three. The default tolerance
// absorbs the float rounding that builds up over several frames. A failure is reported at these
// lines rather than at the caller's.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the curves being consecutive from Linear to
    // InOutBounce. A curve added outside that range would not be tested here.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EvaluateEase(e, 0), 0) << i;
        EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-6) << i;
        EXPECT_NEAR(EvaluateEase(e, 0.999999f), 1, 1e-2) << i;  // no jump at the end
    }
}

TEST(Ease, ShapesAtTheMiddle) {
    struct Case {
        Ease ease;
        float at, expected;
    };
    // The expected values follow from the formulas: InQuad at 0.5 is 0.5 squared, 0.25; OutCubic
    // is 1 - 0.5 cubed, 0.875; InOutQuad at 0.25 is 2 * 0.0625, 0.125.
    for (const Case& c : std::vector<Case>{{Ease::Linear, 0.25f, 0.25f},
                                           {Ease::InQuad, 0.5f, 0.25f},
                                           {Ease::OutQuad, 0.5f, 0.75f},
                                           {Ease::InOutQuad, 0.25f, 0.125f},
                                           {Ease::InOutCubic, 0.5f, 0.5f},
                                           {Ease::OutCubic, 0.5f, 0.875f},
                                           {Ease::InOutSine, 0.5f, 0.5f},
                                           {Ease::OutBounce, 0.5f, 0.765625f}}) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.at), c.expected, 1e-5) << static_cast<int>(c.ease);
    }
    // Back curves leave the 0 to 1 range on purpose, so code that uses an eased value must not
    // assume it is clamped.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
}

TEST(Tween, MovesFromWhereTheTargetIsWhenItStarts) {
    HeadlessApp h;
    Transform& t = h.Make().GetTransform();
    t.SetPosition({1, 0, 0});
    Tween::Move(t, {3, 4, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    t.SetPosition({-1, 0, 0});  // moved before the tween starts: it starts from here
    struct Step {
        double dt;
        Vector3 expected;
    };
    // The clock reads 0.25, 0.75, 1.25 and 1.75 after the four frames. The first is still inside
    // the 0.5 delay. At 0.75 the move is a quarter done: x = -1 + 4 * 0.25 = 0 and y = 4 * 0.25 =
    // 1. The last frame overshoots the end at 1.5 and must stop on the target.
    for (const Step& s :
         std::vector<Step>{{0.25, {-1, 0, 0}}, {0.5, {0, 1, 0}}, {0.5, {2, 3, 0}}, {0.5, {3, 4, 0}}}) {
        h.app.RunFrame(s.dt);
        ExpectNear(t.Position(), s.expected);
    }
    EXPECT_FALSE(Tween::IsTweening(t));
}

TEST(Tween, MadeDuringAFrameStartsOnTheNext) {
    struct Mover : Component {
        // Start runs inside the first frame, so the tween is born while that frame is under way.
        // It must not be given that frame's 0.5 seconds, which passed before it existed; the
        // second frame alone brings it to 5.
        void Start() override { Tween::LocalMove(GetTransform(), {10, 0, 0}, 1).SetEase(Ease::Linear); }
    };
    HeadlessApp h;
    GameObject& o = h.Make();
    o.AddComponent<Mover>();
    h.app.RunFrame(0.5);
    ExpectNear(o.GetTransform().LocalPosition(), {0, 0, 0});
    h.app.RunFrame(0.5);
    ExpectNear(o.GetTransform().LocalPosition(), {5, 0, 0});
}

TEST(Tween, EndsExactlyAndCallsBackOnceForEachKind) {
    HeadlessApp h;
    Transform& t = h.Make().GetTransform();
    Transform& child = h.Make("child", &t).GetTransform();
    t.SetPosition({1, 1, 0});
    float value = 2;
    Color color{1, 1, 1, 1};
    int completes = 0;
    // One counter is shared by all five tweens, so a total of 5 means that none was missed. A
    // callback that ran twice would push it higher.
    auto count = [&] { ++completes; };
    // OutBack goes past 2 on its way, which makes this a check that the final value is set exactly
    // and not left where the curve last was.
    Tween::Scale(t, 2.0f, 0.4f).SetEase(Ease::OutBack).OnComplete(count);
    Tween::Rotate(t, {0, 0, 90}, 0.4f).OnComplete(count);
    Tween::LocalMove(child, {0, 2, 0}, 0.3f).SetEase(Ease::InOutSine).OnComplete(count);
    Tween::Float(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 7, 0.2f)
        .OnComplete(count);
    Tween::Fade(
        nullptr, [&]() -> Color& { return color; }, 0, 0.2f)
        .OnComplete(count);
    // One second is longer than the longest tween here, 0.4, so the frames after the ends also
    // show that nothing completes a second time.
    h.app.RunFor(1);
    EXPECT_EQ(completes, 5);
    ExpectNear(t.LocalScale(), {2, 2, 2});
    EXPECT_FLOAT_EQ(t.EulerAngles().z, 90);
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    // The parent's scale and turn carry the child: world = parent ∘ local.
    ExpectNear(child.Position(), {1 - 4, 1, 0});
    EXPECT_FLOAT_EQ(value, 7);
    EXPECT_FLOAT_EQ(color.a, 0);
}

TEST(Tween, JumpArcsAndLandsPunchReturnsToStart) {
    HeadlessApp h;
    Transform& t = h.Make().GetTransform();
    Transform& p = h.Make().GetTransform();
    // Half-way, the straight line from the origin gives (2, 0, 0) and the arc adds its full height
    // of 2 to y. At the end the arc adds nothing.
    Tween::Jump(t, {4, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
    // The punch lasts 0.15 seconds, so it is still under way after the first frame of 0.1 and over
    // after the second, which is why its final scale can be checked along with the jump's landing.
    Tween::PunchScale(p, {0.3f, 0.3f, 0.3f}, 0.15f, 10, 1).SetEase(Ease::Linear);
    h.app.RunFrame(0.1);  // punch: out of shape mid-way
    EXPECT_NE(p.LocalScale(), Vector3::One());
    h.app.RunFrame(0.4);  // jump half-way: top of the arc
    ExpectNear(t.Position(), {2, 2, 0});
    h.app.RunFrame(0.5);
    ExpectNear(t.Position(), {4, 0, 0});
    ExpectNear(p.LocalScale(), Vector3::One());
}

TEST(Tween, YoyoLoopsGoBackAndForth) {
    HeadlessApp h;
    Transform& t = h.Make().GetTransform();
    int completes = 0;
    Tween tw =
        Tween::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
            ++completes;
        });
    struct Step {
        double dt;
        float x;
    };
    // The clock reads 0.5, 1.5, 1.75, 2.25 and 12.25. The second loop runs from 10 back to 0, so
    // 1.75 gives 10 * (1 - 0.75) = 2.5, and 2.25 is a quarter into the third loop, again 2.5. An
    // odd number of loops ends at the far side, 10.
    for (const Step& s : std::vector<Step>{{0.5, 5}, {1.0, 5}, {0.25, 2.5f}, {0.5, 2.5f}, {10, 10}}) {
        h.app.RunFrame(s.dt);
        EXPECT_NEAR(t.LocalPosition().x, s.x, 1e-4) << tw.Elapsed();
    }
    // Completion belongs to the whole tween and not to each loop, so three loops count once.
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST(Tween, EndlessLoopsKeepTheFrameLoopBusyUntilKilled) {
    HeadlessApp h;
    Transform& t = h.Make().GetTransform();
    Tween tw = Tween::LocalRotate(t, {0, 0, 360}, 1).SetLoops(-1).SetEase(Ease::Linear);
    // Ten whole turns and a quarter: 0.25 * 360 = 90 degrees.
    h.app.RunFor(10.25);
    EXPECT_NEAR(t.LocalEulerAngles().z, 90, 0.5);
    EXPECT_TRUE(h.app.Animating());
    // The tween was made on the Transform but is found through its GameObject as well. Killing it
    // has to clear Animating at once, without a further frame, or the app would go on drawing
    // frames for nothing.
    EXPECT_EQ(Tween::KillTweensOf(t.GetGameObject()), 1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(h.app.Animating());
}

TEST(Tween, UnscaledTweensRunAtTimeScaleZero) {
    HeadlessApp h;
    Transform& a = h.Make().GetTransform();
    Transform& b = h.Make().GetTransform();
    // With the time scale at zero, the scaled clock stands still and only what was asked to run
    // unscaled moves on: the tween with SetUpdate(true) and the delayed call whose last argument
    // is true. The plain tween on b stays exactly at 0.
    h.clock().SetTimeScale(0);
    Tween::LocalMove(a, {1, 0, 0}, 1).SetUpdate(true).SetEase(Ease::Linear);
    Tween::LocalMove(b, {1, 0, 0}, 1).SetEase(Ease::Linear);
    bool called = false;
    Tween::DelayedCall(
        0.5f, [&] { called = true; }, true);
    h.app.Advance(0.6, 0.6);
    EXPECT_NEAR(a.LocalPosition().x, 0.6f, 1e-5);
    EXPECT_EQ(b.LocalPosition().x, 0);
    EXPECT_TRUE(called);
}

TEST(Sequence, PlacesTweensAndCallbacksInTime) {
    HeadlessApp h;
    Transform& t = h.Make().GetTransform();
    Transform& s = h.Make().GetTransform();
    std::vector<std::string> log;
    auto mark = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    Tween seq = Tween::Sequence();
    // Append puts a tween at the current end, while Join starts it together with the one appended
    // before it. PrependInterval shifts everything already placed, the inserted callback included,
    // so "early" moves from 0.25 to 1.25 and the length becomes 1 + 2.5 = 3.5.
    seq.Append(Tween::LocalMove(t, {1, 0, 0}, 1).SetEase(Ease::Linear))   // 0..1
        .Join(Tween::Scale(s, 3.0f, 0.5f).SetEase(Ease::Linear))          // 0..0.5
        .AppendCallback(mark("after move"))                               // 1
        .AppendInterval(0.5f)                                             // 1..1.5
        .Append(Tween::LocalMove(t, {1, 2, 0}, 1).SetEase(Ease::Linear))  // 1.5..2.5
        .InsertCallback(0.25f, mark("early"))
        .PrependInterval(1)  // everything one second later
        .OnComplete(mark("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 3.5f);
    struct Step {
        double dt;
        Vector3 pos;
        float scale;
        std::size_t logged;
    };
    // The clock reads 1.0, 1.25, 2.0, 2.75 and 7.75. At 1.25 the scale is half-way from 1 to 3,
    // and "early" runs in the frame that lands exactly on its time. At 2.75 the second move, which
    // starts at 2.5, is a quarter done: y = 2 * 0.25. That move begins from where the first one
    // left x.
    for (const Step& st : std::vector<Step>{{1.0, {0, 0, 0}, 1, 0},
                                            {0.25, {0.25f, 0, 0}, 2, 1},
                                            {0.75, {1, 0, 0}, 3, 2},
                                            {0.75, {1, 0.5f, 0}, 3, 2},
                                            {5.0, {1, 2, 0}, 3, 3}}) {
        h.app.RunFrame(st.dt);
        ExpectNear(t.LocalPosition(), st.pos);
        EXPECT_NEAR(s.LocalScale().x, st.scale, 1e-4);
        EXPECT_EQ(log.size(), st.logged);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"early", "after move", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, DrivesItsTweensAloneTheirOwnKillsDoNothing) {
    HeadlessApp h;
    Transform& t = h.Make().GetTransform();
    bool killed = false;
    // Once appended, the child belongs to the sequence. Its own handle still answers as active,
    // but Kill on it neither ends it, nor completes it, nor runs its OnKill.
    Tween child = Tween::LocalMove(t, {2, 0, 0}, 1).SetEase(Ease::Linear).OnKill([&] { killed = true; });
    Tween seq = Tween::Sequence().Append(child);
    h.app.RunFrame(0);
    h.app.RunFrame(0.5);
    child.Kill(true);
    EXPECT_TRUE(child.IsActive());
    EXPECT_FALSE(killed);
    EXPECT_NEAR(t.LocalPosition().x, 1, 1e-4);
    // The sequence goes on driving the child after the ignored kill: 0.75 of the way to 2 is 1.5.
    h.app.RunFrame(0.25);
    EXPECT_NEAR(t.LocalPosition().x, 1.5f, 1e-4);
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, RestartLoopsRewindAndRunCallbacksEachLoop) {
    HeadlessApp h;
    Transform& t = h.Make().GetTransform();
    int ticks = 0;
    Tween seq = Tween::Sequence();
    seq.Append(Tween::LocalMove(t, {2, 0, 0}, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++ticks; })
        .SetLoops(3);
    // This frame crosses the end of the first loop. The callback there must run, and the move must
    // begin again from 0, so the half second left over puts x at 1.
    h.app.RunFrame(1.5);
    EXPECT_NEAR(t.LocalPosition().x, 1, 1e-4);
    EXPECT_EQ(ticks, 1);
    // The clock goes from 1.5 to 3.5, past the loop ends at 2 and 3. Both callbacks run within
    // this one frame, and the extra half second is dropped because the third loop is the last.
    h.app.RunFrame(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(t.LocalPosition().x, 2, 1e-4);
}

TEST(Sequence, YoyoPlaysBackwardsAndRestartRewindsWithoutCallbacks) {
    HeadlessApp h;
    Transform& t = h.Make().GetTransform();
    int ticks = 0;
    Tween seq = Tween::Sequence();
    seq.Append(Tween::LocalMove(t, {2, 0, 0}, 1).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++ticks; })
        .SetLoops(2, LoopType::Yoyo)
        .SetAutoKill(false);
    struct Step {
        double dt;
        float x;
        int ticks;
    };
    // The clock reads 0.75, 1.25, 1.75 and 2.75. On the way back, 1.25 stands for 0.75 of the
    // first pass, so x is 1.5 again. At 1.75 the playhead has gone back over 0.5, and the callback
    // runs a second time.
    for (const Step& s : std::vector<Step>{{0.75, 1.5f, 1}, {0.5, 1.5f, 1}, {0.5, 0.5f, 2}, {1, 0, 2}}) {
        h.app.RunFrame(s.dt);
        EXPECT_NEAR(t.LocalPosition().x, s.x, 1e-4);
        EXPECT_EQ(ticks, s.ticks);
    }
    // SetAutoKill(false) keeps the finished sequence alive, which is what lets it be restarted.
    // Without it, the handle would be inactive by now.
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_TRUE(seq.IsActive());
    // Going back to the start runs no callbacks; the third tick comes only when normal play passes
    // 0.5 again.
    seq.Restart();
    EXPECT_EQ(ticks, 2);
    h.app.RunFrame(0.25);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4);
    h.app.RunFrame(0.5);
    EXPECT_EQ(ticks, 3);
}

TEST(Tween, KillByTargetLeavesOthersAndCanComplete) {
    HeadlessApp h;
    Transform& a = h.Make().GetTransform();
    Transform& b = h.Make().GetTransform();
    bool aDone = false, killedCb = false;
    Tween::LocalMove(a, {5, 0, 0}, 1).OnComplete([&] { aDone = true; }).OnKill([&] { killedCb = true; });
    Tween::LocalMove(a, {5, 0, 0}, 1);
    Tween::LocalMove(b, {5, 0, 0}, 1).SetEase(Ease::Linear);
    h.app.RunFrame(0.5);
    // The second argument asks for completion: both tweens jump to their end values, and
    // OnComplete runs as well as OnKill. The count covers a's two tweens and leaves out b's.
    EXPECT_EQ(Tween::KillTweensOf(a, true), 2);
    EXPECT_TRUE(aDone);
    EXPECT_TRUE(killedCb);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 5);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    h.app.RunFrame(0.25);
    EXPECT_NEAR(b.LocalPosition().x, 3.75f, 1e-4);

    // A tween given another target after it was made is found by that one only.
    GameObject& holder = h.Make();
    Tween moved = Tween::LocalMove(a, {0, 5, 0}, 1).SetTarget(&holder);
    Tween seq = Tween::Sequence().Append(Tween::LocalMove(b, {0, 5, 0}, 1)).SetTarget(&holder);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_EQ(Tween::KillTweensOf(a), 0);
    EXPECT_TRUE(Tween::IsTweening(holder));
    // The two are the retargeted move and the sequence. The move inside the sequence is not
    // counted on its own, since it ends with its owner.
    EXPECT_EQ(Tween::KillTweensOf(holder), 2);
    EXPECT_FALSE(moved.IsActive() || seq.IsActive());
}

TEST(Tween, CallbacksMayKillAndMakeTweensWithoutDisturbingOthers) {
    HeadlessApp h;
    Transform& a = h.Make().GetTransform();
    Transform& b = h.Make().GetTransform();
    Transform& c = h.Make().GetTransform();
    Tween self = Tween::LocalMove(a, {1, 0, 0}, 10);
    // The handle is captured by reference, so self has to outlive the frames run below.
    self.OnUpdate([&] { self.Kill(); });
    // Runs in the second frame while the tween list is being walked, and adds to that list. The
    // new sequence must wait for the third frame: c's y is still 0 after the second and 0.5 after
    // the third.
    Tween::LocalMove(b, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
        Tween seq = Tween::Sequence();
        seq.Append(Tween::LocalMove(c, {0, 1, 0}, 1).SetEase(Ease::Linear));
    });
    Tween::LocalMove(c, {1, 0, 0}, 1).SetEase(Ease::Linear);  // after the others in the list
    h.app.RunFrame(0.5);
    EXPECT_FALSE(self.IsActive());
    EXPECT_NEAR(b.LocalPosition().x, 0.5f, 1e-4);  // not skipped when the one before it went
    EXPECT_NEAR(c.LocalPosition().x, 0.5f, 1e-4);
    h.app.RunFrame(0.5);
    EXPECT_NEAR(c.LocalPosition().x, 1, 1e-4);
    EXPECT_NEAR(c.LocalPosition().y, 0, 1e-4);
    h.app.RunFrame(0.5);
    EXPECT_NEAR(c.LocalPosition().y, 0.5f, 1e-4);
}

TEST(Tween, DyingTargetsEndTheirTweensQuietly) {
    HeadlessApp h;
    GameObject& alone = h.Make();
    GameObject& inSeq = h.Make();
    GameObject& other = h.Make();
    int completes = 0;
    Tween::Move(alone.GetTransform(), {1, 1, 0}, 1).OnComplete([&] { ++completes; });
    Tween seq = Tween::Sequence();
    seq.Append(Tween::Move(inSeq.GetTransform(), {1, 0, 0}, 1))
        .Join(Tween::Move(other.GetTransform(), {0, 1, 0}, 1).SetEase(Ease::Linear))
        .OnComplete([&] { ++completes; });
    h.app.RunFrame(0.5);
    // A lone tween whose target is destroyed ends without OnComplete. A sequence that loses the
    // target of one of its tweens plays on to its end, so the move on other still arrives and the
    // sequence's own OnComplete runs.
    Destroy(alone);
    Destroy(inSeq);
    h.app.RunFor(2);
    EXPECT_EQ(completes, 1);  // the sequence finished; the lone tween died with its target
    ExpectNear(other.GetTransform().Position(), {0, 1, 0});
    EXPECT_EQ(h.engine().Tweens().ActiveCount(), 0);
}

TEST(Tween, KillsFromCallbacksTakeEffectAtOnceAndReleaseTheTweensByTheFrameEnd) {
    HeadlessApp h;
    Transform& a = h.Make().GetTransform();
    Transform& b = h.Make().GetTransform();
    Transform& c = h.Make().GetTransform();
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    // In list order: a's update stops b's tween before its turn; c's end stops everything,
    // the last one included before it moves.
    Tween::LocalMove(a, {1, 0, 0}, 1).SetEase(Ease::Linear).OnUpdate([&] { Tween::KillTweensOf(b); });
    // The callback holds its own copy of the shared pointer. After the test drops token, that copy
    // is the sole owner, so watch expires only once the killed tween's callback has really been
    // destroyed.
    Tween::LocalMove(b, {1, 0, 0}, 1).OnUpdate([token] { ++*token; });
    Tween::LocalMove(c, {1, 0, 0}, 0.5f).OnComplete([] { Tween::KillAll(); });
    // Shares target a with the first tween but moves along y, so a y of exactly 0 afterwards
    // proves that this one was stopped before its turn in the same frame.
    Tween last = Tween::LocalMove(a, {0, 1, 0}, 1);
    token.reset();
    h.app.RunFrame(0.5);
    EXPECT_NEAR(a.LocalPosition().x, 0.5f, 1e-4);
    EXPECT_EQ(b.LocalPosition().x, 0);
    EXPECT_NEAR(c.LocalPosition().x, 1, 1e-4);
    EXPECT_EQ(a.LocalPosition().y, 0);
    EXPECT_FALSE(last.IsActive());
    EXPECT_TRUE(watch.expired());  // nothing holds the killed ones once the frame is over
    EXPECT_EQ(h.engine().Tweens().ActiveCount(), 0);
}

// Tweens that went leave nothing behind for the ones made after them: whatever the old ones
// were set to, a plain move made next runs as a fresh one, and a handle still kept on an old
// one goes on answering for it alone.
TEST(Tween, ANewTweenStartsCleanWhateverWentBefore) {
    HeadlessApp h;
    Transform& other = h.Make().GetTransform();
    int oldCalls = 0;
    auto count = [&] { ++oldCalls; };
    // Each maker leaves different settings behind: easing, unscaled time, loops with a delay and
    // several callbacks, a sequence with a child, and a setter that counts. Any of these leaking
    // into the next tween would show up in its duration, position or call count.
    const std::vector<std::function<Tween()>> olds = {
        [&] { return Tween::LocalMove(other, {5, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete(count); },
        [&] { return Tween::DelayedCall(0.05f, count, true); },
        [&] {
            return Tween::Scale(other, 2, 0.1f)
                .SetLoops(3, LoopType::Yoyo)
                .SetDelay(0.05f)
                .OnStart(count)
                .OnUpdate(count)
                .OnKill(count)
                .SetTarget(&other.GetGameObject());
        },
        [&] {
            Tween seq = Tween::Sequence();
            seq.Append(Tween::LocalMove(other, {0, 3, 0}, 0.1f)).AppendCallback(count).SetLoops(2);
            return seq;
        },
        [&] { return Tween::Float(&other, [] { return 0.0f; }, [&](float) { ++oldCalls; }, 1, 0.1f); },
    };
    for (std::size_t i = 0; i < olds.size(); ++i) {
        for (const bool keepOld : {false, true}) {
            Tween kept;
            {
                Tween old = olds[i]();
                // One second outlasts each of the old tweens; the longest takes 0.05 + 3 * 0.1 =
                // 0.35.
                h.app.Advance(1);
                old.Kill();
                if (keepOld) kept = old;
            }
            const int callsBefore = oldCalls;
            Transform& t = h.Make().GetTransform();
            Tween fresh = Tween::LocalMove(t, {4, 0, 0}, 1);
            EXPECT_FLOAT_EQ(fresh.Duration(), 1) << i;
            EXPECT_EQ(fresh.Elapsed(), 0) << i;
            h.app.RunFrame(0.5);
            // A tween with no settings eases with OutQuad, so half the time gives 0.75 of the way:
            // x = 3.
            EXPECT_NEAR(t.LocalPosition().x, 4 * EvaluateEase(Ease::OutQuad, 0.5f), 1e-4) << i;
            EXPECT_TRUE(fresh.IsPlaying()) << i;
            h.app.RunFrame(0.5);
            ExpectNear(t.LocalPosition(), {4, 0, 0});
            EXPECT_TRUE(fresh.IsComplete()) << i;
            EXPECT_FALSE(fresh.IsActive()) << i;
            EXPECT_EQ(oldCalls, callsBefore) << i;
            if (keepOld) {
                EXPECT_FALSE(kept.IsActive()) << i;
                EXPECT_FALSE(kept == fresh) << i;
            }
        }
    }
}

// The search by target against a plain reading of every handle, through random makes, kills (by
// handle, by target, all, from callbacks inside a frame), retargets, adoptions into sequences
// and ends, over more targets than the search's first table holds.
TEST(Tween, SearchByTargetAgreesWithEveryHandleThroughRandomChanges) {
    HeadlessApp h;
    std::vector<GameObject*> objects;
    // Each object can be searched for by itself or by its Transform, which makes 300 different
    // keys.
    for (int i = 0; i < 150; ++i) objects.push_back(&h.Make());
    // The model of one tween: target and owner are the two keys that should find it, and null
    // matches nothing. An adopted tween is no longer found by either key, because its sequence now
    // answers for it.
    struct Made {
        Tween tween;
        const Object* target;
        const Object* owner;
        bool adopted = false;
    };
    std::vector<Made> made;
    // A fixed seed repeats the same run, so a failing step number can be looked into again.
    std::mt19937 rng(12345);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    auto randomObject = [&]() -> GameObject& { return *objects[pick(objects.size())]; };
    auto check = [&](int step) {
        // A tween that went never comes back: only the live ones can answer.
        std::erase_if(made, [](const Made& m) { return !m.tween.IsActive(); });
        for (GameObject* o : objects)
            for (const Object* key : {static_cast<const Object*>(o), static_cast<const Object*>(&o->GetTransform())}) {
                bool expected = false;
                for (const Made& m : made)
                    expected = expected || (!m.adopted && m.tween.IsActive() && (m.target == key || m.owner == key));
                ASSERT_EQ(Tween::IsTweening(*key), expected) << "step " << step;
            }
    };
    // Each step makes one random change and then checks all keys. The steps that need an existing
    // tween are skipped over when the list is empty, and the number then falls through to a later
    // branch.
    for (int step = 0; step < 1500; ++step) {
        const std::size_t op = pick(100);
        if (op < 40) {
            GameObject& o = randomObject();
            // Durations run from 0.02 to 0.40 against frames of 0.05, so some tweens end within
            // one frame and others live through many changes.
            const float duration = 0.02f * static_cast<float>(1 + pick(20));
            made.push_back({Tween::LocalMove(o.GetTransform(), {1, 0, 0}, duration), &o.GetTransform(), &o});
        } else if (op < 50 && !made.empty()) {
            made[pick(made.size())].tween.Kill(pick(2) == 0);
        } else if (op < 58) {
            GameObject& o = randomObject();
            Tween::KillTweensOf(pick(2) ? static_cast<const Object&>(o) : o.GetTransform(), pick(2) == 0);
        } else if (op < 68 && !made.empty()) {
            Made& m = made[pick(made.size())];
            // An adopted or ended tween is left alone. Nothing has changed, so skipping the check
            // loses nothing.
            if (m.adopted || !m.tween.IsActive()) continue;
            GameObject& o = randomObject();
            m.tween.SetTarget(&o);
            m.target = &o;
            // A new target replaces both old keys, so the former GameObject must stop finding the
            // tween too.
            m.owner = nullptr;
        } else if (op < 75 && !made.empty()) {
            Made& m = made[pick(made.size())];
            if (m.adopted || !m.tween.IsActive()) continue;
            // Set before the push_back below, which may move the vector's storage and leave m
            // dangling. For the same reason the new entry is reached through made.back().
            m.adopted = true;
            Tween seq = Tween::Sequence().Append(m.tween);
            made.push_back({seq, nullptr, nullptr});
            if (pick(2)) {
                GameObject& o = randomObject();
                seq.SetTarget(&o);
                made.back().target = &o;
            }
        } else if (op < 77) {
            Tween::KillAll();
        } else if (op < 80) {
            // Inside a frame: a callback kills one target, or everything, and makes a tween after.
            GameObject& victim = randomObject();
            GameObject& next = randomObject();
            const bool all = pick(3) == 0;
            // With no delay, the call is due in the frame run just below. The tween it makes after
            // the kill must survive it, even when everything was killed.
            Tween caller = Tween::DelayedCall(0, [&, all] {
                if (all)
                    Tween::KillAll();
                else
                    Tween::KillTweensOf(victim);
                made.push_back({Tween::LocalMove(next.GetTransform(), {0, 1, 0}, 1), &next.GetTransform(), &next});
            });
            made.push_back({caller, nullptr, nullptr});
            h.app.RunFrame(0.01);
        } else {
            h.app.RunFrame(0.05);
        }
        check(step);
        // A failed ASSERT inside the lambda leaves only the lambda, so the loop has to stop itself
        // here.
        if (testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
