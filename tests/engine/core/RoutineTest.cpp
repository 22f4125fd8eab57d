/*
 * Tests the coroutine scheduler: timed, per-frame, predicate and token waits, owners, nested
 * routines, errors and named time-outs. Each test starts routines on a fresh headless application,
 * moves its clock by hand with RunFrame, Advance or a jump to the next wake-up, and then checks
 * what resumed and in what order. A routine runs at once up to its first wait, so some effects
 * show before any frame has run. Many routines write through references into locals of the test,
 * which therefore have to outlive every resumption.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/core/GameObject.h"

namespace {

// Adds nothing to Component; it exists so that a routine can be started on a game object.
struct Owner : Component {};

// Logs the game time in rounded tenths of a second, so a wake-up at 0.5 reads "@5". The name is
// taken by value because the coroutine outlives the call, while the log is a reference and must
// live as long as the routine.
Routine Record(std::vector<std::string>& log, std::string name, double first, double second) {
    co_await Wait::Seconds(first);
    log.push_back(name + "@" +
                  std::to_string(static_cast<int>(Engine::Current().GetClock().Time() * 10 + 0.5)));
    co_await Wait::Seconds(second);
    log.push_back(name + "@" +
                  std::to_string(static_cast<int>(Engine::Current().GetClock().Time() * 10 + 0.5)));
}

TEST(Routine, SameMomentResumesInScheduleOrderNotStartOrder) {
    HeadlessApp h;
    std::vector<std::string> log;
    // c waits longer first, so its second wait is scheduled after a's and b's.
    StartRoutine(nullptr, Record(log, "c", 0.5, 0.5));
    // Both waits of a and b are set at the same moments, 0 and 1.0, so a stays ahead of b. The
    // second wait of c is set at 0.5, and although c was started first it comes last at 1.0.
    StartRoutine(nullptr, Record(log, "a", 1.0, 1.0));
    StartRoutine(nullptr, Record(log, "b", 1.0, 1.0));
    h.app.Advance(0.5, 0.5);
    h.app.Advance(0.5, 0.5);  // a, b and c all wake at 1.0
    h.app.Advance(1.0, 1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"c@5", "a@10", "b@10", "c@10", "a@20", "b@20"}));
}

TEST(Routine, RunsAtOnceUpToItsFirstWaitAndNextFrameWaitsAFrame) {
    HeadlessApp h;
    int step = 0;
    // The captures live in the lambda object and not in the coroutine, so the lambda is kept in a
    // variable that outlasts the waits.
    auto r = [&]() -> Routine {
        step = 1;
        co_await Wait::NextFrame();
        step = 2;
        // A wait of zero seconds still gives up the rest of the frame: step 3 is reached in the
        // second RunFrame, not the first.
        co_await Wait::Seconds(0);
        step = 3;
    };
    StartRoutine(nullptr, r());
    EXPECT_EQ(step, 1);
    h.app.RunFrame(0.01);
    EXPECT_EQ(step, 2);
    h.app.RunFrame(0.01);
    EXPECT_EQ(step, 3);
}

TEST(Routine, StartedDuringUpdateDoesNotResumeInTheSameFrame) {
    struct Starter : Component {
        int* step;
        explicit Starter(int* s) : step(s) {}
        void Start() override {
            // This lambda is a temporary that is gone once the statement ends, so the pointer is
            // passed as a parameter, which the coroutine keeps in its own frame. A capture would
            // dangle after the first wait.
            StartRoutine([](int* s) -> Routine {
                *s = 1;
                co_await Wait::NextFrame();
                *s = 2;
            }(step));
        }
    };
    HeadlessApp h;
    int step = 0;
    h.Make().AddComponent<Starter>(&step);
    h.app.RunFrame(0.01);
    // The routine ran up to its wait during this frame, and a value of 1 rather than 2 shows that
    // the same frame did not resume it.
    EXPECT_EQ(step, 1);
    h.app.RunFrame(0.01);
    EXPECT_EQ(step, 2);
}

TEST(Routine, GameTimeFollowsTimeScaleRealtimeDoesNot) {
    HeadlessApp h;
    bool game = false, real = false;
    StartRoutine(nullptr, [](bool& done) -> Routine {
        co_await Wait::Seconds(1);
        done = true;
    }(game));
    StartRoutine(nullptr, [](bool& done) -> Routine {
        co_await Wait::Realtime(1);
        done = true;
    }(real));
    // At scale 0 two real seconds pass without any game time, so only the realtime wait of one
    // second ends.
    h.clock().SetTimeScale(0);
    h.app.Advance(2);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    h.clock().SetTimeScale(4);
    // A quarter of a real second at scale 4 makes the one game second that the first routine still
    // needs.
    h.app.Advance(0.25, 0.125);
    EXPECT_TRUE(game);

    // A wait of no time is due next frame whatever the scale, so an idle loop does not sleep past it.
    bool zero = false;
    h.clock().SetTimeScale(0);
    StartRoutine(nullptr, [](bool& done) -> Routine {
        co_await Wait::Seconds(0);
        done = true;
    }(zero));
    EXPECT_EQ(h.app.TimeUntilNextWakeUp(), 0);
    EXPECT_TRUE(h.app.JumpToNextWakeUp());
    EXPECT_TRUE(zero);
}

TEST(Routine, StopsWithItsOwnerDestroyedOrDeactivated) {
    HeadlessApp h;
    int ticksA = 0, ticksB = 0;
    // The loop has no exit of its own, so only its owner or the scheduler can end it.
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            co_await Wait::Seconds(0.1);
            ++n;
        }
    };
    GameObject& a = h.Make("a");
    GameObject& b = h.Make("b");
    a.AddComponent<Owner>().StartRoutine(ticker(ticksA));
    Owner& ob = b.AddComponent<Owner>();
    ob.StartRoutine(ticker(ticksB));
    h.app.Advance(0.1, 0.1);
    EXPECT_EQ(ticksA, 1);
    EXPECT_EQ(ticksB, 1);
    // One owner is destroyed and the other merely deactivated. Both routines end for good, which
    // the running count of 0 shows; deactivation does not just pause them.
    Destroy(a);
    b.SetActive(false);
    h.app.Advance(0.5, 0.1);
    EXPECT_EQ(ticksA, 1);
    EXPECT_EQ(ticksB, 1);
    EXPECT_EQ(h.engine().Routines().RunningCount(), 0);
    // An inactive owner cannot start one.
    EXPECT_EQ(ob.StartRoutine(ticker(ticksB)), 0u);
}

// Stopping by owner among many owners (more than the scheduler's buckets, so some share one)
// stops exactly that owner's routines; ownerless routines count and stop as owned by nobody, and
// time-outs are never an owner's routines.
TEST(Routine, CountsAndStopsByOwnerAmongManyOwners) {
    HeadlessApp h;
    RoutineScheduler& r = h.engine().Routines();
    struct Plain : Object {};
    std::vector<std::unique_ptr<Plain>> owners;
    for (int i = 0; i < 200; ++i) owners.push_back(std::make_unique<Plain>());
    auto sleep = []() -> Routine { co_await Wait::Seconds(100); };
    // Owner i gets i % 3 routines, so owners 0, 1 and 2 have none, one and two. Owners without any
    // are checked as well, among neighbours that have some.
    for (int i = 0; i < 200; ++i)
        for (int k = 0; k < i % 3; ++k) r.Start(owners[i].get(), sleep());
    r.Start(nullptr, sleep());
    bool fired = false;
    r.StartTimeout("t", 1, false, [&] { fired = true; });
    for (int i = 0; i < 200; ++i) ASSERT_EQ(r.RunningCount(owners[i].get()), i % 3) << i;
    EXPECT_EQ(r.RunningCount(nullptr), 1);
    // Stops the even owners only. Owner 4 drops from one routine to none, while owner 5 must keep
    // its two.
    for (int i = 0; i < 200; i += 2) r.StopAll(owners[i].get());
    r.StopAll(nullptr);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(r.RunningCount(owners[i].get()), i % 2 ? i % 3 : 0) << i;
    EXPECT_EQ(r.RunningCount(nullptr), 0);
    EXPECT_TRUE(r.IsTimeoutRunning("t"));
    // One second fires the time-out and leaves the sleepers of the odd owners, which wait for 100,
    // to be stopped below.
    h.app.Advance(1, 1);
    EXPECT_TRUE(fired);
    for (int i = 1; i < 200; i += 2) r.StopAll(owners[i].get());
    EXPECT_EQ(r.RunningCount(), 0);
}

// A routine that runs a frame of its own from inside a step: the inner step resumes what is due
// then, and the outer one, going on with its own list afterwards, resumes none of them again.
TEST(Routine, AStepInsideARoutineKeepsTheOuterStepsList) {
    HeadlessApp h;
    std::vector<std::string> log;
    auto nester = [](HeadlessApp& app, std::vector<std::string>& log) -> Routine {
        co_await Wait::Seconds(1);
        log.push_back("outer");
        app.app.RunFrame(1);  // c and b, due in the outer step as well, resume in this one
        log.push_back("outer done");
    };
    auto waiter = [](std::vector<std::string>& log, std::string name, double first, double second) -> Routine {
        co_await Wait::Seconds(first);
        log.push_back(name);
        co_await Wait::Seconds(second);
        log.push_back(name + " again");
    };
    StartRoutine(nullptr, nester(h, log));
    StartRoutine(nullptr, waiter(log, "b", 0.5, 0.5));
    StartRoutine(nullptr, waiter(log, "c", 1, 5));
    // At 0.5 only b wakes, and it sets its second wait for 1.0. At 1.0 three are due in schedule
    // order: the nester, c, then b. The nester runs first and its inner frame resumes c and b
    // before "outer done" is logged.
    h.app.Advance(0.5, 0.5);
    h.app.Advance(0.5, 0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "outer", "c", "b again", "outer done"}));
    // The one left is c, in its wait of five seconds; had the outer step resumed it again, "c
    // again" would be in the log.
    EXPECT_EQ(h.engine().Routines().RunningCount(), 1);
}

// Timed waits leave the scheduler's reckoning as soon as their routine stops or their time-out is
// cancelled: they neither resume nor count for the next wake-up, on either clock.
TEST(Routine, TimedWaitsStoppedBeforeTheirDeadlineNeitherResumeNorCount) {
    HeadlessApp h;
    RoutineScheduler& r = h.engine().Routines();
    std::vector<std::string> log;
    auto wait = [](std::vector<std::string>& log, std::string name, bool real, double seconds) -> Routine {
        if (real)
            co_await Wait::Realtime(seconds);
        else
            co_await Wait::Seconds(seconds);
        log.push_back(name);
    };
    const RoutineId a = r.Start(nullptr, wait(log, "a", false, 1));
    r.Start(nullptr, wait(log, "b", true, 2));
    const RoutineId c = r.Start(nullptr, wait(log, "c", false, 3));
    r.Start(nullptr, wait(log, "d", true, 2));
    r.StartTimeout("t", 0.5, false, [&] { log.push_back("t"); });
    r.StartTimeout("u", 4, true, [&] { log.push_back("u"); });
    // The game-time time-out "t" is the nearest deadline, ahead of a at 1, of b and d at 2 in real
    // time, of c at 3 and of "u" at 4.
    EXPECT_EQ(r.TimeUntilNextWakeUp(), 0.5);
    r.Stop(a);
    r.CancelTimeout("t");
    // With a and "t" gone the nearest deadline is the 2 shared by b and d. A stale entry would
    // still give 0.5 or 1.
    EXPECT_EQ(r.TimeUntilNextWakeUp(), 2);
    h.app.Advance(2, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "d"}));
    // Two seconds on, c has 3 - 2 = 1 left. Once it is stopped, "u" is next with 4 - 2 = 2.
    EXPECT_EQ(r.TimeUntilNextWakeUp(), 1);
    r.Stop(c);
    EXPECT_EQ(r.TimeUntilNextWakeUp(), 2);
    h.app.Advance(2, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "d", "u"}));
    EXPECT_EQ(r.RunningCount(), 0);
    // With nothing left to wait for, the answer is infinity and not 0, which would mean that a
    // frame is due now.
    EXPECT_TRUE(std::isinf(r.TimeUntilNextWakeUp()));
}

TEST(Routine, DestroyingTheHandleCancelsNestedChildrenWithTheirLocals) {
    HeadlessApp h;
    // Counts destructions, which shows whether the locals of a suspended coroutine were really
    // destroyed.
    struct Flag {
        int* gone;
        ~Flag() { ++*gone; }
    };
    int gone = 0;
    bool childFinished = false;
    auto child = [](int* g, bool* fin) -> Routine {
        Flag f{g};
        co_await Wait::Seconds(10);
        *fin = true;
    };
    auto parent = [&](int* g) -> Routine {
        Flag f{g};
        co_await child(g, &childFinished);
    };
    const RoutineId id = StartRoutine(nullptr, parent(&gone));
    h.app.Advance(1);
    EXPECT_EQ(gone, 0);
    // The parent is suspended on its child, and both hold a Flag. Stopping the parent's id
    // destroys both coroutines on the spot, without a frame, so the count goes from 0 to 2 and the
    // child never gets past its wait.
    StopRoutine(id);
    EXPECT_EQ(gone, 2);
    EXPECT_FALSE(childFinished);
}

TEST(Routine, AwaitsChildrenInOrderAndRethrowsTheirErrors) {
    HeadlessApp h;
    std::vector<int> log;
    auto child = [&](int n) -> Routine {
        co_await Wait::Seconds(0.5);
        log.push_back(n);
        // The number is logged before the throw, so 3 appears in the log even though this child
        // fails.
        if (n == 3) throw std::runtime_error("child failed");
    };
    bool caught = false;
    auto parent = [&]() -> Routine {
        co_await child(1);
        // A child may be held in a variable and awaited afterwards, with the same result as
        // awaiting the temporary directly.
        Routine second = child(2);
        co_await second;
        try {
            // The child's exception comes out of this co_await, so an ordinary catch handles it
            // and the parent goes on to log 4.
            co_await child(3);
        } catch (const std::runtime_error&) {
            caught = true;
        }
        log.push_back(4);
    };
    StartRoutine(nullptr, parent());
    // Three children of half a second each need 1.5 seconds, which fits within the 2 run here.
    h.app.RunFor(2, Application::Stepping::JumpToWakeUps);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(caught);
}

TEST(Routine, AnErrorEndsOnlyThatRoutine) {
    HeadlessApp h;
    bool other = false;
    StartRoutine(nullptr, []() -> Routine {
        co_await Wait::NextFrame();
        // Nobody awaits this routine, so nothing can catch the error. The frame must survive it,
        // drop the routine and leave the other one to finish.
        throw std::runtime_error("boom");
    }());
    StartRoutine(nullptr, [](bool& o) -> Routine {
        co_await Wait::Seconds(0.1);
        o = true;
    }(other));
    h.app.Advance(0.2);
    EXPECT_TRUE(other);
    EXPECT_EQ(h.engine().Routines().RunningCount(), 0);
}

TEST(Routine, UntilChecksEveryFrameAndPassesAtOnceWhenTrue) {
    HeadlessApp h;
    bool flag = true;
    int stage = 0;
    StartRoutine(nullptr, [](bool& f, int& s) -> Routine {
        // The flag is true at first, so this wait does not suspend, and stage 1 is reached inside
        // StartRoutine. The predicate refers to the coroutine's parameters, which stay alive while
        // it is suspended.
        co_await Wait::Until([&] { return f; });
        s = 1;
        f = false;
        co_await Wait::Until([&] { return f; });
        s = 2;
    }(flag, stage));
    EXPECT_EQ(stage, 1);
    h.app.Advance(0.5);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(h.app.TimeUntilNextWakeUp(), 0);  // a predicate is polled every frame
    flag = true;
    h.app.RunFrame(0.01);
    EXPECT_EQ(stage, 2);
}

TEST(Routine, TokensEndWaitsEarly) {
    HeadlessApp h;
    CancellationToken token = h.engine().Routines().NewToken("task");
    std::vector<bool> results;
    StartRoutine(nullptr, [](CancellationToken t, std::vector<bool>& out) -> Routine {
        // The result tells how the wait ended: true when the time ran out, false when the token
        // cut it short.
        out.push_back(co_await Wait::Seconds(0.1).Unless(t));
        out.push_back(co_await Wait::Seconds(100).Unless(t));
        out.push_back(co_await Wait::Cancelled(t));
    }(token, results));
    h.app.Advance(0.2);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(h.engine().Routines().CancelToken("task"));
    EXPECT_FALSE(h.engine().Routines().HasToken("task"));
    h.app.RunFrame(0.01);
    // One frame brings both remaining results: the wait of 100 seconds is cut off, and the wait on
    // the token, already cancelled by then, does not hold the routine for another frame.
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
}

TEST(Routine, NewTokenOfTheSameNameCancelsTheOld) {
    HeadlessApp h;
    auto& r = h.engine().Routines();
    CancellationToken first = r.NewToken("k");
    // Taking a name that is in use cancels its earlier token and leaves the new one valid.
    CancellationToken second = r.NewToken("k");
    EXPECT_TRUE(first.IsCancelled());
    EXPECT_FALSE(second.IsCancelled());
    CancellationToken other = r.NewToken("other");
    r.CancelAllTokens();
    EXPECT_TRUE(second.IsCancelled());
    EXPECT_TRUE(other.IsCancelled());
    // Cancelling all tokens also frees their names, so there is no "k" left to cancel.
    EXPECT_FALSE(r.CancelToken("k"));
}

// The frame loop's one look at the routines: the next wake-up over every wait in any order, and
// whether one polls, which a dead owner's routine or a cancelled token before it must not hide.
TEST(Routine, OneLookGivesTheNextWakeUpAndWhetherOnePolls) {
    enum Waits { Frame, Until, Game2, Game5, Real3, OnToken, Cancelled, Orphan };
    struct Case {
        std::vector<Waits> waits;
        float timeScale;
        double seconds;
        bool polling;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Game waits are divided by the time scale and real ones are not. At scale 0.5 the game waits
    // of 5 and 2 take 10 and 4 seconds, so the realtime 3 comes first; at scale 0 they never end.
    // Cancelled and orphaned waits are due at once without polling. In the last case two of them
    // come before the frame wait, so the look must not end at the first 0.
    const std::vector<Case> cases = {
        {{}, 1, inf, false},
        {{Game5, Game2, Real3}, 1, 2, false},
        {{Game5, Game2, Real3}, 0.5, 3, false},
        {{Game5, Game2}, 0, inf, false},
        {{Real3, Frame}, 1, 0, true},
        {{Game2, Until}, 1, 0, true},
        {{OnToken}, 1, inf, false},
        {{Cancelled, Game2}, 1, 0, false},
        {{Orphan, Game5}, 1, 0, false},
        {{Orphan, Cancelled, Frame}, 1, 0, true},
    };
    struct Plain : Object {};
    for (const Case& c : cases) {
        HeadlessApp h;
        RoutineScheduler& r = h.engine().Routines();
        CancellationSource later;  // cancelled once its routine waits on it
        CancellationSource never;
        std::vector<std::unique_ptr<Plain>> owners;
        for (Waits w : c.waits) {
            owners.push_back(std::make_unique<Plain>());
            // The lambda captures nothing and takes its tokens by value, because it goes out of
            // scope while its coroutine is still waiting.
            auto wait = [](Waits kind, CancellationToken early, CancellationToken none) -> Routine {
                switch (kind) {
                    case Frame: co_await Wait::NextFrame(); break;
                    case Until: co_await Wait::Until([] { return false; }); break;
                    case Game2: co_await Wait::Seconds(2); break;
                    case Game5: co_await Wait::Seconds(5); break;
                    case Real3: co_await Wait::Realtime(3); break;
                    case OnToken: co_await Wait::Cancelled(none); break;
                    case Cancelled: co_await Wait::Seconds(100).Unless(early); break;
                    case Orphan: co_await Wait::Seconds(100); break;
                }
            };
            r.Start(owners.back().get(), wait(w, later.Token(), never.Token()));
            if (w == Orphan) owners.back().reset();  // gone without stopping its routine
        }
        // Starting a routine runs it up to its wait, so the token is cancelled and the scale
        // changed under waits already set; the scheduler has to apply both when it is asked.
        later.Cancel();
        h.clock().SetTimeScale(c.timeScale);
        const RoutineScheduler::WakeUp next = r.NextWakeUp();
        EXPECT_EQ(next.seconds, c.seconds) << c.waits.size() << " waits at scale " << c.timeScale;
        EXPECT_EQ(next.polling, c.polling) << c.waits.size() << " waits at scale " << c.timeScale;
        EXPECT_EQ(r.TimeUntilNextWakeUp(), next.seconds);
        EXPECT_EQ(r.Polling(), next.polling);
    }
}

struct Watched : Object {};

Routine SleepLong() {
    co_await Wait::Seconds(100);
}

// Deletes its own owner while it runs (in a frame of its own when nested), then sleeps.
Routine DeleteOwnOwner(std::unique_ptr<Watched>& owner, Application& app, bool nested) {
    co_await Wait::Seconds(0.5);
    owner.reset();
    if (nested) app.RunFrame(0.01);
    co_await Wait::Seconds(100);
}

// While every routine sleeps, a step reads only the sleepers due: an owner deleted meanwhile, by
// anyone, still brings the next frame at once and its routine ends in that frame's step, also
// when the routine deleted it itself, inside a frame run from the routine.
TEST(Routine, AnOwnerGoneWhileEveryRoutineSleepsIsStillSeen) {
    for (const bool nested : {false, true}) {
        HeadlessApp h;
        RoutineScheduler& r = h.engine().Routines();
        auto kept = std::make_unique<Watched>();
        auto dropped = std::make_unique<Watched>();
        r.Start(kept.get(), SleepLong());
        r.Start(dropped.get(), SleepLong());
        h.app.RunFrame(0.1);  // a step that found every owner alive
        // After 0.1 of the 100 seconds, 99.9 are left; anything near 0 would mean that a living
        // owner was taken for a deleted one.
        EXPECT_GT(r.NextWakeUp().seconds, 99);
        dropped.reset();
        // Deleting an owner makes a frame due at once, though both routines have almost their
        // whole sleep ahead of them.
        EXPECT_EQ(r.NextWakeUp().seconds, 0);
        h.app.RunFrame(0.1);
        EXPECT_EQ(r.RunningCount(), 1);
        EXPECT_GT(r.NextWakeUp().seconds, 99);

        auto self = std::make_unique<Watched>();
        r.Start(self.get(), DeleteOwnOwner(self, h.app, nested));
        // Half a second wakes only the new routine, which deletes its owner and goes to sleep
        // again. It still counts as due, and it is the next frame that ends it.
        h.app.RunFrame(0.5);
        EXPECT_EQ(self, nullptr);
        EXPECT_EQ(r.NextWakeUp().seconds, 0) << nested;
        h.app.RunFrame(0.1);
        EXPECT_EQ(r.RunningCount(), 1) << nested;
        EXPECT_EQ(r.RunningCount(kept.get()), 1) << nested;
    }
}

TEST(Timeout, ASecondStartReplacesTheFirstAndOnlyItFires) {
    HeadlessApp h;
    auto& r = h.engine().Routines();
    std::vector<std::string> log;
    r.StartTimeout(
        "t", 1, true, [&] { log.push_back("first fired"); }, [&] { log.push_back("first cancelled"); });
    h.app.Advance(0.5);
    // Replacing the first time-out calls its cancel callback and starts a full second anew, due at
    // 1.5. At 1.4 nothing has fired, although the first would have been due at 1.0, and at 1.6
    // only the second has.
    r.StartTimeout("t", 1, true, [&] { log.push_back("second fired"); });
    EXPECT_TRUE(r.IsTimeoutRunning("t"));
    h.app.Advance(0.9);
    EXPECT_EQ(log, std::vector<std::string>{"first cancelled"});
    h.app.Advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"first cancelled", "second fired"}));
    EXPECT_FALSE(r.IsTimeoutRunning("t"));
    // A time-out that has fired is no longer there to cancel, so the call returns false.
    EXPECT_FALSE(r.CancelTimeout("t"));
}

TEST(Timeout, GameTimeTimeoutsStallAtTimeScaleZero) {
    HeadlessApp h;
    auto& r = h.engine().Routines();
    int fired = 0;
    r.StartTimeout("g", 1, false, [&] { ++fired; });
    h.clock().SetTimeScale(0);
    // With game time standing still the deadline is never reached, so the wake-up is infinite and
    // the jump refuses with false instead of looping or firing early.
    EXPECT_TRUE(std::isinf(h.app.TimeUntilNextWakeUp()));
    EXPECT_FALSE(h.app.JumpToNextWakeUp());
    h.clock().SetTimeScale(2);
    // At scale 2 the one game second takes half a real second, yet the game clock ends at 1.0
    // after the jump.
    EXPECT_DOUBLE_EQ(h.app.TimeUntilNextWakeUp(), 0.5);
    EXPECT_TRUE(h.app.JumpToNextWakeUp());
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(h.clock().Time(), 1.0, 1e-9);
}

TEST(Application, JumpsFromWakeUpToWakeUp) {
    HeadlessApp h;
    std::vector<double> at;
    StartRoutine(nullptr, [](std::vector<double>& out) -> Routine {
        for (double d : {0.8, 3.0, 0.25}) {
            co_await Wait::Seconds(d);
            out.push_back(Engine::Current().GetClock().Time());
        }
    }(at));
    // Each jump runs one frame at the next deadline, and the loop ends by itself once no routine
    // is waiting. The waits add up to 0.8, 3.8 and 4.05, and the frame count of 3 shows that no
    // frame was spent in between.
    while (h.app.JumpToNextWakeUp()) {
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.8, 1e-9);
    EXPECT_NEAR(at[1], 3.8, 1e-9);
    EXPECT_NEAR(at[2], 4.05, 1e-9);
    EXPECT_EQ(h.app.FramesRun(), 3u);
}

}  // namespace
