/*
 * Ties the shared services of a running game together and backs the free functions of game code.
 * Engines nest: a new one remembers the engine that was current, and its destructor puts that one
 * back.
 */
#include "engine/core/Engine.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace {
Engine* current = nullptr;
}

Engine::Engine(Clock::Source source)
    : _previous(current), _clock(source), _routines(_clock), _worldLayer(_colliders) {
    _scenes.SetScheduler(&_routines);
    _tweens.SetClock(&_clock);
    _input.AddLayer(_worldLayer, Input::WorldPriority);
    // Becomes current only once its parts are wired to each other.
    current = this;
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still use routines and tweens), then the rest.
    _scenes.DestroyAll();
    _routines.StopEverything();
    _tweens.KillAll(false);
    // Done last, so hooks run by DestroyAll can still reach this engine through Current().
    if (current == this) current = _previous;
}

Engine& Engine::Current() {
    if (!current) {
        EngineLog::Error("No engine is running");
        std::abort();
    }
    return *current;
}

Engine* Engine::CurrentOrNull() {
    return current;
}

Clock& Clock::Main() {
    return Engine::Current().GetClock();
}

RoutineId StartRoutine(const Object* owner, Routine routine) {
    // A component goes through its own StartRoutine, which makes the activity checks and uses its
    // own manager's scheduler.
    if (auto* component = dynamic_cast<const Component*>(owner))
        return const_cast<Component*>(component)->StartRoutine(std::move(routine));
    if (auto* object = dynamic_cast<const GameObject*>(owner)) {
        if (!object->ActiveInHierarchy() || object->IsDestroyPending()) {
            EngineLog::Warning("A routine cannot start on the inactive object " + object->Name());
            return 0;
        }
    }
    // Other owners, null among them, start here without an activity check.
    return Engine::Current().Routines().Start(owner, std::move(routine));
}

void StopAllRoutines(const Object& owner) {
    Engine::Current().Routines().StopAll(&owner);
}
void StopRoutine(RoutineId id) {
    Engine::Current().Routines().Stop(id);
}
void LoadScene(const std::string& name) {
    Engine::Current().Scenes().LoadScene(name);
}
void Destroy(GameObject& object) {
    // Uses the object's own manager, which need not be the current engine's.
    object.Manager().Destroy(object);
}
void Destroy(Component& component) {
    component.GetGameObject().Manager().Destroy(component);
}
void DontDestroyOnLoad(GameObject& object) {
    object.Manager().DontDestroyOnLoad(object);
}
