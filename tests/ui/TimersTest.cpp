/*
 * Tests named time-outs, named cancellation tokens and the stored countdown by running engine
 * frames and comparing what the callbacks recorded. Two clocks matter: the engine's unscaled time,
 * moved by Frame and Advance, and the wall clock read by DateAndTimeHelper, which Countdown
 * replaces with its own field. Pass moves both together, as a countdown ticks on the first but
 * stores its end by the second. Time-outs and tokens are kept by name behind static calls, so the
 * fixture cancels them all when a test ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "tests/ui/PanelFixture.h"
#include "ui/CountDownTimer.h"
#include "ui/DateAndTimeHelper.h"
#include "ui/TaskCancellation.h"
#include "ui/TaskTimeOut.h"

namespace {

class Timers : public PanelTest {
protected:
    // The body runs before log and the base class are destroyed. Callbacks made by Note write to
    // log, so pending time-outs have to be cancelled while it still exists.
    ~Timers() override {
        TaskTimeOut::CancelAll();
        TaskCancellation::CancelAll();
        DateAndTimeHelper::SetClockForTests({});
    }
    // 60 Hz frames until the predicate holds; the unscaled seconds it took, or -1 past the limit.
    double SecondsUntil(const std::function<bool()>& done, double limit = 10) {
        // Unscaled time keeps running when a test sets the time scale to 0, so waits can be
        // measured in a paused game too.
        const double start = GetEngine().GetClock().UnscaledTime();
        while (!done()) {
            // The limit turns a callback that never comes into a -1, which fails the caller's
            // comparison, instead of an endless loop.
            if (GetEngine().GetClock().UnscaledTime() - start > limit) return -1;
            Frame();
        }
        // The result can be late by up to a frame, about 0.017 s, which is why callers allow 0.05.
        return GetEngine().GetClock().UnscaledTime() - start;
    }
    std::vector<std::string> log;
    TaskTimeOut::Callback Note(std::string what) {
        // what is copied into the callback, since the argument is gone by the time it runs; log is
        // reached through this, so the callback must not run after the fixture has ended.
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(Timers, TimeOutLengthsRoundUpToWholeSecondsAndZeroLastsThree) {
    struct Case {
        double seconds, lasts;
    };
    // Zero is a case of its own: 0.25 and even -1 last one second, but 0 lasts three.
    for (const Case c : {Case{0, 3}, Case{0.25, 1}, Case{1, 1}, Case{2.5, 3}, Case{3, 3}, Case{-1, 1}}) {
        log.clear();
        TaskTimeOut::NewTimeOut("t", c.seconds, Note("cancelled"), Note("timeout"));
        const double took = SecondsUntil([&] { return !log.empty(); });
        EXPECT_NEAR(took, c.lasts, 0.05) << c.seconds;
        EXPECT_EQ(log, std::vector<std::string>{"timeout"}) << c.seconds;
        // The name is free again once the time-out has run, so the next round can reuse "t"
        // without a "cancelled" entry in the log.
        EXPECT_FALSE(TaskTimeOut::IsRunning("t"));
    }
}

TEST_F(Timers, TimeOutsRunOnRealTimeEvenWhenTheGameIsPaused) {
    GetEngine().GetClock().SetTimeScale(0);
    TaskTimeOut::NewTimeOut("paused", 2, Note("cancelled"), Note("timeout"));
    EXPECT_NEAR(SecondsUntil([&] { return !log.empty(); }), 2, 0.05);
    GetEngine().GetClock().SetTimeScale(1);
}

TEST_F(Timers, ASecondTimeOutOfTheSameNameReplacesTheFirst) {
    TaskTimeOut::NewTimeOut("ad", 2, Note("first cancelled"), Note("first timeout"));
    Advance(0.5);
    TaskTimeOut::NewTimeOut("ad", 2, Note("second cancelled"), Note("second timeout"));
    TaskTimeOut::NewTimeOut("other", 1, Note("other cancelled"), Note("other timeout"));
    Advance(0.2);
    EXPECT_EQ(log, std::vector<std::string>{"first cancelled"});
    // The first routine's end must not take the second one's slot.
    EXPECT_TRUE(TaskTimeOut::IsRunning("ad"));
    // About 3.7 s have now passed since the first call. "other" ended near 1.5 and the second "ad"
    // near 2.5; the replaced one would have ended at 2 and must leave no entry.
    Advance(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first cancelled", "other timeout", "second timeout"}));
}

TEST_F(Timers, CancelAndCancelAllRunOnlyTheCancelCallbacks) {
    TaskTimeOut::NewTimeOut("a", 1, Note("a cancelled"), Note("a timeout"));
    TaskTimeOut::NewTimeOut("b", 1, Note("b cancelled"), Note("b timeout"));
    TaskTimeOut::NewTimeOut("c", 1, Note("c cancelled"), Note("c timeout"));
    TaskTimeOut::Cancel("a");
    // A name that is not running is ignored and calls nothing back.
    TaskTimeOut::Cancel("unknown");
    Advance(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"a cancelled"});
    TaskTimeOut::CancelAll();
    // Two seconds is well past the length of 1, so a time-out that survived its cancellation would
    // show up in the log. "a" is not reported a second time by CancelAll.
    Advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a cancelled", "b cancelled", "c cancelled"}));
    EXPECT_FALSE(TaskTimeOut::IsRunning("b"));
}

TEST_F(Timers, NamedTokensCancelTheOlderTaskOfTheirName) {
    CancellationToken first = TaskCancellation::New("Key_ads_initialization");
    // Asking again for a name cancels the token handed out before, and the name is still listed
    // only once.
    CancellationToken second = TaskCancellation::New("Key_ads_initialization");
    EXPECT_TRUE(first.IsCancelled());
    EXPECT_FALSE(second.IsCancelled());
    EXPECT_EQ(TaskCancellation::InProgress(), std::vector<std::string>{"Key_ads_initialization"});

    CancellationToken other = TaskCancellation::New("Token_registration_noti");
    TaskCancellation::CancelTheToken("Key_ads_initialization");
    EXPECT_TRUE(second.IsCancelled());
    EXPECT_FALSE(TaskCancellation::Has("Key_ads_initialization"));
    TaskCancellation::CancelTheToken("Key_ads_initialization");  // already released: nothing

    // A source created elsewhere can be registered under a name as well, and CancelAll then
    // reaches it.
    CancellationSource outside;
    TaskCancellation::AddTheToken(outside, "remote_task_x");
    TaskCancellation::CancelAll();
    EXPECT_TRUE(other.IsCancelled());
    EXPECT_TRUE(outside.IsCancelled());
    EXPECT_TRUE(TaskCancellation::InProgress().empty());
}

class Countdown : public Timers {
protected:
    Countdown() {
        wall = std::chrono::system_clock::time_point{std::chrono::seconds{1'800'000'000}};
        // The clock reads wall anew on each call, so changing the field is enough to move the
        // helper's time.
        DateAndTimeHelper::SetClockForTests([this] { return wall; });
    }
    CountDownTimer& Make(const std::string& id, std::int64_t length) {
        // The timer belongs to the scene, so the returned reference is dead after
        // Scenes().DestroyAll().
        auto& timer = GetEngine().Scenes().CreateObject("timer").AddComponent<CountDownTimer>();
        timer.SetID(id);
        timer.SetTimeLength(length);
        ups.push_back(0);
        // The callback keeps an index, not a reference to the element, because a later push_back
        // may move the storage of ups. Each timer has its own slot there, while values is shared
        // by all timers of a test.
        const std::size_t slot = ups.size() - 1;
        subs.push_back(timer.OnTimerIsUp.Subscribe([this, slot] { ++ups[slot]; }));
        valueSubs.push_back(
            timer.OnTimerValueUpdated.Subscribe([this](std::int64_t v) { values.push_back(v); }));
        return timer;
    }
    // Moves the wall clock and the game's real time together.
    void Pass(double seconds) {
        // The wall clock jumps the whole step before the first frame runs, so during Advance it
        // already shows the end of the step.
        wall += std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        Advance(seconds);
    }
    std::chrono::system_clock::time_point wall;
    std::vector<int> ups;
    std::vector<std::int64_t> values;
    std::vector<Event<>::Subscription> subs;
    std::vector<Event<std::int64_t>::Subscription> valueSubs;
};

TEST_F(Countdown, ALengthOfTwentyResetNowIsUpTwentyThreeSecondsLater) {
    CountDownTimer& timer = Make("Key_reward_ads_timerA", 20);
    timer.StartTimer(false);
    // The end is stored as text under "Key_timer_" plus the identifier. It lies 23 s ahead, three
    // more than the length of 20, and the 22.9 s and 23.1 s checks below sit on either side of it.
    EXPECT_EQ(Preferences::Current().GetString("Key_timer_Key_reward_ads_timerA"),
              DateAndTimeHelper::ToText(DateAndTimeHelper::Now().AddSeconds(23)));
    EXPECT_FALSE(timer.IsTimerUp());
    Pass(22.9);
    EXPECT_FALSE(timer.IsTimerUp());
    EXPECT_EQ(ups[0], 0);
    Pass(0.2);
    EXPECT_TRUE(timer.IsTimerUp());
    EXPECT_EQ(ups[0], 1);
    // One report per whole second, 23 down to 0, each once.
    std::vector<std::int64_t> expected;
    for (int s = 23; s >= 0; --s) expected.push_back(s);
    EXPECT_EQ(values, expected);
    Pass(5);
    EXPECT_EQ(ups[0], 1);
}

TEST_F(Countdown, AStoredCountdownResumesWithItsWholeSecondsAfterARestart) {
    Make("shared", 60).ResetTimer();  // ends 63 s from now
    Pass(10.5);
    // Only the timer object goes; its end stays in Preferences, where the next timer with the same
    // identifier finds it.
    GetEngine().Scenes().DestroyAll();

    // A new screen (or a new run of the app) with the same identifier picks the stored end up.
    CountDownTimer& again = Make("shared", 60);
    ASSERT_TRUE(again.CanContinueFromSavedTimer());
    // Drops the first timer's reports, so that front() below is the first report of the resumed
    // one.
    values.clear();
    again.StartTimer(true);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 52);  // 52.5 s left: it counts the whole 52
    // Stops at 51.9 of the 52 counted seconds; the next 0.2 s takes it over the end.
    Pass(51.9);
    EXPECT_FALSE(again.IsTimerUp());
    Pass(0.2);
    EXPECT_TRUE(again.IsTimerUp());

    // Past its end a stored countdown cannot continue, and says it is up once.
    CountDownTimer& late = Make("shared", 60);
    // So far 10.5 + 51.9 + 0.2 = 62.6 s have passed since the reset, and the stored end at 63 is
    // still 0.4 s away. One more second puts it in the past.
    Pass(1);
    EXPECT_FALSE(late.CanContinueFromSavedTimer());
    EXPECT_TRUE(late.IsTimerUp());
}

TEST_F(Countdown, CancellingStopsTheTicksAndAnUnreadableStoreGivesTheZeroDate) {
    CountDownTimer& timer = Make("c", 5);
    int cancelled = 0;
    auto sub = timer.OnCancelled.Subscribe([&] { ++cancelled; });
    timer.ResetTimer();
    Pass(1);
    timer.CancelTimer();
    const auto reported = values.size();
    // A length of 5 would end after 8 s, so 10 more seconds would reveal a countdown that is still
    // ticking.
    Pass(10);
    EXPECT_EQ(values.size(), reported);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(ups[0], 0);

    // Unreadable text and a missing key are treated alike: both give the zero date, from which
    // nothing can be resumed.
    Preferences::Current().SetString("Key_timer_c", "garbage");
    EXPECT_TRUE(timer.GetEndTimer().IsZero());
    EXPECT_FALSE(timer.CanContinueFromSavedTimer());
    Preferences::Current().DeleteKey("Key_timer_c");
    EXPECT_TRUE(timer.GetEndTimer().IsZero());
}

TEST_F(Countdown, ResumeOnEnabledPicksUpTheStoredEndWhenShown) {
    CountDownTimer& timer = Make("r", 10);
    timer.ResumeOnEnabled = true;
    timer.ResetTimer();
    timer.GetGameObject().SetActive(false);
    Pass(5);  // hidden: no routine ticks it, but the wall clock goes on
    timer.GetGameObject().SetActive(true);
    // A length of 10 ends after 13 s and 5 have passed, which leaves 8. No frame runs between
    // SetActive and this check, so the resume has to report its value at once.
    EXPECT_EQ(values.back(), 8);
    EXPECT_NEAR(SecondsUntil([&] { return timer.IsTimerUp(); }, 30), 8, 0.05);
}

}  // namespace
