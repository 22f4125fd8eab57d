#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class SceneManager;

// A manager's record of one component type, remembered by AddComponent<T> for the manager it
// last served (a scene load attaches hundreds of components of each of a few dozen types).
struct ComponentTypeMemo {
    std::uint64_t manager = 0;  // the manager's serial; 0: none yet
    ComponentTypeRecord* record = nullptr;
};

// An object's components in attach order. The first few live inside the object (most objects
// carry one to three), so making and deleting an object costs no separate block for the list;
// more move to one block on the heap.
class ComponentList {
public:
    using Ptr = std::unique_ptr<Component>;
    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList() { Clear(); }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const Ptr* begin() const { return Data(); }
    const Ptr* end() const { return Data() + _size; }
    const Ptr& operator[](std::size_t i) const { return Data()[i]; }
    std::span<const Ptr> View() const { return {Data(), _size}; }

    void PushBack(Ptr&& component) {
        if (_spill.empty() && _size < kInline)
            _inline[_size++] = std::move(component);
        else
            PushBackSpilled(std::move(component));
    }
    // Takes out the one at `index`, the rest keeping their order.
    Ptr Take(std::size_t index);
    // Deletes them first to last.
    void Clear();

private:
    static constexpr std::size_t kInline = 3;
    void PushBackSpilled(Ptr&& component);
    const Ptr* Data() const { return _spill.empty() ? _inline.data() : _spill.data(); }
    Ptr* Data() { return _spill.empty() ? _inline.data() : _spill.data(); }
    std::array<Ptr, kInline> _inline{};
    std::vector<Ptr> _spill;  // all of them, once more than kInline came
    std::size_t _size = 0;
};

// A thing in the scene: a name, a tag, an active flag, a Transform and components. Objects are
// owned by their SceneManager; make them with SceneManager::CreateObject (or GameObject::Create
// for the current engine) and remove them with Destroy, which takes effect at the frame's end.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new object in the current engine's scene, optionally under a parent.
    static GameObject& Create(std::string_view name = "GameObject", Transform* parent = nullptr);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tagged ? _tag : kUntagged; }
    void SetTag(std::string tag) {
        _tag = std::move(tag);
        _tagged = true;
    }
    bool CompareTag(const std::string& tag) const { return Tag() == tag; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every parent active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Deactivating runs OnDisable on the components below and stops their routines.
    void SetActive(bool active);

    // Makes T (constructed from args), runs its Awake and OnEnable when the object is active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then children depth-first in sibling order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then up the parents.
    template <typename T>
    T* GetComponentInParent() const;

    std::span<const std::unique_ptr<Component>> Components() const { return _components.View(); }
    SceneManager& Manager() const { return *_manager; }

    // A layout root (a canvas's object) counts the changes its layout pass depends on made in its
    // tree, down to the next root: objects shown, hidden, moved in or out, widgets reshaped. Its
    // canvas walks the widgets again only when the count moved, not for a change anywhere else.
    void SetLayoutRoot(bool root) { _layoutRoot = root; }
    std::uint64_t LayoutChangeCount() const { return _layoutChanges; }
    // Counts a change on the nearest layout root, this object included (none: no pass cares), and
    // marks every object on the way up, so a walk that follows such a change visits the marked
    // branches only.
    void MarkLayoutChanged();
    // The same, and this object's whole tree is for the next walk to visit: its rectangle may
    // have changed, or the tree is new to the walk (made, shown, moved to another parent).
    void MarkLayoutTreeChanged() {
        MarkLayoutChanged();
        _layoutMarks |= kLayoutTree;
    }
    // Something in this object's tree changed since its canvas's walk last passed it.
    bool LayoutMarked() const { return _layoutMarks != 0; }
    bool LayoutTreeMarked() const { return (_layoutMarks & kLayoutTree) != 0; }
    // The walk has visited it (and, for a tree mark, everything below).
    void ClearLayoutMarks() { _layoutMarks = 0; }

    // Only the SceneManager can make the key.
    class Key {
        friend class SceneManager;
        Key() = default;
    };
    GameObject(Key, SceneManager& manager, std::string_view name);

private:
    friend class SceneManager;
    friend class Transform;
    void AttachComponent(std::unique_ptr<Component>&& component, ComponentTypeMemo& memo);
    template <typename T>
    static inline ComponentTypeMemo _typeMemo{};

    // GetComponent's answers for the last few types asked, until a component goes or is marked
    // for destruction (a layout pass asks the same objects for the same types every frame; the
    // dynamic_cast over them cost more than it). Kept in the object, not behind a pointer, so a
    // hit reads nothing else. One that comes can only fill an answer of none: the first of a
    // type stays the first.
    struct Lookup {
        const void* type;  // null: a free slot
        void* (*cast)(Component&);
        void* item;  // the T*; null: none of that type
    };
    template <typename T>
    static inline const char kLookupKey = 0;
    template <typename T>
    static void* CastTo(Component& c) {
        return As<T>(c);
    }

public:
    // `c` as a T, or null: dynamic_cast's answer, worked out once for each pair of a component's
    // dynamic type and T and then read from a small table (the scene's look-ups ask the same few
    // dozen types over and over; the cast's walk of the type tree cost more than all the rest).
    template <typename T>
    static T* As(Component& c);

private:
    struct CastEntry {
        const std::type_info* type;  // null: a free slot
        const void* asked;           // &kLookupKey<T>
        std::ptrdiff_t offset;       // from the Component to its T; kNotA: none
    };
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    // Open addressing (a power of two in size, at most half full). The scene and its look-ups
    // run on one thread, like everything else that touches objects.
    static std::vector<CastEntry> _casts;
    static std::size_t _castsUsed;
    static std::size_t CastSlot(const std::type_info* type, const void* asked) {
        return (reinterpret_cast<std::uintptr_t>(type) >> 3) ^ (reinterpret_cast<std::uintptr_t>(asked) * 7);
    }
    static std::ptrdiff_t LearnCast(const std::type_info* type, const void* asked, Component& c,
                                    void* (*cast)(Component&));
    template <typename T>
    static void* DynamicTo(Component& c) {
        return dynamic_cast<T*>(&c);
    }
    static constexpr std::size_t kLookups = 4;
    void ForgetLookups() {
        for (Lookup& l : _lookups) l.type = nullptr;  // a slot without a type is free
        _nextLookup = 0;
        _lookupsOfNone = 0;
    }
    // A new component may be the first of a type answered none so far.
    void LookupsTakeIn(Component& component) {
        if (_lookupsOfNone) FillLookupsOfNone(component);
    }
    void FillLookupsOfNone(Component& component);
    // Works ActiveInHierarchy out again from the parent's, and down the children whose answer
    // changes with it (after SetActive or a change of parent).
    void RefreshActivity();
    mutable std::array<Lookup, kLookups> _lookups{};
    mutable std::uint8_t _nextLookup = 0;  // the slot the next new answer takes
    mutable std::uint8_t _lookupsOfNone = 0;  // a bit per slot whose answer is none

    SceneManager* _manager;
    std::string _name;
    // Most objects keep the default tag, which is shared rather than copied into each.
    static inline const std::string kUntagged{"Untagged"};
    std::string _tag;
    bool _tagged = false;
    bool _activeSelf = true;
    bool _persistent = false;  // DontDestroyOnLoad (asked on the root)
    // Its teardown hooks are running: a hook that destroys it leaves it to that teardown.
    bool _inTeardownHooks = false;
    // Kept up to date by every SetActive and change of parent (its subtree only), so asking is
    // free: the frame asks it of every component it steps, draws or lays out.
    bool _activeInHierarchy = true;
    bool _layoutRoot = false;
    static constexpr std::uint8_t kLayoutPath = 1, kLayoutTree = 2;
    std::uint8_t _layoutMarks = kLayoutPath | kLayoutTree;  // a new object is news to every walk
    std::uint64_t _layoutChanges = 0;
    Transform _transform;  // made after the object itself, so its id follows the object's
    ComponentList _components;
};

