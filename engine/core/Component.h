#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GameObject;
class Transform;
struct ComponentTypeRecord;

// Where a drawn thing sits among others: higher layer, then higher order, is in front.
struct SortingKey {
    int layer = 0;
    int order = 0;
    constexpr bool operator==(const SortingKey&) const = default;
};

// What a pointer callback on a component receives.
struct PointerEventData {
    int pointerId = 0;
    Vector2 screenPosition;  // pixels, origin at the lower-left corner
    Vector3 worldPosition;   // through the main camera, z = 0
};

// A piece of behaviour on a GameObject. Hooks run in the order Awake, OnEnable, Start (just
// before the first Update), Update, LateUpdate every frame, OnDisable, OnDestroy. A component is
// created by GameObject::AddComponent and owned by its object.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    // Inline: the game asks it thousands of times a game.
    Transform& GetTransform() const { return *_objectTransform; }
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy (and not yet destroyed).
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Routines owned by this component: stopped when it is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Renderers answer where they draw; hit tests order touch areas by it.
    virtual std::optional<SortingKey> GetSortingKey() const { return std::nullopt; }

    // Pointer callbacks, sent to every component of the object whose touch area was hit:
    // Down on press, Drag while held (each move), Up on release, Click on release over the same area.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    // The base versions mark the component as having no such hook, so the frame stops calling it;
    // once a type is seen to have none of the three, its components never join the frame's steps
    // (an override must not call these).
    virtual void Start() { _hasStart = false; }
    virtual void Update() { _hasUpdate = false; }
    virtual void LateUpdate() { _hasLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneManager;
    GameObject* _gameObject = nullptr;
    Transform* _objectTransform = nullptr;  // its object's, set with _gameObject
    ComponentTypeRecord* _typeRecord = nullptr;  // its manager's record of its type, once attached
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _destroyCalled = false;  // OnDestroy ran (it runs once)
    bool _hasStart = true;       // until the base Start runs
    bool _hasUpdate = true;      // until the base Update runs once
    bool _hasLateUpdate = true;  // likewise for LateUpdate
    bool _inUpdateList = false;  // on the manager's frame-step lists
    bool _inLateUpdateList = false;
};
