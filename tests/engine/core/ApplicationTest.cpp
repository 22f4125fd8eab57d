#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"

namespace {

TEST(FrameLoop, IdleUntilTheNextDeadlineAndBusyWhileAnimating) {
    HeadlessApp h;
    EXPECT_TRUE(std::isinf(h.app.TimeUntilNextWakeUp()));
    StartRoutine(nullptr, []() -> Routine { co_await Wait::Realtime(2.5); }());
    EXPECT_DOUBLE_EQ(h.app.TimeUntilNextWakeUp(), 2.5);
    Transform& t = h.Make().GetTransform();
    Tween tw = Tween::LocalMove(t, {1, 0, 0}, 1);
    EXPECT_EQ(h.app.TimeUntilNextWakeUp(), 0);
    tw.Kill();
    EXPECT_DOUBLE_EQ(h.app.TimeUntilNextWakeUp(), 2.5);
    h.backend->PushPointer({PointerPhase::Down, 0, {1, 1}});
    h.app.RunFrame(0.5);
    EXPECT_DOUBLE_EQ(h.app.TimeUntilNextWakeUp(), 2.0);

    struct Spinner : Component {
        void Update() override { Engine::Current().RequestFrame(); }
    };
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
            return NullBackend::PumpEvents(0, input);
        }
    };
    auto backend = std::make_unique<CountingBackend>();
    CountingBackend* b = backend.get();
    Application app(std::move(backend), Clock::Source::Real);
    StartRoutine(nullptr, []() -> Routine { co_await Wait::Realtime(30); }());
    app.Run();
    ASSERT_EQ(b->waits.size(), 3u);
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
    std::thread([&] { MainThreadQueue::Instance().Post([&] { ++ran; }); }).join();
    EXPECT_EQ(b->wakes.load(), 1);
    EXPECT_EQ(app.TimeUntilNextWakeUp(), 0);
    app.RunFrame(0.01);
    EXPECT_EQ(ran, 1);
}

TEST(FrameLoop, RunForEndsExactlyAtTheTargetTime) {
    for (auto stepping : {Application::Stepping::Fixed60Hz, Application::Stepping::JumpToWakeUps}) {
        HeadlessApp h;
        int fired = 0;
        h.engine().Routines().StartTimeout("x", 1.5, false, [&] { ++fired; });
        h.app.RunFor(2.25, stepping);
        EXPECT_NEAR(h.clock().UnscaledTime(), 2.25, 1e-9);
        EXPECT_EQ(fired, 1);
    }
}

}  // namespace

namespace {

TEST(Clock, KeepsGameAndRealTimeApartAndRefusesBadScales) {
    Clock c;
    c.SetTimeScale(2);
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
    EXPECT_EQ(c.FrameCount(), 2u);
}

}  // namespace
