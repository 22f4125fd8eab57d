#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class Random;

// A burst of particles emitted from this object's position that spread out and then fly to an
// attractor (a transform, followed as it moves, or a fixed point). Each arrival is reported once,
// then "all arrived" once, then "stopped": coin and XP flights credit on these, so nothing is
// credited twice or lost. Randomness (spread, speed, start delays) comes from the Random passed
// to Play. Advanced by the engine's particle step; paused while the object is inactive.
class AttractorParticles final : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 start;
        Vector3 control;  // the bend of the flight: a point out in the spread direction
        float delay = 0;
        float duration = 1;
        float elapsed = 0;
        bool arrived = false;
    };

    // Settings.
    float Spread = 1.5f;          // how far out (world units) the flight bends before turning in
    float Speed = 8.0f;           // average world units per second along the way
    float SpeedVariation = 0.3f;  // ± this fraction of Speed, per particle
    float MaxStartDelay = 0.15f;  // each particle waits a random 0..this before it leaves
    float MinFlightTime = 0.3f;
    bool UseUnscaledTime = false;
    float ParticleSize = 0.5f;  // for the renderer: world units
    std::string TexturePath;    // for the renderer
    Color TrailColor = Color::White();

    void SetAttractor(Transform* attractor);
    void SetAttractorPoint(Vector3 world);
    Vector3 AttractorPosition() const;

    // Emits count particles at once. A flight still under way is first finished on the spot
    // (its remaining arrivals and "all arrived" are reported), so no credit is lost.
    void Play(int count, Random& random);
    // Drops the particles without reporting arrivals; raises OnStopped when a flight was running.
    void Stop();
    bool IsPlaying() const { return _playing; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    int ArrivedCount() const { return _arrived; }
    const std::vector<Particle>& Particles() const { return _particles; }

    Event<int>& OnParticleArrived() { return _particleArrived; }  // index of the particle
    Event<>& OnAllArrived() { return _allArrived; }
    Event<>& OnStopped() { return _stopped; }

    // The particle step.
    void Step(double deltaTime, double unscaledDeltaTime);

protected:
    void OnDestroy() override;

private:
    void Arrive(int index);
    void FinishFlight();
    Vector3 _attractorPoint;
    WeakRef<Transform> _attractor;
    std::vector<Particle> _particles;
    int _arrived = 0;
    bool _playing = false;
    Event<int> _particleArrived;
    Event<> _allArrived;
    Event<> _stopped;
};

// The engine's list of flights under way, stepped in the order they started.
class ParticleStepper {
public:
    void Add(AttractorParticles& effect);
    void Remove(const AttractorParticles& effect);
    void Step(double deltaTime, double unscaledDeltaTime);
    bool Animating() const;

private:
    std::vector<WeakRef<AttractorParticles>> _effects;
};