// ---- templates ----

template <typename T>
T* GameObject::As(Component& c) {
    static_assert(std::is_base_of_v<Component, T>, "a component is only ever a Component");
    if constexpr (std::is_same_v<T, Component>) {
        return &c;
    } else {
        const std::type_info* type = &typeid(c);
        std::ptrdiff_t offset = kNotA;
        bool known = false;
        if (!_casts.empty()) {
            const std::size_t mask = _casts.size() - 1;
            for (std::size_t i = CastSlot(type, &kLookupKey<T>) & mask;; i = (i + 1) & mask) {
                const CastEntry& e = _casts[i];
                if (!e.type) break;
                if (e.type == type && e.asked == &kLookupKey<T>) {
                    offset = e.offset;
                    known = true;
                    break;
                }
            }
        }
        if (!known) offset = LearnCast(type, &kLookupKey<T>, c, &DynamicTo<T>);
        return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + offset);
    }
}

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), _typeMemo<T>);
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return const_cast<Transform*>(&_transform);
    } else {
        for (const Lookup& l : _lookups)
            if (l.type == &kLookupKey<T>) return static_cast<T*>(l.item);
        Lookup found{&kLookupKey<T>, &CastTo<T>, nullptr};
        for (const auto& c : _components)
            if (auto* t = As<T>(*c); t && !c->IsDestroyPending()) {
                found.item = t;
                break;
            }
        _lookups[_nextLookup] = found;
        const auto bit = static_cast<std::uint8_t>(1u << _nextLookup);
        _lookupsOfNone = static_cast<std::uint8_t>(found.item ? _lookupsOfNone & ~bit : _lookupsOfNone | bit);
        _nextLookup = static_cast<std::uint8_t>((_nextLookup + 1) % kLookups);
        return static_cast<T*>(found.item);
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_same_v<T, Transform>) {
        out.push_back(const_cast<Transform*>(&_transform));
    } else if (GetComponent<T>()) {  // the cached answer spares the casts when there is none
        for (const auto& c : _components)
            if (auto* t = As<T>(*c); t && !c->IsDestroyPending()) out.push_back(t);
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children())
        if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform.Children())
        for (T* t : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (auto* found = t->GetGameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
