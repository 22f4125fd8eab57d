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
    // Asked hundreds of times a game: the registered instance is answered inline, the search
    // kept out of line.
    static T* GetInstance() {
        if (T* t = _instance.Get(); t && !t->IsDestroyPending()) return t;
        return FindInstance();
    }
    static bool HasInstance() { return GetInstance() != nullptr; }
    static void RegisterInstance(T* instance) { _instance = instance; }
    static void ClearInstance(const T* instance) {
        if (_instance.Is(instance)) _instance.Reset();
    }

private:
    [[gnu::noinline]] static T* FindInstance() {
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return nullptr;
        T* found = engine->Scenes().template FindObjectOfType<T>(true);
        _instance = found;
        return found;
    }
    static inline WeakRef<T> _instance;
};
