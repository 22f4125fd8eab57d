#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class RoutineScheduler;

// A SceneManager's knowledge of one dynamic component type, kept in its components.
struct ComponentTypeRecord {
    const std::type_info* type = nullptr;
    std::uint8_t base = 0;  // SceneManager::BaseHook bits: frame hooks seen left to the base
    // The per-type lists (FindObjectsOfType) a component of this type belongs to, with the offset
    // from the Component to the T: a scene load attaches thousands of components of a few dozen
    // types, and every list asked each of them.
    struct Membership {
        void* list;  // SceneManager::TypeList
        std::ptrdiff_t offset;
    };
    std::vector<Membership> lists;
    std::uint64_t listsAsOf = ~std::uint64_t{0};  // the manager's count of lists made then
};

// Owns every GameObject of the engine and the registered scenes. A scene is a name and a builder
// that makes its objects. LoadScene asked during a frame takes effect at the frame's end: every
// object goes except those kept with DontDestroyOnLoad, the builder runs and OnSceneLoaded is
// raised. Destroy is deferred to the frame's end as well.
class SceneManager {
public:
    using Builder = std::function<void(SceneManager&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void SetScheduler(RoutineScheduler* scheduler) { _scheduler = scheduler; }
    RoutineScheduler* Scheduler() const { return _scheduler; }

    // ---- scenes ----
    void Register(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;
    // During a frame: at its end (the last request wins). Outside a frame: at once. An unknown
    // name logs an error and changes nothing.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return _activeScene; }
    const std::string& PendingSceneName() const { return _pendingScene; }
    Event<const std::string&>& OnSceneLoaded() { return _sceneLoaded; }

    // ---- objects ----
    // The name is copied once, into the object (a scene's build names hundreds).
    GameObject& CreateObject(std::string_view name = "GameObject", Transform* parent = nullptr);
    // Keeps the object's root (and everything below it) through scene changes.
    void DontDestroyOnLoad(GameObject& object);
    bool IsPersistent(const GameObject& object) const;
    // At the end of the frame; outside a frame (set-up code, tests) at once. Children go
    // with their parent. Destroying a Transform destroys its object.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DestroyAll();

    // Every live object, in creation order.
    std::vector<GameObject*> Objects() const;
    std::size_t ObjectCount() const { return _objects.size(); }
    GameObject* Find(const std::string& name) const;  // active objects only
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- frame steps (the Application calls these) ----
    void BeginFrame() { _inFrame = true; }
    void RunUpdate();      // Start where due, then Update, for components alive at the step's start
    void RunLateUpdate();  // LateUpdate likewise
    void EndFrame();       // pending destroys, then the pending scene change
    bool InFrame() const { return _inFrame; }

    // Internal: activation and component lifecycle (used by GameObject and Component).
    void ActivationChanged(GameObject& object, bool wasActiveInHierarchy);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void ComponentAdded(Component& component);
    // Bumped on every SetActive and re-parenting: what was worked out from the hierarchy (the
    // layout pass's walks) may be stale.
    void HierarchyChanged() { ++_hierarchyVersion; }
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    // A component was attached to its object (before its Awake): the per-type lists take it in
    // (the frame steps take it once it is enabled).
    void ComponentAttached(Component& component, ComponentTypeMemo& memo);

private:
    void ApplySceneChange(const std::string& name);
    // An object met on a walk, with its id: a deleted one's memory may hold a new object.
    struct Walked {
        GameObject* object;
        std::uint64_t id;
    };
    // The subtree that a switch of `object` can change: it and its branches active themselves,
    // parents before their children in sibling order.
    void CollectWalk(GameObject& object, std::vector<Walked>& out);
    // After a deletion since `deletions`, takes the dead out of `walk` and answers true.
    bool DropDeleted(std::vector<Walked>& walk, std::uint64_t& deletions) const;
    bool Alive(const Walked& walked) const;
    bool Alive(const Walked& walked, const Component& component, std::uint64_t componentId) const;
    void Teardown(GameObject& object);  // OnDisable/OnDestroy over a subtree, then delete
    // A scene change's teardown: each root's hooks in turn, then every dead object at once.
    void TeardownRoots(const std::vector<Walked>& roots);
    // Marks the subtree as dying (objects and components) while collecting it, parents before
    // their children in sibling order; `stack` is room for the walk.
    // With hookIds, each object's id also goes there and its teardown hooks are noted as running.
    static void MarkDying(GameObject& object, std::vector<GameObject*>& out, std::vector<GameObject*>& stack,
                          std::vector<std::uint64_t>* hookIds = nullptr);
    static void CollectIds(const GameObject& object, std::vector<std::uint64_t>& out);
    struct TeardownBuffers {
        std::vector<GameObject*> subtree, stack;
        std::vector<std::uint64_t> ids;
        std::vector<std::unique_ptr<GameObject>> graveyard;
    };
    TeardownBuffers TakeTeardownBuffers();
    // Marks the subtree dying (into `work.subtree`) and runs its OnDisable, then its OnDestroy
    // (and stops routines). Their ids, as marked, go to `work.ids`.
    void RunTeardownHooks(GameObject& root, TeardownBuffers& work);
    // What a teardown's hooks may change in the trees it takes: objects made, moved or deleted.
    struct TreeMarks {
        std::uint64_t newest, hierarchy, deletions;
        bool operator==(const TreeMarks&) const = default;
    };
    TreeMarks MarksNow() const { return {Object::LastInstanceId(), _hierarchyVersion, _deletions}; }
    // The ids of the subtree as it is now (unless `idsKnown`: `ids` holds them already), and the
    // root out of its parent.
    void CollectDead(GameObject& root, std::vector<std::uint64_t>& ids, bool idsKnown);
    // Takes the objects of `work.ids` out of every list, deletes them and gives the buffers back.
    // `idsUnique`: no id is there twice.
    void DeleteDead(TeardownBuffers& work, bool idsUnique);
    // When the (unique) `ids` are every object from the lowest of them on, moves those objects to
    // `graveyard`, cuts the lists' entries of them and answers true; otherwise changes nothing.
    bool TakeDeadTail(const std::vector<std::uint64_t>& ids, std::vector<std::unique_ptr<GameObject>>& graveyard);
    void TeardownComponent(Component& component);
    void FlushDestroys();
    void StopRoutinesOf(const Object& owner);

    // Where a component stands in the frame's order: its object's id, then its own (objects are
    // made and components attached in id order, so this is creation order).
    struct StepKey {
        std::uint64_t object;
        std::uint64_t component;
    };
    static bool KeyLess(const StepKey& a, const StepKey& b) {
        return a.object != b.object ? a.object < b.object : a.component < b.component;
    }
    static bool SameKey(const StepKey& a, const StepKey& b) { return a.object == b.object && a.component == b.component; }
    // The frame steps' lists: every component that still needs Start or has an Update (for
    // RunUpdate) or has a LateUpdate (for RunLateUpdate), in step order. Enabling puts one on;
    // disabling leaves it there and the next walk, which skips the disabled, takes it off (a
    // build disables hundreds just put on as it hides its panels). A component whose base hook
    // ran leaves the list too, and one deleted leaves it at once.
    struct StepEntry {
        StepKey key;
        Component* component;  // null: taken off (the entry keeps its key, so the order holds)
    };
    // Taking one off leaves a hole that keeps its key, and the holes are swept out together once
    // they outnumber the rest: the first frame after a scene load takes off hundreds that only
    // wanted their Start, and closing each gap at once moved the list's tail every time.
    struct StepList {
        std::vector<StepEntry> entries;
        std::size_t holes = 0;
        bool Component::*listed;  // the component's mark of being on this list
        std::uint64_t moves = 0;  // bumped whenever entries change places (not for a hole or an append)
    };
    static bool EntryBelow(const StepEntry& e, const StepKey& k) { return KeyLess(e.key, k); }
    enum class StepKind { Update, LateUpdate };
    static StepKey KeyOf(const Component& component);
    void MarkEnabled(Component& component, bool enabled);  // sets _enableCalled and the lists
    static void Insert(StepList& list, Component& component);
    static void Erase(StepList& list, const Component& component);
    // The live entry of `key`, looked for at `hint` first; null when it is gone.
    static StepEntry* Find(StepList& list, std::size_t hint, const StepKey& key);
    static void TakeOff(StepList& list, StepEntry& entry);
    static void Sweep(StepList& list);  // closes every hole
    void RemoveFromLists(Component& component);
    void RemoveObjectsFromLists(const std::vector<std::uint64_t>& deadIds);  // ids sorted
    void RunStep(StepKind kind);
    // Which frame hooks a component's type was seen to leave to the base (those mark themselves):
    // most types of a scene have none of Start, Update and LateUpdate, and stepping each of their
    // components once only to learn it again cost a visit of both lists per component per load.
    enum BaseHook : std::uint8_t { kBaseStart = 1, kBaseUpdate = 2, kBaseLateUpdate = 4, kNoFrameHook = 7 };
    // What the manager knows of one dynamic component type (ComponentTypeRecord below): looked up
    // once when a component is attached and kept in it, so its enabling, its per-type lists and
    // its teardown read it from there.
    ComponentTypeRecord& RecordOf(const Component& component);
    ComponentTypeRecord& HooksOf(const Component& component) {
        return component._typeRecord ? *component._typeRecord : RecordOf(component);
    }
    void NoteBaseHook(const Component& component, BaseHook hook);

    // Tells managers apart for the records AddComponent remembers per type (an address may be
    // reused by a later manager).
    static inline std::uint64_t _serials = 0;
    const std::uint64_t _serial = ++_serials;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<WeakRef<GameObject>> _pendingObjects;
    std::vector<WeakRef<Component>> _pendingComponents;
    std::map<std::string, Builder> _scenes;
    std::string _activeScene;
    std::string _pendingScene;
    Event<const std::string&> _sceneLoaded;
    RoutineScheduler* _scheduler = nullptr;
    bool _inFrame = false;
    std::uint64_t _hierarchyVersion = 1;
    StepList _updateList{{}, 0, &Component::_inUpdateList, 0};
    StepList _lateUpdateList{{}, 0, &Component::_inLateUpdateList, 0};
    // Counts every deletion of an object or component: a walk holding raw pointers across hooks
    // checks them again only when this moved.
    std::uint64_t _deletions = 0;
    std::vector<std::vector<Walked>> _walkBuffers;  // kept for the next ActivationChanged
    // Room for the walks of CollectWalk and of a deferred Destroy's marking (neither runs a hook).
    std::vector<GameObject*> _walkStack, _dyingScratch;
    std::vector<TeardownBuffers> _teardownBuffers;  // likewise for Teardown
    // Open addressing by the type's address (a power of two in size, at most half full) over
    // records that never move: asked once per component, at its attaching.
    std::vector<ComponentTypeRecord*> _typeSlots;
    std::vector<std::unique_ptr<ComponentTypeRecord>> _typeRecords;

    // Every component of a type (pending and inactive ones too) in object creation order, so the
    // frame's repeated lookups (cameras, canvases) skip the dynamic_cast over every component.
    // Made on the first lookup of a type, then kept as components and objects come and go.
    struct TypeItem {
        StepKey key;  // the object's id and the component's: the list's order
        GameObject* object;
        const Component* component;  // the Transform for the Transform list
        void* item;                  // the T*
    };
    struct TypeList {
        void* (*cast)(Component&) = nullptr;  // null: the Transform list
        std::vector<TypeItem> items;
    };
    template <typename T>
    const TypeList& ListOfType() const;
    void AddToTypeLists(Component& component);
    // The lists the component's type belongs to (ComponentTypeRecord::lists), worked out again
    // when lists were made since.
    const std::vector<ComponentTypeRecord::Membership>& MembershipsOf(Component& component);
    mutable std::unordered_map<std::type_index, TypeList> _typeLists;
    mutable std::uint64_t _typeListsMade = 0;    // the records' memberships are as of this count
    mutable TypeList* _transformList = nullptr;  // every new object goes on it once it is made
};

template <typename T>
const SceneManager::TypeList& SceneManager::ListOfType() const {
    auto [it, made] = _typeLists.try_emplace(std::type_index(typeid(T)));
    TypeList& list = it->second;
    if (made) {
        for (const auto& object : _objects) {
            if constexpr (std::is_same_v<T, Transform>) {
                Transform& t = object->GetTransform();
                list.items.push_back({KeyOf(t), object.get(), &t, &t});
            } else {
                for (const auto& c : object->Components())
                    if (auto* t = GameObject::As<T>(*c)) list.items.push_back({KeyOf(*c), object.get(), c.get(), t});
            }
        }
        if constexpr (std::is_same_v<T, Transform>)
            _transformList = &list;
        else
            list.cast = [](Component& c) -> void* { return GameObject::As<T>(c); };
        ++_typeListsMade;
    }
    return list;
}

template <typename T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
    for (const TypeItem& entry : ListOfType<T>().items) {
        T* t = static_cast<T*>(entry.item);
        if (entry.object->IsDestroyPending() || (!includeInactive && !entry.object->ActiveInHierarchy())) continue;
        if constexpr (!std::is_same_v<T, Transform>)
            if (t->IsDestroyPending()) continue;
        return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const TypeItem& entry : ListOfType<T>().items) {
        T* t = static_cast<T*>(entry.item);
        if (entry.object->IsDestroyPending() || (!includeInactive && !entry.object->ActiveInHierarchy())) continue;
        if constexpr (!std::is_same_v<T, Transform>)
            if (t->IsDestroyPending()) continue;
        out.push_back(t);
    }
    return out;
}
