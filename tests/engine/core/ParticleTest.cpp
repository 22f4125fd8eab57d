/*
 * Flies particles from an effect at (-3, -2) to an attractor and checks the events raised on the
 * way. The fixture subscribes to single arrivals, to the arrival of all and to stopping, and
 * counts them in its members; the tests play, move, restart, stop or destroy the effect while
 * advancing the clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HeadlessApp.h"
#include "engine/core/AttractorParticles.h"
#include "engine/core/GameObject.h"
#include "rules/Random.h"

namespace {

class Flight : public ::testing::Test {
protected:
    HeadlessApp h;
    Random random{7};
    AttractorParticles* effect = nullptr;
    Transform* counter = nullptr;
    std::vector<int> arrivals;
    int allArrived = 0, stopped = 0;
    Event<int>::Subscription a;
    Event<>::Subscription b, c;

    void SetUp() override {
        GameObject& o = h.Make("effect");
        o.GetTransform().SetPosition({-3, -2, 0});
        effect = &o.AddComponent<AttractorParticles>();
        counter = &h.Make("counter").GetTransform();
        counter->SetPosition({4, 5, 0});
        effect->SetAttractor(counter);
        a = effect->OnParticleArrived().Subscribe([this](int i) { arrivals.push_back(i); });
        b = effect->OnAllArrived().Subscribe([this] {
            ++allArrived;
            // Checked inside the handler, so the arrival count must already be complete when the
            // event is raised.
            EXPECT_EQ(effect->ArrivedCount(), effect->ParticleCount());
        });
        c = effect->OnStopped().Subscribe([this] { ++stopped; });
    }
};

TEST_F(Flight, EveryParticleArrivesOnceAtTheMovingAttractor) {
    effect->Play(10, random);
    h.app.Advance(0.3);
    counter->SetPosition({6, 5, 0});  // the counter moves: particles follow it
    h.app.RunFor(5);
    ASSERT_EQ(arrivals.size(), 10u);
    std::vector<int> sorted = arrivals;
    // Particles may arrive in any order; sorted, the indices must be exactly 0 to 9, which rules
    // out both a repeat and a gap.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(allArrived, 1);
    EXPECT_EQ(stopped, 1);
    for (const auto& p : effect->Particles()) EXPECT_EQ(p.position, (Vector3{6, 5, 0}));
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(h.app.Animating());
}

TEST_F(Flight, PlayingAgainMidFlightReportsTheRestOfTheFirstFlight) {
    effect->Play(5, random);
    h.app.Advance(0.1);
    effect->Play(3, random);
    // No frame runs between Play and this check: the second Play itself reports the five still in
    // flight, and the later three bring the total to 8.
    EXPECT_EQ(arrivals.size(), 5u);
    EXPECT_EQ(allArrived, 1);
    h.app.RunFor(5);
    EXPECT_EQ(arrivals.size(), 8u);
    EXPECT_EQ(allArrived, 2);
}

TEST_F(Flight, StopReportsNoArrivalsAndDestroyingMidFlightIsSafe) {
    effect->Play(5, random);
    h.app.Advance(0.1);
    // Stop raises the stopped event but, unlike a restart, reports none of the particles in
    // flight.
    effect->Stop();
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(stopped, 1);
    effect->Play(5, random);
    h.app.Advance(0.1);
    Destroy(effect->GetGameObject());
    h.app.RunFor(5);
    EXPECT_EQ(allArrived, 0);
}

TEST_F(Flight, SameSeedSameFlight) {
    auto positionsAfter = [&](std::uint64_t seed) {
        // Each run gets a fresh generator, since the fixture's own would carry its state from one
        // flight into the next.
        Random r(seed);
        effect->Play(4, r);
        h.app.Advance(0.2);
        std::vector<float> xs;
        for (const auto& p : effect->Particles()) xs.push_back(p.position.x);
        effect->Stop();
        return xs;
    };
    EXPECT_EQ(positionsAfter(42), positionsAfter(42));
    EXPECT_NE(positionsAfter(42), positionsAfter(43));
}

}  // namespace
