/*
 * Holds an object's components, its activity and its layout marks, and remembers the results of
 * casts. Activity flows down from parent to child, while layout marks climb from child to parent.
 * The manager is told of new components and activity changes after the object has updated its own
 * state.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

// The transform is a member and does not pass through AttachComponent, so its back pointers and
// flags are set by hand here.
GameObject::GameObject(Key, SceneManager& manager, std::string_view name)
    : _manager(&manager), _name(name), _transform(Transform::Key{}) {
    _transform._gameObject = this;
    _transform._objectTransform = &_transform;
    _transform._awoken = true;
    _transform._enableCalled = false;
}

// Nothing stays in the inline slots, so the components lie in one unbroken run that can be indexed
// as a whole.
void ComponentList::PushBackSpilled(Ptr&& component) {
    if (_spill.empty()) {  // the fourth: all move to the heap
        _spill.reserve(2 * kInline);
        for (Ptr& p : _inline) _spill.push_back(std::move(p));
    }
    _spill.push_back(std::move(component));
    ++_size;
}

// Closes the gap and keeps the order: taking index 1 of 4 moves 2 to 1 and 3 to 2. The caller
// becomes the owner.
ComponentList::Ptr ComponentList::Take(std::size_t index) {
    Ptr* data = Data();
    Ptr taken = std::move(data[index]);
    for (std::size_t i = index + 1; i < _size; ++i) data[i - 1] = std::move(data[i]);
    --_size;
    if (!_spill.empty()) _spill.pop_back();  // the moved-from last one (the spill stays)
    return taken;
}

void ComponentList::Clear() {
    Ptr* data = Data();
    for (std::size_t i = 0; i < _size; ++i) data[i].reset();
    _size = 0;
    _spill.clear();
}

// The components go first (the list is the last member), while the rest of the object stands.
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string_view name, Transform* parent) {
    return Engine::Current().Scenes().CreateObject(name, parent);
}

// Reads the parent's result, so a parent has to be refreshed before its children, as the recursion
// does.
void GameObject::RefreshActivity() {
    const Transform* parent = _transform.Parent();
    const bool now = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) return;  // nothing below changes either
    _activeInHierarchy = now;
    for (Transform* child : _transform.Children()) child->GetGameObject().RefreshActivity();
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    // Taken before the flag changes, so the manager can compare: under an inactive parent it is
    // false before and after.
    const bool was = _activeInHierarchy;
    _activeSelf = active;
    // ActiveInHierarchy is worked out again over the subtree by the manager's walk of it, before
    // any hook runs.
    _manager->HierarchyChanged();
    // Hidden, its tree was not walked: shown again, the walk visits all of it.
    if (active)
        MarkLayoutTreeChanged();
    else
        MarkLayoutChanged();
    _manager->ActivationChanged(*this, was);
}

// Climbs from this object to the nearest layout root, itself included, or to the top if there is
// none. It does not stop at an object already marked, because the root's counter must rise for
// each change.
void GameObject::MarkLayoutChanged() {
    for (Transform* t = &_transform; t; t = t->Parent()) {
        GameObject& object = t->GetGameObject();
        object._layoutMarks |= kLayoutPath;
        if (object._layoutRoot) {
            ++object._layoutChanges;
            return;
        }
    }
}

// Each set bit marks a lookup remembered as finding nothing. A new component that fits fills the
// slot and clears its bit; slots with a clear bit keep what they have.
void GameObject::FillLookupsOfNone(Component& component) {
    for (std::size_t i = 0; i < kLookups; ++i) {
        const auto bit = static_cast<std::uint8_t>(1u << i);
        if (!(_lookupsOfNone & bit)) continue;
        if (void* item = _lookups[i].cast(component)) {
            _lookups[i].item = item;
            _lookupsOfNone = static_cast<std::uint8_t>(_lookupsOfNone & ~bit);
        }
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component>&& component, ComponentTypeMemo& memo) {
    component->_gameObject = this;
    component->_objectTransform = &_transform;
    // Taken before the move, which leaves the pointer null.
    Component& ref = *component;
    _components.PushBack(std::move(component));
    LookupsTakeIn(ref);
    // By now the back pointers, the list and the lookups are in place for whatever the manager
    // calls.
    _manager->ComponentAttached(ref, memo);
    _manager->ComponentAdded(ref);
}

std::vector<GameObject::CastEntry> GameObject::_casts;
std::size_t GameObject::_castsUsed = 0;

// Runs the real cast once and stores how far the result lies from the component. A failed cast is
// stored too, as kNotA. It does not look for an existing entry, so a repeated pair would take a
// second slot.
std::ptrdiff_t GameObject::LearnCast(const std::type_info* type, const void* asked, Component& c,
                                     void* (*cast)(Component&)) {
    // The offset is the same for every object of one dynamic type.
    void* item = cast(c);
    const std::ptrdiff_t offset = item ? static_cast<char*>(item) - reinterpret_cast<char*>(&c) : kNotA;
    auto place = [](std::vector<CastEntry>& table, const CastEntry& entry) {
        // Works as a mask because the size is a power of two: 256 at first, then doubled.
        const std::size_t mask = table.size() - 1;
        std::size_t i = CastSlot(entry.type, entry.asked) & mask;
        while (table[i].type) i = (i + 1) & mask;
        table[i] = entry;
    };
    // Keeps the table at most half full, so probing meets an empty slot. With 256 slots the 129th
    // entry makes it grow to 512, and the entries are placed anew since their slots depend on the
    // size.
    if (2 * (_castsUsed + 1) > _casts.size()) {
        std::vector<CastEntry> grown(std::max<std::size_t>(256, 2 * _casts.size()), CastEntry{nullptr, nullptr, 0});
        for (const CastEntry& e : _casts)
            if (e.type) place(grown, e);
        _casts.swap(grown);
    }
    place(_casts, {type, asked, offset});
    ++_castsUsed;
    return offset;
}
