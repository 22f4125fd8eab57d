/*
 * Flies a burst of particles along bent paths to an attractor and reports their arrivals through
 * events. Play fixes each particle's bend, duration and delay, then registers the effect with the
 * engine's ParticleStepper, which calls Step once a frame until the flight ends. Step moves the
 * particles and passes each finished one to Arrive; FinishFlight closes the flight, and also
 * completes one cut short by a new Play. Handlers may stop, restart or destroy the effect, so
 * state is set before events are raised and checked again afterwards.
 */
#include "engine/core/AttractorParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "rules/Random.h"

void AttractorParticles::SetAttractor(Transform* attractor) {
    _attractor = attractor;
    // Kept as the target for when the transform is gone: its position at this call, not where it
    // was last seen.
    if (attractor) _attractorPoint = attractor->Position();
}

void AttractorParticles::SetAttractorPoint(Vector3 world) {
    _attractor.Reset();
    _attractorPoint = world;
}

Vector3 AttractorParticles::AttractorPosition() const {
    if (Transform* t = _attractor.Get()) return t->Position();
    return _attractorPoint;
}

void AttractorParticles::Play(int count, Random& random) {
    if (_playing) FinishFlight();
    _particles.clear();
    _arrived = 0;
    count = std::max(count, 0);
    const Vector3 origin = GetTransform().Position();
    const Vector3 target = AttractorPosition();
    // The floors here and on the jitter keep the division below from reaching zero or a negative
    // speed.
    const float speed = std::max(Speed, 0.01f);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.start = p.position = origin;
        const float angle = random.Range(0.0f, 2 * Mathf::Pi);
        const float reach = random.Range(0.3f, 1.0f) * Spread;
        // With Spread 1.5 the bend lies 0.45 to 1.5 units from the origin, in a random direction
        // of the XY plane.
        p.control = origin + Vector3{std::cos(angle) * reach, std::sin(angle) * reach, 0};
        const float jitter = 1 + random.Range(-SpeedVariation, SpeedVariation);
        // The two straight legs stand for the curve's length. Legs of 1 and 7 units at speed 8
        // take 1 s, or 1.25 s with a jitter of 0.8. The duration stays fixed even if the attractor
        // moves later.
        const float distance = Vector3::Distance(origin, p.control) + Vector3::Distance(p.control, target);
        p.duration = std::max(MinFlightTime, distance / (speed * std::max(jitter, 0.1f)));
        p.delay = MaxStartDelay > 0 ? random.Range(0.0f, MaxStartDelay) : 0;
        _particles.push_back(p);
    }
    _playing = true;
    // An empty burst reports "all arrived" and "stopped" at once and never enters the stepper.
    if (count == 0) {
        FinishFlight();
        return;
    }
    Engine::Current().Particles().Add(*this);
}

void AttractorParticles::Stop() {
    if (!_playing) return;
    _playing = false;
    _particles.clear();
    if (Engine* engine = Engine::CurrentOrNull()) engine->Particles().Remove(*this);
    _stopped.Invoke();
}

void AttractorParticles::Arrive(int index) {
    Particle& p = _particles[static_cast<std::size_t>(index)];
    if (p.arrived) return;
    // Marked before the event, so a handler that re-enters cannot have this arrival reported
    // twice. The reference is not used after the event, since a handler may replace the list.
    p.arrived = true;
    p.position = AttractorPosition();
    ++_arrived;
    _particleArrived.Invoke(index);
}

void AttractorParticles::FinishFlight() {
    WeakRef<AttractorParticles> self(this);
    for (int i = 0; i < ParticleCount() && self && _playing; ++i) Arrive(i);
    if (!self || !_playing) return;
    // Cleared before the closing events, so their handlers see the flight as over.
    _playing = false;
    if (Engine* engine = Engine::CurrentOrNull()) engine->Particles().Remove(*this);
    _allArrived.Invoke();
    if (self) _stopped.Invoke();
}

void AttractorParticles::Step(double deltaTime, double unscaledDeltaTime) {
    if (!_playing || !GetGameObject().ActiveInHierarchy()) return;
    const float dt = static_cast<float>(UseUnscaledTime ? unscaledDeltaTime : deltaTime);
    const Vector3 target = AttractorPosition();
    WeakRef<AttractorParticles> self(this);
    for (int i = 0; i < ParticleCount(); ++i) {
        Particle& p = _particles[static_cast<std::size_t>(i)];
        if (p.arrived) continue;
        p.elapsed += dt;
        // Before the delay has passed the value clamps to 0 and the particle stays at its start.
        // With delay 0.1, duration 0.5 and elapsed 0.35, t is 0.5 and u is 0.25, a quarter along
        // the curve's parameter at half time.
        const float t = Mathf::Clamp01((p.elapsed - p.delay) / p.duration);
        // Out along the bend, then in to the attractor (a quadratic curve, eased in).
        const float u = t * t;
        const Vector3 a = Vector3::LerpUnclamped(p.start, p.control, u);
        const Vector3 b = Vector3::LerpUnclamped(p.control, target, u);
        p.position = Vector3::LerpUnclamped(a, b, u);
        if (t >= 1) {
            Arrive(i);
            if (!self || !_playing) return;
        }
    }
    // The particles are already marked as arrived, so this raises only the closing events.
    if (_arrived == ParticleCount()) FinishFlight();
}

void AttractorParticles::OnDestroy() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->Particles().Remove(*this);
}

void ParticleStepper::Add(AttractorParticles& effect) {
    // Removing first keeps an effect from being listed, and stepped, twice; a restarted one moves
    // to the end of the order.
    Remove(effect);
    _effects.emplace_back(&effect);
}

void ParticleStepper::Remove(const AttractorParticles& effect) {
    std::erase_if(_effects,
                  [&](const WeakRef<AttractorParticles>& r) { return r.Is(&effect) || r.Expired(); });
}

void ParticleStepper::Step(double deltaTime, double unscaledDeltaTime) {
    // Stepped from a copy because arrival handlers may add or remove effects; one added meanwhile
    // takes its first step next frame.
    const auto snapshot = _effects;
    for (const auto& ref : snapshot)
        if (AttractorParticles* effect = ref.Get()) effect->Step(deltaTime, unscaledDeltaTime);
    std::erase_if(_effects, [](const WeakRef<AttractorParticles>& r) { return !r || !r->IsPlaying(); });
}

bool ParticleStepper::Animating() const {
    return std::any_of(_effects.begin(), _effects.end(), [](const WeakRef<AttractorParticles>& r) {
        AttractorParticles* e = r.Get();
        // A paused flight on an inactive object stays listed but does not ask for frames.
        return e && e->IsPlaying() && e->GetGameObject().ActiveInHierarchy();
    });
}
