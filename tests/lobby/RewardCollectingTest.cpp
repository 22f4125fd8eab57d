/*
 * Checks that coins and XP flying to a counter are credited once and in full, whatever the amount,
 * the burst size or the number of flights in the air. The fixture builds a collector, sets the
 * balance to 500 and records each later coin update, so tests can compare single credits as well
 * as the final sum. A flight starts from a Move call or from the collect panel, and frames are
 * then run until it has landed. The plans for particles and clinks are checked as plain
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AttractorParticles.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "lobby/ParticleCallback.h"
#include "lobby/RewardCollectingScript.h"
#include "tests/lobby/RewardFixture.h"

namespace {

class RewardFlightTest : public RewardSceneTest {
protected:
    RewardFlightTest() {
        collector = &RewardCollectingScript::Build(*canvas);
        Frame();
        Currency::SetCurrencyValue(ECurrency::coin, 500);
        // Subscribed after the balance is set to 500, so the starting amount is not recorded as a
        // credit.
        coinSub = Currency::OnCurrencyUpdated.Subscribe([this](const std::string& id, int value) {
            if (id == "coin") balances.push_back(value);
        });
    }
    int Coins() { return Currency::GetCurrencyValue(ECurrency::coin); }
    int Xp() { return Profile::GetPlayerStats(EPlayerStats::xp); }
    // Each credit of a flight, as the change of the balance it made.
    std::vector<int> CoinSteps() const {
        std::vector<int> steps;
        // Has to equal the balance the test starts from. Recorded balances of 400, 300 and 250
        // become the steps -100, -100 and -50.
        int before = 500;
        for (int b : balances) {
            steps.push_back(b - before);
            before = b;
        }
        return steps;
    }
    // Effects that exist but are not playing are left out, so the size of the result is the number
    // of flights in the air.
    std::vector<AttractorParticles*> Flying() {
        std::vector<AttractorParticles*> out;
        for (auto* p : FindObjectsOfType<AttractorParticles>())
            if (p->IsPlaying()) out.push_back(p);
        return out;
    }
    // Gives the button's centre in screen coordinates, which is what raw pointer events need.
    Vector2 CollectButton() {
        return collector->_buttonToCollect->GetComponent<RectTransform>()->ScreenBounds().Center();
    }

    RewardCollectingScript* collector = nullptr;
    std::vector<int> balances;
    // Kept as a member so that balances are recorded for the whole test and not just during the
    // constructor.
    Event<const std::string&, int>::Subscription coinSub;
};

TEST_F(RewardFlightTest, AFlightCreditsItsWholeAmountExactlyOnce) {
    struct Case {
        int value, burst;
        int particles;             // shown
        std::vector<int> credits;  // as they land, then the rest with the last one
    };
    // The particle count is held between 5 and 10, so what lands and what is owed can differ. For
    // 5000 in bursts of 100, ten particles bring 1000 and one further credit brings the remaining
    // 4000. For -250 five particles fly, but the credits stop after -100, -100 and -50, when the
    // amount is used up.
    const Case cases[] = {
        {10000, 1000, 10, std::vector<int>(10, 1000)},
        {5000, 100, 10,
         [] {
             std::vector<int> v(10, 100);
             v.push_back(4000);
             return v;
         }()},
        {30, 100, 5, {1, 1, 1, 1, 1, 25}},  // under one particle's worth: five of 1, the rest with the last
        {-250, 100, 5, {-100, -100, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Currency::SetCurrencyValue(ECurrency::coin, 500);
        // Cleared after the balance is reset, so that the reset's own update is not taken for a
        // credit of this case.
        balances.clear();
        collector->_burstAmount = c.burst;
        // The last argument decides whether the flight changes the balance; the settlement test
        // below passes false.
        collector->MoveCoinToDestination(c.value, {0, -300, 0}, nullptr, true);
        const auto flying = Flying();
        ASSERT_EQ(flying.size(), 1u);
        EXPECT_EQ(flying[0]->ParticleCount(), c.particles);
        app->RunFor(3);
        EXPECT_EQ(CoinSteps(), c.credits);
        EXPECT_EQ(Coins(), 500 + c.value);
        EXPECT_TRUE(Flying().empty());
    }
}

// Five particles worth 1 each would bring 5 XP. The total must stop at the 3 that were asked for,
// and the coins must not move.
TEST_F(RewardFlightTest, ThreeXpOverFiveParticlesCreditsThree) {
    collector->MoveXpToDestination(3, {0, -300, 0}, nullptr, true);
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying()[0]->ParticleCount(), 5);
    app->RunFor(3);
    EXPECT_EQ(Xp(), 3);
    EXPECT_EQ(Coins(), 500);
}

TEST_F(RewardFlightTest, GiftOfTenThousandThroughTheCollectPanelIsPaidOnce) {
    collector->_burstAmount = 1000;
    int collected = 0;
    // A speed other than 1 is set first, to show that opening the panel puts the clock back to
    // normal.
    Engine::Current().GetClock().SetTimeScale(3);
    collector->ShowPanelToCollectCoin(
        "", 10000, [&] { ++collected; }, false);
    EXPECT_FLOAT_EQ(Engine::Current().GetClock().TimeScale(), 1);
    EXPECT_TRUE(collector->_panelToShowCollect->ActiveInHierarchy());
    EXPECT_EQ(collector->_imageToShow->PicturePath(), "coin_multiple");  // the default picture
    EXPECT_EQ(collector->_valueToShow->GetText(), "10000");
    ASSERT_TRUE(collector->_buttonToCollect->GetGameObject().ActiveInHierarchy());

    // Taken while the button is still visible, since the press hides it.
    const Vector2 button = CollectButton();
    // Press and release go into separate frames, so that the button sees a press in one frame and
    // the release in a later one.
    backend_->PushPointer({PointerPhase::Down, 0, button});
    Frame();
    backend_->PushPointer({PointerPhase::Up, 0, button});
    Frame();
    EXPECT_FALSE(collector->_buttonToCollect->GetGameObject().ActiveSelf());
    EXPECT_TRUE(collector->IsOverlayShown());
    EXPECT_TRUE(collector->CoinPanelHolder->ActiveSelf());
    collector->OnCollectClicked();  // a second collect of the same gift pays nothing
    // Four seconds cover the flight as well as the 2.5 s after which the small coin counter hides
    // itself.
    app->RunFor(4);
    EXPECT_EQ(Coins(), 10500);
    EXPECT_EQ(CoinSteps(), std::vector<int>(10, 1000));
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(collector->_panelToShowCollect->ActiveSelf());
    EXPECT_FALSE(collector->IsOverlayShown());
    EXPECT_FALSE(collector->CoinPanelHolder->ActiveSelf());  // hid itself 2.5 s after the last show
    EXPECT_GT(sound->Count("coin_reward"), 0);
}

TEST_F(RewardFlightTest, AutoCollectPaysAtOnceWithoutAButton) {
    int collected = 0;
    collector->ShowPanelToCollectCoin(
        "coin", 700, [&] { ++collected; }, true);
    EXPECT_FALSE(collector->_buttonToCollect->GetGameObject().ActiveSelf());
    // Auto-collect has already taken the gift, so this call must add nothing: 500 + 700 = 1200,
    // with the callback run once.
    collector->OnCollectClicked();
    app->RunFor(3);
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(collected, 1);
}

TEST_F(RewardFlightTest, SettlementFlightsMoveCoinsWithoutCrediting) {
    bool animating = false;
    auto sub = Currency::OnAnimateStatusChange.Subscribe([&](bool on) { animating = on; });
    // The false at the end makes this a flight for show. It still raises the blocker and takes an
    // effect from the pool, and both must be given back although nothing is paid.
    collector->MoveCoinToDestination(800, {0, -300, 0}, nullptr, false);
    EXPECT_FALSE(animating);  // counters stay still: the table changes the balance itself
    EXPECT_TRUE(collector->IsOverlayShown());
    EXPECT_EQ(collector->EffectsInUse(), 1);
    app->RunFor(3);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(collector->IsOverlayShown());
    EXPECT_EQ(collector->EffectsInUse(), 0);
    EXPECT_EQ(collector->EffectsInPool(), RewardCollectingScript::PoolSize);
}

TEST_F(RewardFlightTest, BlockerStaysUpWhileAnythingFliesAndOverlappingFlightsKeepTheirEffects) {
    // A long coin flight from the far corner and a short XP flight beside the XP counter: the XP
    // one lands first and must not take the coin effect with it.
    const Vector3 xpCounter = collector->_xpAttractPosition->Position();
    // Both flights are started before any frame runs, so two effects are in use. The loop further
    // down steps one frame at a time and stops as soon as one of them is returned, which is the
    // moment to check that the coins are still flying.
    collector->MoveCoinToDestination(900, {940, -520, 0}, nullptr, true);
    collector->MoveXpToDestination(20, xpCounter + Vector3{-20, -20, 0}, nullptr, true);
    EXPECT_EQ(collector->EffectsInUse(), 2);
    collector->ShowOverlayPanel(false, false);  // asked to hide while flying: ignored
    EXPECT_TRUE(collector->IsOverlayShown());
    while (collector->EffectsInUse() == 2) Frame();
    EXPECT_EQ(Xp(), 20);
    EXPECT_EQ(collector->EffectsInUse(), 1);
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_TRUE(collector->IsOverlayShown());
    app->RunFor(3);
    EXPECT_EQ(Coins(), 1400);
    EXPECT_FALSE(collector->IsOverlayShown());
}

TEST_F(RewardFlightTest, SafetyTimeOutPutsStuckEffectsAwayAndStillPays) {
    // Game time stopped: the particles hang in the air.
    Engine::Current().GetClock().SetTimeScale(0);
    collector->MoveCoinToDestination(600, {0, -300, 0}, nullptr, true);
    EXPECT_TRUE(Engine::Current().Routines().IsTimeoutRunning(
        RewardCollectingScript::KEY_TIMEOUT_RECHECK_COLLECT_REWARS));
    // The time-out keeps running although game time stands still. The two checks, at 2.7 s and 2.9
    // s, enclose the moment it fires: before it nothing is paid, after it the whole 600 is
    // credited and the effect is back in the pool.
    Advance(2.7);
    EXPECT_EQ(collector->EffectsInUse(), 1);
    EXPECT_EQ(Coins(), 500);
    Advance(0.2);
    EXPECT_EQ(collector->EffectsInUse(), 0);
    EXPECT_FALSE(collector->IsOverlayShown());
    EXPECT_EQ(Coins(), 1100);
    EXPECT_EQ(collector->EffectsInPool(), RewardCollectingScript::PoolSize);
}

TEST_F(RewardFlightTest, PoolGrowsWhenMoreFlightsThanEffectsRunAtOnce) {
    // Five effects are ready at the start. The sixth flight needs one more, and that one stays in
    // the pool afterwards, which is why 6 are expected at the end. The balance becomes 500 + 6 x
    // 10 = 560.
    EXPECT_EQ(collector->EffectsInPool(), 5);
    for (int i = 0; i < 6; ++i) collector->MoveCoinToDestination(10, {0, -300, 0}, nullptr, true);
    EXPECT_EQ(collector->EffectsInUse(), 6);
    EXPECT_EQ(collector->EffectsInPool(), 0);
    app->RunFor(3);
    EXPECT_EQ(collector->EffectsInPool(), 6);
    EXPECT_EQ(Coins(), 560);
}

TEST_F(RewardFlightTest, CoinThenXpShowsBothAmountsAndPaysBoth) {
    collector->PlayCoinAndXpAnimation(250, 30);
    EXPECT_EQ(collector->_valueToShow->GetText(), "250 coins");
    EXPECT_EQ(collector->_imageToShow->PicturePath(), "coin_multiple");
    EXPECT_FALSE(collector->_buttonToCollect->GetGameObject().ActiveSelf());
    // The panel shows the coins first and has moved on to the XP by 2.1 s. It needs no click, as
    // the collect button stays hidden throughout.
    Advance(2.1);
    EXPECT_EQ(collector->_valueToShow->GetText(), "30 xp");
    EXPECT_EQ(collector->_imageToShow->PicturePath(), "xp");
    Advance(3);
    EXPECT_FALSE(collector->_panelToShowCollect->ActiveSelf());
    EXPECT_EQ(Coins(), 750);
    EXPECT_EQ(Xp(), 30);
}

TEST_F(RewardFlightTest, FlightsWithoutATemplateDoNothing) {
    // With no template there is nothing to make an effect from. The flight is then dropped
    // entirely: no blocker is raised and the amount is not credited.
    collector->ParticleEffectTemplate = nullptr;
    collector->MoveCoinToDestination(600, {0, -300, 0}, nullptr, true);
    app->RunFor(3);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(collector->IsOverlayShown());
}

// Uses the base fixture because RewardFlightTest already builds a collector with its own small
// counters. Given a scene's coin counter, Build aims the coins at it and makes no coin panel,
// while the XP panel is still made.
TEST_F(RewardSceneTest, ScenesWithTheirOwnCountersGetNoSmallOnes) {
    RectTransform& menuCoins = Style::MakeRect(canvas->GetTransform(), "MenuCoins");
    menuCoins.Place({0, 1}, {200, -60}, {200, 80});
    RewardCollectingScript& collector = RewardCollectingScript::Build(*canvas, &menuCoins.GetTransform());
    Frame();
    EXPECT_EQ(collector.CoinPanelHolder, nullptr);
    EXPECT_NE(collector.XpPanelHolder, nullptr);
    EXPECT_EQ(collector._coinAttractPosition, &menuCoins.GetTransform());
    // This fixture sets no starting balance, so the check is made against whatever is there.
    const int before = Currency::GetCurrencyValue(ECurrency::coin);
    collector.MoveCoinToDestination(300, {0, -300, 0}, nullptr, true);
    auto* particles = FindObjectOfType<AttractorParticles>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->AttractorPosition(), menuCoins.GetTransform().Position());
    app->RunFor(3);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), before + 300);
    // The scene's own counter has to stay visible after the flight, unlike the small coin panel,
    // which hides itself.
    EXPECT_TRUE(menuCoins.GetGameObject().ActiveSelf());
}

TEST(RewardPlan, ParticlesAndTheirWorth) {
    struct Case {
        int value, burst, perParticle, count;
    };
    // The limits passed are 5 and 10 particles. A particle carries a full burst only when the
    // amount is larger than the burst, sign aside: 700 gives 7 particles of 100, but 100 gives 5
    // particles of 1. 5000 / 100 = 50 is cut to 10, and 250 / 100 = 2 is raised to 5. Even an
    // amount of 0 plans five particles.
    for (Case c :
         {Case{10000, 1000, 1000, 10}, Case{5000, 100, 100, 10}, Case{3, 100, 1, 5}, Case{700, 100, 100, 7},
          Case{-250, 100, 100, 5}, Case{100, 100, 1, 5}, Case{0, 100, 1, 5}}) {
        const auto plan = RewardCollectingScript::PlanParticles(c.value, c.burst, 5, 10);
        EXPECT_EQ(plan.perParticle, c.perParticle) << c.value;
        EXPECT_EQ(plan.count, c.count) << c.value;
    }
}

TEST(RewardPlan, ClinkIntervals) {
    struct Case {
        int total, particles, interval;
    };
    // When there is less to pay than there are particles, the clinks are spread out: for 5
    // particles the intervals are 5 / 3 = 1, 5 / 2 = 2 and 5 / 1 = 5 in whole numbers. A total of
    // 0 gives 0 and must not be divided by.
    for (Case c : {Case{10000, 10, 2}, Case{5000, 20, 4}, Case{50, 4, 1}, Case{50, 5, 2}, Case{3, 5, 1},
                   Case{2, 5, 2}, Case{1, 5, 5}, Case{0, 5, 0}}) {
        EXPECT_EQ(ParticleCallback::SoundIntervalFor(c.total, c.particles), c.interval)
            << c.total << "/" << c.particles;
    }
}

}  // namespace
