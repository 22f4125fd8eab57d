/*
 * Passes a component's enabling and its routines on to the manager of its object, after checking
 * its own state.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

const std::string& Component::Name() const {
    return _gameObject->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    // Set before the manager is told, so what runs in response already sees the new state.
    _enabled = enabled;
    if (enabled)
        _gameObject->Manager().EnableComponent(*this);
    else
        _gameObject->Manager().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsDestroyPending() && _gameObject->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    RoutineScheduler* scheduler = _gameObject->Manager().Scheduler();
    if (!scheduler) return 0;
    // Tests the object and not _enabled: a disabled component on an active object can start
    // routines.
    if (!_gameObject->ActiveInHierarchy() || IsDestroyPending()) {
        EngineLog::Warning("A routine cannot start on the inactive object " + Name());
        return 0;
    }
    // Passing this as the owner is what lets StopAllRoutines find them again.
    return scheduler->Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (RoutineScheduler* scheduler = _gameObject->Manager().Scheduler()) scheduler->Stop(id);
}

void Component::StopAllRoutines() {
    if (RoutineScheduler* scheduler = _gameObject->Manager().Scheduler()) scheduler->StopAll(this);
}
