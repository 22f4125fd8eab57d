#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class AttractorParticles;
class RewardCollectingScript;

// Sits on a coin or XP particle effect and credits the amount as the particles land: each arrival
// adds one particle's worth while the total allows, and the last arrival adds what is left, so the
// whole amount is credited exactly once however many particles fly.
class ParticleCallback final : public Component {
public:
    // The collector that owns the effect: counters to punch, glitter to play, the pool to return to.
    RewardCollectingScript* Collector = nullptr;

    void SetParticleCallbackData(bool isCurrency, int totalToIncrease, int burstToIncrease,
                                 int totalParticlesToShow, bool changePlayerDetails);
    void CallbackForParticle();
    void ValidateAllIncrementValue();
    void PlaySoundsOnParticleCollection();
    void PlayAttractorAnimation(bool show);
    // Credits whatever has not been credited yet (a flight cut short by the safety time-out).
    void FinishNow() { ValidateAllIncrementValue(); }

    bool IsCurrency() const { return _isCurrency; }
    int TotalToIncrease() const { return _totalToIncrease; }
    int TotalUpdated() const { return _totalUpdated; }
    int RateOfIncrease() const { return _rateOfIncrease; }
    int SoundInterval() const { return _intervalToPlayCollectedSound; }
    bool Settled() const { return _validated; }

    // How often a landing clinks: every n-th arrival (0: never).
    static int SoundIntervalFor(int totalToIncrease, int totalParticles);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Credit(int amount);
    void Subscribe();

    int _rateOfIncrease = 4;
    bool _isCurrency = true;
    int _totalToIncrease = 0;
    long long _totalIncreased = 0;  // may run past the total (five particles of 1 for 3 XP)
    int _totalUpdated = 0;
    int _totalSounded = 0;
    int _valueAddMultiplier = 1;
    bool _changePlayerDetails = false;
    int _intervalToPlayCollectedSound = 0;
    bool _validated = true;  // nothing owed before the first flight
    Event<int>::Subscription _arrivedSub;
    Event<>::Subscription _allArrivedSub;
    Event<>::Subscription _stoppedSub;
};
