/*
 * Pays out a coin or XP amount in step with a particle effect. SetParticleCallbackData starts a
 * flight by resetting the counters, then each arrival credits one share, may play a sound and
 * animates the collector's counter. When all have arrived, or on destruction,
 * ValidateAllIncrementValue pays the remainder and marks the flight settled. The running counters
 * and the settled flag are what keep the credited sum equal to the total.
 */
#include "lobby/ParticleCallback.h"

#include <cstdlib>
#include <limits>

#include "engine/core/AttractorParticles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "lobby/RewardCollectingScript.h"
#include "progression/Currency.h"
#include "progression/UserDataManager.h"
#include "ui/MainAudioManager.h"

// Returns how many arrivals make one sound. With 20 particles it is 20 / 5 = 4; with 6 particles
// and a total above 4 it is 2. For small totals integer division applies: 5 particles for 3 gives
// 1, while 3 particles for 4 gives 0, which means silence.
int ParticleCallback::SoundIntervalFor(int total, int count) {
    if (count >= 10) return count / 5;
    if (total > 4) return count < 5 ? 1 : 2;
    if (total >= 1) return count / total;
    return 0;
}

void ParticleCallback::Start() {
    Subscribe();
}

void ParticleCallback::Subscribe() {
    // Both Start and SetParticleCallbackData come through here; without this check the handlers
    // would be connected again on each new flight.
    if (_arrivedSub.Active()) return;
    auto* effect = GetComponent<AttractorParticles>();
    if (!effect) return;
    _arrivedSub = effect->OnParticleArrived().Subscribe([this](int) {
        CallbackForParticle();
        PlaySoundsOnParticleCollection();
        PlayAttractorAnimation(true);
    });
    _allArrivedSub = effect->OnAllArrived().Subscribe([this] {
        ValidateAllIncrementValue();
        PlayAttractorAnimation(false);
    });
    _stoppedSub = effect->OnStopped().Subscribe([this] {
        if (Collector) Collector->ReturnEffect(GetGameObject());
    });
}

void ParticleCallback::SetParticleCallbackData(bool isCurrency, int totalToIncrease, int burstToIncrease,
                                               int totalParticlesToShow, bool changePlayerDetails) {
    // Subscribed here too: the collector sets a flight up before the effect's first Start.
    Subscribe();
    _isCurrency = isCurrency;
    // The amount is kept as a magnitude and its sign separately. The smallest int has no positive
    // counterpart, so it is capped at the largest int instead of overflowing in abs.
    _totalToIncrease = totalToIncrease == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                          : std::abs(totalToIncrease);
    _valueAddMultiplier = totalToIncrease < 0 ? -1 : 1;
    _rateOfIncrease = burstToIncrease;
    _changePlayerDetails = changePlayerDetails;
    _totalIncreased = 0;
    _totalUpdated = 0;
    _totalSounded = 0;
    _validated = false;
    _intervalToPlayCollectedSound = SoundIntervalFor(_totalToIncrease, totalParticlesToShow);
    EngineLog::Info("Total particles to show: " + std::to_string(totalParticlesToShow));
}

void ParticleCallback::Credit(int amount) {
    if (!_changePlayerDetails || amount == 0) return;
    if (_isCurrency)
        Currency::IncreaseCurrency(ECurrency::coin, amount * _valueAddMultiplier);
    else
        UserDataManager::IncrementXp(amount);
}

void ParticleCallback::CallbackForParticle() {
    if (_validated) return;  // the flight is settled; late reports credit nothing
    _totalIncreased += _rateOfIncrease;
    // A share that would overshoot is held back whole. For a total of 10 at 4 per particle, the
    // first two arrivals credit 8, the third reaches 12 and credits nothing, and the final
    // settlement pays the remaining 2.
    if (_totalIncreased > _totalToIncrease) return;
    _totalUpdated = static_cast<int>(_totalIncreased);
    Credit(_rateOfIncrease);
}

void ParticleCallback::ValidateAllIncrementValue() {
    if (_validated) return;
    // Set before crediting, so anything that reaches this method again during the payment finds
    // the flight already settled.
    _validated = true;
    const int rest = _totalToIncrease - _totalUpdated;
    if (rest > 0) {
        _totalUpdated = _totalToIncrease;
        Credit(rest);
    }
}

void ParticleCallback::PlaySoundsOnParticleCollection() {
    ++_totalSounded;
    // The zero test must come first, as it also keeps the remainder from dividing by zero. An
    // interval of 4 sounds on arrivals 4, 8, 12 and so on.
    if (_intervalToPlayCollectedSound <= 0 || _totalSounded % _intervalToPlayCollectedSound != 0) return;
    if (auto* audio = MainAudioManager::GetInstance()) audio->PlayCoinCollectedSound();
}

void ParticleCallback::PlayAttractorAnimation(bool show) {
    if (!Collector) return;
    if (show) Collector->PunchCounter(_isCurrency);
    Collector->PlayGlitter(_isCurrency, show);
}

void ParticleCallback::OnDestroy() {
    // An effect torn down mid-flight (the scene closed) still pays what it carried.
    ValidateAllIncrementValue();
}
