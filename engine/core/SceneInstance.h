#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

// Gives a component class a static GetInstance(): the registered instance while it lives, else the
// one object of its kind found in the loaded scenes (inactive ones too), which then becomes the
// registered one. Derive as `class UIManagerRummy : public Component, public SceneInstance<UIManagerRummy>`
// and call RegisterInstance(this) in Awake (optional).
template <typename T>
class SceneInstance {
public:
    static T* GetInstance() {
        if (T* t = _instance.Get(); t && !t->IsDestroyPending()) return t;
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return nullptr;
        T* found = engine->Scenes().template FindObjectOfType<T>(true);
        _instance = found;
        return found;
    }
    static bool HasInstance() { return GetInstance() != nullptr; }
    static void RegisterInstance(T* instance) { _instance = instance; }
    static void ClearInstance(const T* instance) {
        if (_instance.Is(instance)) _instance.Reset();
    }

private:
    static inline WeakRef<T> _instance;
};
