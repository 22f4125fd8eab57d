/*
 * Checks the frame loop's timing and the clock behind it: how long the loop may sleep, what cuts
 * the sleep short, and how time moves under fixed steps and jumps. Several tests drive frames by
 * hand through a headless application, so time moves by exactly the step they pass; one runs the
 * real loop against a back-end that records its waits. Routines and tweens serve as the sources of
 * wake-ups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"

namespace {

// An infinite wait means that nothing is due. A timed wait gives its remaining time, while a
// running tween needs a frame at once and gives 0.
TEST(FrameLoop, IdleUntilTheNextDeadlineAndBusyWhileAnimating) {
    HeadlessApp h;
    EXPECT_TRUE(std::isinf(h.app.TimeUntilNextWakeUp()));
    StartRoutine(nullptr, []() -> Routine { co_await Wait::Realtime(2.5); }());
    EXPECT_DOUBLE_EQ(h.app.TimeUntilNextWakeUp(), 2.5);
    Transform& t = h.Make().GetTransform();
    Tween tw = Tween::LocalMove(t, {1, 0, 0}, 1);
    EXPECT_EQ(h.app.TimeUntilNextWakeUp(), 0);
    // With the tween gone the routine's deadline counts again, still the full 2.5 s because no
    // frame has run.
    tw.Kill();
    EXPECT_DOUBLE_EQ(h.app.TimeUntilNextWakeUp(), 2.5);
    h.backend->PushPointer({PointerPhase::Down, 0, {1, 1}});
    // The frame uses up 0.5 of the 2.5 s, and the handled pointer press does not keep the loop
    // busy.
    h.app.RunFrame(0.5);
    EXPECT_DOUBLE_EQ(h.app.TimeUntilNextWakeUp(), 2.0);

    struct Spinner : Component {
        void Update() override { Engine::Current().RequestFrame(); }
    };
    // A component that asks for a frame from each Update holds the wait at 0.
    h.Make().AddComponent<Spinner>();
    h.app.RunFrame(0.01);
    EXPECT_EQ(h.app.TimeUntilNextWakeUp(), 0);
}

// The real loop sleeps in the back-end for the time until the next wake-up.
TEST(FrameLoop, RealLoopWaitsInTheBackendAndQuits) {
    struct CountingBackend : NullBackend {
        std::vector<double> waits;
        bool PumpEvents(double timeout, Input& input) override {
            waits.push_back(timeout);
            if (waits.size() == 3) RequestQuit();
            // The base class gets a timeout of 0, so the test records the long wait without
            // sleeping through it.
            return NullBackend::PumpEvents(0, input);
        }
    };
    auto backend = std::make_unique<CountingBackend>();
    // Taken before the move, since the application owns the back-end afterwards.
    CountingBackend* b = backend.get();
    Application app(std::move(backend), Clock::Source::Real);
    StartRoutine(nullptr, []() -> Routine { co_await Wait::Realtime(30); }());
    app.Run();
    ASSERT_EQ(b->waits.size(), 3u);
    // A range and not an exact value, because the real clock has already run a little since the
    // routine started.
    EXPECT_GT(b->waits[0], 29.0);
    EXPECT_LE(b->waits[0], 30.0);
}

TEST(FrameLoop, WorkPostedFromAnotherThreadRunsOnTheNextFrameAndWakesTheBackend) {
    struct WakeBackend : NullBackend {
        std::atomic<int> wakes{0};
        void Wake() override { ++wakes; }
    };
    auto backend = std::make_unique<WakeBackend>();
    WakeBackend* b = backend.get();
    Application app(std::move(backend));
    int ran = 0;
    // Joined before the checks, so the post is complete and ran is only touched by this thread
    // from then on.
    std::thread([&] { MainThreadQueue::Instance().Post([&] { ++ran; }); }).join();
    EXPECT_EQ(b->wakes.load(), 1);
    EXPECT_EQ(app.TimeUntilNextWakeUp(), 0);
    app.RunFrame(0.01);
    EXPECT_EQ(ran, 1);
}

TEST(FrameLoop, RunForEndsExactlyAtTheTargetTime) {
    // The one deadline is at 1.5 s, so jumping has to cover the last 0.75 s without a wake-up to
    // land on.
    for (auto stepping : {Application::Stepping::Fixed60Hz, Application::Stepping::JumpToWakeUps}) {
        HeadlessApp h;
        int fired = 0;
        h.engine().Routines().StartTimeout("x", 1.5, false, [&] { ++fired; });
        h.app.RunFor(2.25, stepping);
        EXPECT_NEAR(h.clock().UnscaledTime(), 2.25, 1e-9);
        EXPECT_EQ(fired, 1);
    }
}

// A routine that checks the real time every frame ends under wake-up jumps (its frames used to
// take no time, so it spun for ever); with frames nobody sees, a lone tween ends in one leap and
// no two frames come closer than 60 Hz, while a timed wait still lands on its deadline.
TEST(FrameLoop, JumpsGivePollingFramesTimeAndUnseenFramesLeapOverTweens) {
    for (const bool unseen : {false, true}) {
        HeadlessApp h;
        h.app.SetFramesUnseen(unseen);
        bool polled = false;
        // The flag is passed as a parameter and not captured: the lambda is a temporary that is
        // gone while its coroutine still runs, and captures would go with it.
        StartRoutine(nullptr, [](bool& done) -> Routine {
            const double end = Engine::Current().GetClock().UnscaledTime() + 0.1;
            while (Engine::Current().GetClock().UnscaledTime() < end) co_await Wait::NextFrame();
            done = true;
        }(polled));
        // The limit of 100 jumps turns an endless spin into a failure instead of a hang; 0.1 s at
        // 60 Hz needs about six.
        for (int i = 0; i < 100 && !polled; ++i) ASSERT_TRUE(h.app.JumpToNextWakeUp());
        EXPECT_TRUE(polled) << unseen;

        Transform& t = h.Make().GetTransform();
        bool ended = false;
        Tween::LocalMove(t, {1, 0, 0}, 0.5f).SetUpdate(true).OnComplete([&] { ended = true; });
        double wokeAt = -1;
        StartRoutine(nullptr, [](double& at) -> Routine {
            co_await Wait::Realtime(2);
            at = Engine::Current().GetClock().UnscaledTime();
        }(wokeAt));
        const double start = h.clock().UnscaledTime();
        const std::uint64_t frames = h.app.FramesRun();
        while (!ended) ASSERT_TRUE(h.app.JumpToNextWakeUp());
        if (unseen) {
            EXPECT_EQ(h.app.FramesRun() - frames, 1u);
            EXPECT_NEAR(h.clock().UnscaledTime() - start, 0.5, 1e-6);
        } else {
            // Half a second at 60 Hz is 30 frames, against the single leap above.
            EXPECT_GE(h.app.FramesRun() - frames, 30u);
        }
        EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
        while (wokeAt < 0) ASSERT_TRUE(h.app.JumpToNextWakeUp());
        EXPECT_NEAR(wokeAt, start + 2, 1e-6) << unseen;

        // Waits shorter than a frame come due together when the frames are unseen.
        const std::uint64_t before = h.app.FramesRun();
        int woken = 0;
        for (double d : {0.001, 0.002, 0.003})
            StartRoutine(nullptr, [](double s, int& n) -> Routine {
                co_await Wait::Realtime(s);
                ++n;
            }(d, woken));
        while (woken < 3) ASSERT_TRUE(h.app.JumpToNextWakeUp());
        // Seen frames wake once for each of the three deadlines; unseen ones are at least a 60 Hz
        // step apart, which covers all three.
        EXPECT_EQ(h.app.FramesRun() - before, unseen ? 1u : 3u);
    }
}

}  // namespace

namespace {

TEST(Clock, KeepsGameAndRealTimeApartAndRefusesBadScales) {
    Clock c;
    c.SetTimeScale(2);
    // Half a real second at scale 2 is one game second, and DeltaTime follows game time.
    c.Advance(0.5);
    EXPECT_DOUBLE_EQ(c.Time(), 1.0);
    EXPECT_DOUBLE_EQ(c.UnscaledTime(), 0.5);
    EXPECT_DOUBLE_EQ(c.DeltaTime(), 1.0);
    for (float bad : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        c.SetTimeScale(bad);
        EXPECT_FLOAT_EQ(c.TimeScale(), 2);
    }
    c.Advance(-3);  // a clock never runs backwards
    EXPECT_DOUBLE_EQ(c.UnscaledTime(), 0.5);
    // The refused step back still counts as a frame.
    EXPECT_EQ(c.FrameCount(), 2u);
}

}  // namespace
