/*
 * Checks the timing and the payments of the tray that shows queued notifications one after
 * another. Notifications enter through AchievementDataHandler, the tray takes them up as frames
 * run, and two subscriptions record when a text was shown and when the tray opened or closed. The
 * tests then compare those times. A notification holds the tray for 2.4 seconds, and an empty
 * queue closes it 2 seconds later.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "progression/AchievementDataHandler.h"
#include "progression/AchievementDisplayer.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

class AchievementDisplayerTest : public ProgressionEngineTest {
protected:
    void SetUp() override {
        ProgressionEngineTest::SetUp();
        // Adding zero leaves the opening balance of 10000 coins, the figure that the totals below
        // are built on.
        Currency::IncreaseCurrency(ECurrency::coin, 0);
        _handler = &Scenes().CreateObject("handler").AddComponent<AchievementDataHandler>();
        _tray = &Scenes().CreateObject("tray").AddComponent<AchievementDisplayer>();
        Frame();  // the tray starts and follows the handler
        _shownSub = _tray->OnNotificationShown.Subscribe([this](const MyNotification& n) {
            _shown.push_back({Now(), n.NotificationTxt});
        });
        _showingSub = AchievementDisplayer::OnNotificationIsShowing.Subscribe([this](bool on) {
            _showing.push_back({Now(), on});
        });
    }
    void TearDown() override {
        // OnNotificationIsShowing is static and does not belong to this tray, so the subscription
        // is dropped before the closing tray can call back into a fixture that is being taken
        // down.
        _showingSub.Reset();  // the tray closes as the engine goes
        ProgressionEngineTest::TearDown();
    }
    void RunFor(double seconds) {
        // Time moves in whole frames. The small margin in the loop keeps rounding from adding one:
        // six steps of 1/60 may add up to a hair under 0.1 and would otherwise run a seventh.
        const double end = Now() + seconds;
        while (Now() < end - 1e-9) Frame(1.0 / 60.0);
    }

    AchievementDataHandler* _handler = nullptr;
    AchievementDisplayer* _tray = nullptr;
    std::vector<std::pair<double, std::string>> _shown;
    std::vector<std::pair<double, bool>> _showing;
    Event<const MyNotification&>::Subscription _shownSub;
    Event<bool>::Subscription _showingSub;
};

// Events fall on frame boundaries, so a measured gap may be off by a frame at either end, hence
// the tolerance of two.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(AchievementDisplayerTest, QueuedNotificationsFollowEachOtherAndTheTrayClosesAfter) {
    const double start = Now();
    for (const char* text : {"one", "two", "three"})
        _handler->EnqueueAchievementNotification(text, true, 10, 0);
    // Three notifications and the closing wait take 3 x 2.4 + 2 = 9.2 seconds, which 12 seconds
    // cover.
    RunFor(12);
    ASSERT_EQ(_shown.size(), 3u);
    EXPECT_EQ(_shown[0].second, "one");
    EXPECT_EQ(_shown[2].second, "three");
    EXPECT_NEAR(_shown[0].first - start, 0.0, kFrame);
    EXPECT_NEAR(_shown[1].first - _shown[0].first, 2.4, 2 * kFrame);
    EXPECT_NEAR(_shown[2].first - _shown[1].first, 2.4, 2 * kFrame);
    ASSERT_EQ(_showing.size(), 2u);
    EXPECT_TRUE(_showing[0].second);
    EXPECT_FALSE(_showing[1].second);
    EXPECT_NEAR(_showing[1].first - _shown[2].first, 2.4 + 2.0, 2 * kFrame);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 10000);  // achievements were paid at their claim
}

TEST_F(AchievementDisplayerTest, APointsRewardPaysItsXpWhenShown) {
    _handler->EnqueueAchievementNotification("Game Points Reward", false, 0, 12);
    // The payment falls between 0.4 and 0.6 seconds after the notification is queued, and the last
    // check shows that it is made only once.
    RunFor(0.4);
    EXPECT_EQ(Profile::GetPlayerTotalStats(EPlayerStats::xp), 0);
    RunFor(0.2);
    EXPECT_EQ(Profile::GetPlayerTotalStats(EPlayerStats::xp), 12);
    RunFor(5);
    EXPECT_EQ(Profile::GetPlayerTotalStats(EPlayerStats::xp), 12);
}

TEST_F(AchievementDisplayerTest, CoinValuesOfOtherNotificationsArePaidBothWays) {
    _handler->EnqueueAchievementNotification("bonus", false, 300, 0);
    _handler->EnqueueAchievementNotification("fine", false, -100, 0);
    // Long enough for both notifications, the second of which appears at 2.4 seconds: 10000 + 300
    // - 100 = 10200.
    RunFor(6);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 10200);
}

TEST_F(AchievementDisplayerTest, ANotificationDuringTheClosingWaitKeepsTheTrayOpen) {
    _handler->EnqueueAchievementNotification("one", true, 0, 0);
    RunFor(3.4);  // one second into the closing wait
    _handler->EnqueueAchievementNotification("two", true, 0, 0);
    RunFor(0.1);
    ASSERT_EQ(_shown.size(), 2u);
    RunFor(10);
    ASSERT_EQ(_showing.size(), 2u);  // one open, one close
    EXPECT_FALSE(_showing[1].second);
    // The closing wait starts afresh: the tray closes 2.4 + 2 seconds after the second
    // notification, not after the first.
    EXPECT_NEAR(_showing[1].first - _shown[1].first, 4.4, 2 * kFrame);
}

TEST_F(AchievementDisplayerTest, ATrayThatGoesAwayClosesAndShowsTheRestWhenBack) {
    _handler->EnqueueAchievementNotification("one", true, 0, 0);
    _handler->EnqueueAchievementNotification("two", true, 0, 0);
    RunFor(1);
    // "one" has been shown by now and "two" still waits. Switching the tray off closes it at once,
    // with no frame in between, and the queue survives: "two" comes before "three" and "one" is
    // not repeated.
    _tray->GetGameObject().SetActive(false);
    ASSERT_EQ(_showing.size(), 2u);
    EXPECT_FALSE(_showing[1].second);
    _tray->GetGameObject().SetActive(true);
    _handler->EnqueueAchievementNotification("three", true, 0, 0);
    RunFor(10);
    ASSERT_EQ(_shown.size(), 3u);
    EXPECT_EQ(_shown[1].second, "two");
}

TEST_F(AchievementDisplayerTest, ATrayFollowsAHandlerThatCameAfterIt) {
    Scenes().DestroyImmediate(_handler->GetGameObject());
    Frame();
    auto& later = Scenes().CreateObject("later handler").AddComponent<AchievementDataHandler>();
    // The tray looks for a handler as frames run, so it needs this one to find the newcomer before
    // anything is queued.
    Frame();
    later.EnqueueAchievementNotification("late", true, 0, 0);
    RunFor(0.1);
    ASSERT_EQ(_shown.size(), 1u);
    EXPECT_EQ(_shown[0].second, "late");
}

}  // namespace
