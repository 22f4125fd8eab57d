#pragma once

#include <string>

#include "engine/core/AttractorParticles.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Physics2D.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Tween.h"

// Everything one running game shares: clock, objects and scenes, routines, tweens, particles,
// input and hit tests, screen. One engine is current at a time (the newest alive); static helpers
// (GetInstance, Tween::Move, Physics2D, Screen, the free functions below) go through it.
class Engine {
public:
    explicit Engine(Clock::Source source = Clock::Source::Manual);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // aborts with a log line when there is none
    static Engine* CurrentOrNull();

    Clock& GetClock() { return _clock; }
    SceneManager& Scenes() { return _scenes; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }
    ParticleStepper& Particles() { return _particles; }
    Input& GetInput() { return _input; }
    ColliderWorld& Colliders() { return _colliders; }
    ScreenInfo& GetScreen() { return _screen; }

    // A component that animates in its own Update asks for the next frame to come at once
    // (the idle loop otherwise sleeps until the next wake-up or input).
    void RequestFrame() { _frameRequested = true; }
    bool FrameRequested() const { return _frameRequested; }
    void ClearFrameRequest() { _frameRequested = false; }

private:
    Engine* _previous;
    Clock _clock;
    SceneManager _scenes;
    RoutineScheduler _routines;
    TweenManager _tweens;
    ParticleStepper _particles;
    Input _input;
    ColliderWorld _colliders;
    WorldInputLayer _worldLayer;
    ScreenInfo _screen;
    bool _frameRequested = false;
};

// ---- short forms for game code, on the current engine ----
RoutineId StartRoutine(const Object* owner, Routine routine);
inline RoutineId StartRoutine(const Object& owner, Routine routine) {
    return StartRoutine(&owner, std::move(routine));
}
void StopAllRoutines(const Object& owner);
void StopRoutine(RoutineId id);
void LoadScene(const std::string& name);
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().Scenes().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().Scenes().FindObjectsOfType<T>(includeInactive);
}
