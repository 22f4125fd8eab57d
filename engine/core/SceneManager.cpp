#include "engine/core/SceneManager.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace {
// A hook that throws logs and lets the frame go on: no exception crosses a frame boundary.
// The logging is kept out of line, so the guard costs each hook no more than its call.
[[gnu::noinline, gnu::cold]] void HookFailed(const Component& c, const char* hook, const char* what) {
    EngineLog::Error(std::string(hook) + " of " + c.Name() + " failed" + (what ? std::string(": ") + what : ""));
}
template <typename F>
inline void Guarded(const Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        HookFailed(c, hook, e.what());
    } catch (...) {
        HookFailed(c, hook, nullptr);
    }
}
// Takes out of `entries` (in object id order) those of the objects in `ids` (sorted), looking
// from `from` on and only up to the last of the ids: the rest move up unread. Those taken go to
// `taken`.
template <typename T, typename IdOf>
void DropIds(std::vector<T>& entries, std::size_t from, const std::vector<std::uint64_t>& ids, IdOf idOf,
             std::vector<T>* taken = nullptr) {
    std::size_t kept = from, next = 0, read = from;
    for (; read < entries.size() && next < ids.size(); ++read) {
        const std::uint64_t id = idOf(entries[read]);
        while (next < ids.size() && ids[next] < id) ++next;
        if (next < ids.size() && ids[next] == id) {
            if (taken) taken->push_back(std::move(entries[read]));
            continue;
        }
        if (kept != read) entries[kept] = std::move(entries[read]);
        ++kept;
    }
    if (kept == read) return;
    for (; read < entries.size(); ++read, ++kept) entries[kept] = std::move(entries[read]);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
}
// Puts a teardown's object ids in order. They lie close together (objects and components are
// numbered as they are made), so when many are out of order (a scene's card views, made last,
// sit under an early root) they are marked in a bit set over their span and read back in one
// pass instead of sorted; a wide span is sorted as usual.
void SortIds(std::vector<std::uint64_t>& ids) {
    if (std::is_sorted(ids.begin(), ids.end())) return;
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    const std::uint64_t first = *low, span = *high - *low + 1;
    if (ids.size() < 64 || span / 64 > ids.size()) {
        std::sort(ids.begin(), ids.end());
        return;
    }
    std::vector<std::uint64_t> bits((span + 63) / 64);
    for (std::uint64_t id : ids) bits[(id - first) / 64] |= std::uint64_t{1} << ((id - first) % 64);
    ids.clear();  // an id met twice (a root a hook put under another) comes out once
    for (std::size_t w = 0; w < bits.size(); ++w)
        for (std::uint64_t word = bits[w]; word; word &= word - 1)
            ids.push_back(first + 64 * w + static_cast<std::uint64_t>(std::countr_zero(word)));
}
}  // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    DestroyAll();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    _scenes[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
    return _scenes.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        EngineLog::Error("Scene not registered: " + name);
        return;
    }
    if (_inFrame) {
        _pendingScene = name;
        return;
    }
    ApplySceneChange(name);
    FlushDestroys();
}

GameObject& SceneManager::CreateObject(std::string_view name, Transform* parent) {
    auto object = std::make_unique<GameObject>(GameObject::Key{}, *this, name);
    GameObject& ref = *object;
    _objects.push_back(std::move(object));
    // The newest object: the end of the Transform list.
    if (_transformList) _transformList->items.push_back({KeyOf(ref.GetTransform()), &ref, &ref.GetTransform(), &ref.GetTransform()});
    if (parent) {
        // A newborn leaf with nothing on it: joining the parent changes no one's activity and
        // there is no pose to keep, so none of SetParent's work is due.
        Transform& t = ref.GetTransform();
        t._parent = parent;
        // Room for a few at the first: a parent made by a build gets its children one by one, and
        // growing by doubling from one moved the list at the second, third and fifth.
        if (parent->_children.empty()) parent->_children.reserve(4);
        parent->_children.push_back(&t);
        ref._activeInHierarchy = parent->GetGameObject()._activeInHierarchy;
    }
    return ref;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    object.GetTransform().Root().GetGameObject()._persistent = true;
}

bool SceneManager::IsPersistent(const GameObject& object) const {
    const Transform* t = &object.GetTransform();
    while (t->Parent()) t = t->Parent();
    return t->GetGameObject()._persistent;
}

void SceneManager::Destroy(GameObject& object) {
    if (!_inFrame) {
        DestroyImmediate(object);
        return;
    }
    if (object.IsDestroyPending()) return;
    _dyingScratch.clear();
    MarkDying(object, _dyingScratch, _walkStack);
    _pendingObjects.emplace_back(&object);
}

void SceneManager::Destroy(Component& component) {
    if (&component == &component.GetGameObject().GetTransform()) {
        Destroy(component.GetGameObject());
        return;
    }
    if (!_inFrame) {
        DestroyImmediate(component);
        return;
    }
    if (component.IsDestroyPending()) return;
    component._destroyPending = true;
    component.GetGameObject().ForgetLookups();
    _pendingComponents.emplace_back(&component);
}

void SceneManager::DestroyImmediate(GameObject& object) {
    // A hook of the teardown walking this object (its own, or its parent's) may destroy it: it
    // goes when that teardown ends, not under the walk's feet.
    if (object._inTeardownHooks) return;
    Teardown(object);
}

void SceneManager::DestroyImmediate(Component& component) {
    if (component.GetGameObject()._inTeardownHooks) return;
    if (&component == &component.GetGameObject().GetTransform()) {
        Teardown(component.GetGameObject());
        return;
    }
    TeardownComponent(component);
}

// Inline: a teardown and a switch ask it of every component, object and transform they meet.
inline void SceneManager::StopRoutinesOf(const Object& owner) {
    // The scheduler holds its owners' Life(): one never watched owns no routine.
    if (_scheduler && owner.Watched()) _scheduler->StopAll(&owner);
}

void SceneManager::TeardownComponent(Component& component) {
    component._destroyPending = true;
    component.GetGameObject().ForgetLookups();
    if (component._enableCalled) {
        MarkEnabled(component, false);
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
    StopRoutinesOf(component);
    if (component._awoken && !component._destroyCalled) {
        component._destroyCalled = true;
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    StopRoutinesOf(component);  // OnDestroy may have started one
    auto& list = component.GetGameObject()._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> dying = list.Take(static_cast<std::size_t>(it - list.begin()));
        ++_deletions;
        component.GetGameObject().ForgetLookups();
        RemoveFromLists(*dying);
    }
}

void SceneManager::MarkDying(GameObject& root, std::vector<GameObject*>& out, std::vector<GameObject*>& stack,
                             std::vector<std::uint64_t>* hookIds) {
    // Without recursion: a scene's teardown marks hundreds of objects, most of them leaves.
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        GameObject& object = *stack.back();
        stack.pop_back();
        out.push_back(&object);
        if (hookIds) {
            hookIds->push_back(object.InstanceId());
            object._inTeardownHooks = true;
        }
        object._destroyPending = true;
        for (auto& c : object._components) c->_destroyPending = true;
        object.ForgetLookups();
        const auto& children = object.GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
    }
}

void SceneManager::CollectIds(const GameObject& object, std::vector<std::uint64_t>& out) {
    out.push_back(object.InstanceId());
    for (const Transform* child : object.GetTransform().Children()) CollectIds(child->GetGameObject(), out);
}

SceneManager::TeardownBuffers SceneManager::TakeTeardownBuffers() {
    // A hook may tear down more: each nesting takes its own buffers, kept for the next teardown.
    TeardownBuffers work;
    if (!_teardownBuffers.empty()) {
        work = std::move(_teardownBuffers.back());
        _teardownBuffers.pop_back();
    }
    return work;
}

void SceneManager::RunTeardownHooks(GameObject& root, TeardownBuffers& work) {
    std::vector<GameObject*>& subtree = work.subtree;
    std::vector<std::uint64_t>& ids = work.ids;
    subtree.clear();
    // Each object's id taken and its teardown noted on the marking's visit.
    MarkDying(root, subtree, work.stack, &ids);
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._enableCalled) {
                MarkEnabled(c, false);
                Guarded(c, "OnDisable", [&] { c.OnDisable(); });
            }
        }
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            StopRoutinesOf(c);
            // Once only: a hook of a later root may destroy an object whose hooks already ran.
            if (c._awoken && !c._destroyCalled) {
                c._destroyCalled = true;
                Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
                StopRoutinesOf(c);  // OnDestroy may have started one
            }
        }
        StopRoutinesOf(*o);
        StopRoutinesOf(o->GetTransform());
    }
    for (GameObject* o : subtree) o->_inTeardownHooks = false;
}

void SceneManager::CollectDead(GameObject& root, std::vector<std::uint64_t>& ids, bool idsKnown) {
    // Children objects made in OnDestroy under a dying parent die too.
    if (!idsKnown) CollectIds(root, ids);
    Transform& t = root.GetTransform();
    if (Transform* parent = t.Parent()) {
        auto& siblings = parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t._parent = nullptr;
        t.ForgetPositions();
        root.RefreshActivity();
        HierarchyChanged();
    }
}

bool SceneManager::TakeDeadTail(const std::vector<std::uint64_t>& ids, std::vector<std::unique_ptr<GameObject>>& graveyard) {
    // The ids are those of live objects, each once: when as many of them as there are objects from
    // the lowest on, they are those objects. A scene change takes every object but the kept ones,
    // which were made first: the whole tail goes, and the lists lose their tails, unread.
    const std::uint64_t first = *std::min_element(ids.begin(), ids.end());
    const auto from = std::lower_bound(_objects.begin(), _objects.end(), first,
                                       [](const auto& o, std::uint64_t id) { return o->InstanceId() < id; });
    if (static_cast<std::size_t>(_objects.end() - from) != ids.size()) return false;
    if (from == _objects.begin() && graveyard.empty()) {
        graveyard.swap(_objects);  // nothing kept: the lists trade places
    } else {
        graveyard.insert(graveyard.end(), std::make_move_iterator(from), std::make_move_iterator(_objects.end()));
        _objects.erase(from, _objects.end());
    }
    for (StepList* list : {&_updateList, &_lateUpdateList}) {
        auto& entries = list->entries;
        const auto at = std::lower_bound(entries.begin(), entries.end(), first,
                                         [](const StepEntry& e, std::uint64_t id) { return e.key.object < id; });
        if (at == entries.end()) continue;
        list->holes -= static_cast<std::size_t>(std::count_if(at, entries.end(), [](const StepEntry& e) { return !e.component; }));
        entries.erase(at, entries.end());
        ++list->moves;
    }
    for (auto& [type, list] : _typeLists) {
        auto& items = list.items;
        items.erase(std::lower_bound(items.begin(), items.end(), first,
                                     [](const TypeItem& e, std::uint64_t id) { return e.key.object < id; }),
                    items.end());
    }
    return true;
}

void SceneManager::DeleteDead(TeardownBuffers& work, bool idsUnique) {
    std::vector<std::uint64_t>& ids = work.ids;
    if (!ids.empty()) {
        auto& graveyard = work.graveyard;
        if (!idsUnique || !TakeDeadTail(ids, graveyard)) {
            SortIds(ids);
            const auto from = std::lower_bound(_objects.begin(), _objects.end(), ids.front(),
                                               [](const auto& o, std::uint64_t id) { return o->InstanceId() < id; });
            DropIds(_objects, static_cast<std::size_t>(from - _objects.begin()), ids,
                    [](const std::unique_ptr<GameObject>& o) { return o->InstanceId(); }, &graveyard);
            RemoveObjectsFromLists(ids);
        }
        ++_deletions;
        graveyard.clear();
    }
    work.subtree.clear();
    ids.clear();
    _teardownBuffers.push_back(std::move(work));
}

void SceneManager::Teardown(GameObject& root) {
    TeardownBuffers work = TakeTeardownBuffers();
    const TreeMarks before = MarksNow();
    RunTeardownHooks(root, work);
    const bool idsKnown = MarksNow() == before;
    if (!idsKnown) work.ids.clear();
    CollectDead(root, work.ids, idsKnown);
    DeleteDead(work, true);  // one tree's ids, each once
}

void SceneManager::TeardownRoots(const std::vector<Walked>& roots) {
    // Root after root the hooks run as in a teardown of each; the objects are let go of together
    // at the end, so the lists are swept once for the scene instead of once per root. Until then
    // the dying stay in memory, marked as such (lookups pass them by).
    TeardownBuffers work = TakeTeardownBuffers();
    const TreeMarks before = MarksNow();
    for (const Walked& root : roots)
        if (Alive(root)) RunTeardownHooks(*root.object, work);
    // Unless a hook made, moved or deleted an object, the trees are those their marking met.
    // Otherwise a hook may have deleted a later root (or any object): only the live ones are walked.
    const bool asMarked = MarksNow() == before;
    if (!asMarked) {
        work.ids.clear();
        for (const Walked& root : roots)
            if (Alive(root)) CollectDead(*root.object, work.ids, false);
    }
    // As marked, the trees are apart and each id is there once; walked again, a root a hook put
    // under another is met twice.
    DeleteDead(work, asMarked);
}

void SceneManager::DestroyAll() {
    const bool was = _inFrame;
    _inFrame = false;
    while (!_objects.empty()) {
        GameObject* root = &_objects.front()->GetTransform().Root().GetGameObject();
        Teardown(*root);
    }
    _pendingObjects.clear();
    _pendingComponents.clear();
    _inFrame = was;
}

std::vector<GameObject*> SceneManager::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(_objects.size());
    for (const auto& o : _objects) out.push_back(o.get());
    return out;
}

GameObject* SceneManager::Find(const std::string& name) const {
    for (const auto& o : _objects)
        if (!o->IsDestroyPending() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects)
        if (!o->IsDestroyPending() && o->ActiveInHierarchy() && o->Tag() == tag) out.push_back(o.get());
    return out;
}

void SceneManager::ComponentAdded(Component& component) {
    GameObject& object = component.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    const Walked walked{&object, object.InstanceId()};
    const std::uint64_t componentId = component.InstanceId();
    const std::uint64_t deletions = _deletions;
    component._awoken = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
    if (deletions != _deletions && !Alive(walked, component, componentId)) return;
    if (component._enabled && !component.IsDestroyPending() && object.ActiveInHierarchy() &&
        !component._enableCalled) {
        MarkEnabled(component, true);
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void SceneManager::EnableComponent(Component& component) {
    GameObject& object = component.GetGameObject();
    if (!object.ActiveInHierarchy() || component._enableCalled || component.IsDestroyPending()) return;
    if (!component._awoken) {
        component._awoken = true;
        Guarded(component, "Awake", [&] { component.Awake(); });
        if (!component._enabled || component._enableCalled) return;
    }
    MarkEnabled(component, true);
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void SceneManager::DisableComponent(Component& component) {
    if (!component._enableCalled) return;
    MarkEnabled(component, false);
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

bool SceneManager::Alive(const Walked& walked) const {
    // _objects is in creation order, which is id order.
    auto at = std::lower_bound(_objects.begin(), _objects.end(), walked.id,
                               [](const auto& o, std::uint64_t id) { return o->InstanceId() < id; });
    return at != _objects.end() && at->get() == walked.object;
}

bool SceneManager::Alive(const Walked& walked, const Component& component, std::uint64_t componentId) const {
    if (!Alive(walked)) return false;
    for (const auto& c : walked.object->_components)
        if (c.get() == &component) return c->InstanceId() == componentId;
    return false;
}

void SceneManager::CollectWalk(GameObject& root, std::vector<Walked>& out) {
    // Most switches are of an object without children: no walk.
    if (root.GetTransform().Children().empty()) {
        out.push_back({&root, root.InstanceId()});
        return;
    }
    std::vector<GameObject*>& stack = _walkStack;
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        GameObject& object = *stack.back();
        stack.pop_back();
        out.push_back({&object, object.InstanceId()});
        // A branch switched off itself was inactive before and stays so: none of its components is
        // enabled or can be, and none runs a routine (one cannot start on an inactive object).
        const auto& children = object.GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->GetGameObject()._activeSelf) stack.push_back(&(*it)->GetGameObject());
    }
}

bool SceneManager::DropDeleted(std::vector<Walked>& walk, std::uint64_t& deletions) const {
    if (deletions == _deletions) return false;
    deletions = _deletions;
    std::erase_if(walk, [&](const Walked& w) { return !Alive(w); });
    return true;
}

void SceneManager::ActivationChanged(GameObject& object, bool wasActiveInHierarchy) {
    // SetActive leaves the answers of ActiveInHierarchy to this walk (a change of parent has set
    // them already): the object's new one from its own flag and its parent's.
    const Transform* parent = object.GetTransform().Parent();
    const bool now = object._activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    if (now == wasActiveInHierarchy) return;
    // The subtree as raw pointers in a reused buffer (the walk nests when a hook switches
    // something else). While nothing is deleted they stay good; when a hook deletes, the dead are
    // dropped and the walk starts over: every step below is done only where still due.
    std::vector<Walked> subtree;
    if (!_walkBuffers.empty()) {
        subtree = std::move(_walkBuffers.back());
        _walkBuffers.pop_back();
    }
    CollectWalk(object, subtree);
    // The walk holds the object and its branches active themselves: each follows the object now.
    for (const Walked& w : subtree) w.object->_activeInHierarchy = now;
    std::uint64_t deletions = _deletions;
    auto deleted = [&] { return deletions != _deletions && DropDeleted(subtree, deletions); };
    for (bool again = true; again;) {
        again = false;
        // `again` is looked at first: once a hook has deleted, `o` may be gone.
        for (std::size_t k = 0; !again && k < subtree.size(); ++k) {
            GameObject& o = *subtree[k].object;
            for (std::size_t i = 0; !again && i < o._components.size(); ++i) {
                Component* c = o._components[i].get();
                if (now) {
                    if (c->IsDestroyPending() || !o.ActiveInHierarchy()) continue;
                    if (!c->_awoken) {
                        c->_awoken = true;
                        Guarded(*c, "Awake", [&] { c->Awake(); });
                        if ((again = deleted())) break;
                    }
                    if (c->_enabled && !c->_enableCalled && o.ActiveInHierarchy()) {
                        MarkEnabled(*c, true);
                        Guarded(*c, "OnEnable", [&] { c->OnEnable(); });
                        again = deleted();
                    }
                } else if (c->_enableCalled && !o.ActiveInHierarchy()) {
                    MarkEnabled(*c, false);
                    Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
                    again = deleted();
                }
            }
        }
    }
    if (!now) {
        // Routines stop with their object, as a deactivated object cannot run them.
        for (std::size_t k = 0; k < subtree.size(); ++k) {
            if (deleted()) k = 0;
            if (k >= subtree.size()) break;
            GameObject& o = *subtree[k].object;
            if (o.ActiveInHierarchy()) continue;
            for (auto& c : o._components) StopRoutinesOf(*c);
            StopRoutinesOf(o);
            StopRoutinesOf(o.GetTransform());
        }
    }
    subtree.clear();
    _walkBuffers.push_back(std::move(subtree));
}

void SceneManager::ComponentAttached(Component& component, ComponentTypeMemo& memo) {
    // The memo is AddComponent's for the component's own type.
    if (memo.manager != _serial) memo = {_serial, &RecordOf(component)};
    const ComponentTypeRecord& record = *memo.record;
    component._typeRecord = memo.record;
    // Most types belong to no per-type list, which is known once their memberships are.
    if (_typeLists.empty() || (record.listsAsOf == _typeListsMade && record.lists.empty())) return;
    AddToTypeLists(component);
}

SceneManager::StepKey SceneManager::KeyOf(const Component& component) {
    return {component.GetGameObject().InstanceId(), component.InstanceId()};
}

void SceneManager::MarkEnabled(Component& component, bool enabled) {
    component._enableCalled = enabled;
    if (!enabled) return;  // the next walk takes it off
    const bool update = (!component._started || component._hasUpdate) && !component._inUpdateList;
    const bool late = component._hasLateUpdate && !component._inLateUpdateList;
    if (!update && !late) return;
    // Its Start, Update and LateUpdate would all be the base ones: no step has anything to call.
    if (!component._started && HooksOf(component).base == kNoFrameHook) return;
    if (update) Insert(_updateList, component);
    if (late) Insert(_lateUpdateList, component);
}

ComponentTypeRecord& SceneManager::RecordOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    auto slot = [this](const std::type_info* t) -> ComponentTypeRecord*& {
        const std::size_t mask = _typeSlots.size() - 1;
        std::size_t i = (reinterpret_cast<std::uintptr_t>(t) >> 3) & mask;
        while (_typeSlots[i] && _typeSlots[i]->type != t) i = (i + 1) & mask;
        return _typeSlots[i];
    };
    if (!_typeSlots.empty())
        if (ComponentTypeRecord* r = slot(type)) return *r;
    if (2 * (_typeRecords.size() + 1) > _typeSlots.size()) {
        _typeSlots.assign(std::max<std::size_t>(64, 2 * _typeSlots.size()), nullptr);
        for (const auto& r : _typeRecords) slot(r->type) = r.get();
    }
    _typeRecords.push_back(std::make_unique<ComponentTypeRecord>());
    ComponentTypeRecord& record = *_typeRecords.back();
    record.type = type;
    slot(type) = &record;
    return record;
}

void SceneManager::NoteBaseHook(const Component& component, BaseHook hook) {
    HooksOf(component).base |= hook;
}

void SceneManager::Insert(StepList& list, Component& component) {
    component.*list.listed = true;
    // Objects are made in id order and components attached in id order: the newest one usually
    // goes at the end.
    const StepKey key = KeyOf(component);
    auto& entries = list.entries;
    if (entries.empty() || KeyLess(entries.back().key, key)) {
        entries.push_back({key, &component});
        return;
    }
    auto at = std::lower_bound(entries.begin(), entries.end(), key, EntryBelow);
    if (at != entries.end() && SameKey(at->key, key)) {
        at->component = &component;  // its own hole, filled again
        --list.holes;
        return;
    }
    entries.insert(at, {key, &component});
    ++list.moves;
}

void SceneManager::TakeOff(StepList& list, StepEntry& entry) {
    entry.component->*list.listed = false;
    entry.component = nullptr;
    ++list.holes;
    // The walks find their place again by key after every call: sweeping here is safe.
    if (list.holes > 16 && list.holes * 2 > list.entries.size()) {
        Sweep(list);
    }
}

void SceneManager::Sweep(StepList& list) {
    std::erase_if(list.entries, [](const StepEntry& e) { return !e.component; });
    list.holes = 0;
    ++list.moves;
}

void SceneManager::Erase(StepList& list, const Component& component) {
    if (!(component.*list.listed)) return;
    auto& entries = list.entries;
    auto at = std::lower_bound(entries.begin(), entries.end(), KeyOf(component), EntryBelow);
    if (at != entries.end() && at->component == &component) TakeOff(list, *at);
}

SceneManager::StepEntry* SceneManager::Find(StepList& list, std::size_t hint, const StepKey& key) {
    auto& entries = list.entries;
    auto same = [&](const StepEntry& e) { return e.component && SameKey(e.key, key); };
    if (hint < entries.size() && same(entries[hint])) return &entries[hint];
    auto at = std::lower_bound(entries.begin(), entries.end(), key, EntryBelow);
    return at != entries.end() && same(*at) ? &*at : nullptr;
}

const std::vector<ComponentTypeRecord::Membership>& SceneManager::MembershipsOf(Component& component) {
    ComponentTypeRecord& record = HooksOf(component);
    if (record.listsAsOf == _typeListsMade) return record.lists;
    record.lists.clear();
    for (auto& [key, list] : _typeLists)
        if (list.cast)
            if (void* item = list.cast(component))
                record.lists.push_back({&list, static_cast<char*>(item) - reinterpret_cast<char*>(&component)});
    record.listsAsOf = _typeListsMade;
    return record.lists;
}

void SceneManager::AddToTypeLists(Component& component) {
    const StepKey key = KeyOf(component);
    for (const ComponentTypeRecord::Membership& m : MembershipsOf(component)) {
        auto& items = static_cast<TypeList*>(m.list)->items;
        void* item = reinterpret_cast<char*>(&component) + m.offset;
        auto at = items.end();
        if (!items.empty() && KeyLess(key, items.back().key))
            at = std::upper_bound(items.begin(), items.end(), key,
                                  [](const StepKey& k, const TypeItem& e) { return KeyLess(k, e.key); });
        items.insert(at, {key, &component.GetGameObject(), &component, item});
    }
}

void SceneManager::RemoveFromLists(Component& component) {
    Erase(_updateList, component);
    Erase(_lateUpdateList, component);
    if (_typeLists.empty()) return;
    for (const ComponentTypeRecord::Membership& m : MembershipsOf(component))
        std::erase_if(static_cast<TypeList*>(m.list)->items, [&](const TypeItem& e) { return e.component == &component; });
}

void SceneManager::RemoveObjectsFromLists(const std::vector<std::uint64_t>& deadIds) {
    std::vector<StepEntry> gone;
    for (StepList* list : {&_updateList, &_lateUpdateList}) {
        auto& entries = list->entries;
        const auto from = std::lower_bound(entries.begin(), entries.end(), deadIds.front(),
                                           [](const StepEntry& e, std::uint64_t id) { return e.key.object < id; });
        gone.clear();
        DropIds(entries, static_cast<std::size_t>(from - entries.begin()), deadIds,
                [](const StepEntry& e) { return e.key.object; }, &gone);
        list->holes -= static_cast<std::size_t>(
            std::count_if(gone.begin(), gone.end(), [](const StepEntry& e) { return !e.component; }));
        ++list->moves;
    }
    for (auto& [type, list] : _typeLists) {
        auto& items = list.items;
        const auto from = std::lower_bound(items.begin(), items.end(), deadIds.front(),
                                           [](const TypeItem& e, std::uint64_t id) { return e.key.object < id; });
        DropIds(items, static_cast<std::size_t>(from - items.begin()), deadIds,
                [](const TypeItem& e) { return e.key.object; });
    }
}

void SceneManager::RunStep(StepKind kind) {
    // One walk for each kind, so the kind is not asked again at every entry.
    auto walk = [this](auto updateKind) {
        constexpr bool update = decltype(updateKind)::value;
        StepList& list = update ? _updateList : _lateUpdateList;
        // The live list is walked in key order from the last one called, so components enabled
        // meanwhile further on are called in this step, those taken off are not, and those made
        // during the step (ids past the step's start) wait for the next one. An entry found again
        // after a hook is alive: a deleted component leaves its list at once. While no entry changed
        // places (most hooks add and take off nothing), the walk's place is its index; after a move
        // it is found again by key.
        const std::uint64_t newest = Object::LastInstanceId();
        auto& entries = list.entries;
        std::uint64_t moves = list.moves;
        StepKey last{};  // ids start at 1: below every entry until one is walked
        // The entry of `last` (at `at` unless entries moved) if it is still live.
        auto liveAgain = [&](std::size_t at) -> StepEntry* {
            if (list.moves != moves) [[unlikely]]
                return Find(list, at, last);
            return entries[at].component ? &entries[at] : nullptr;
        };
        for (std::size_t next = 0;; ++next) {
            if (list.moves != moves) [[unlikely]] {
                moves = list.moves;
                next = static_cast<std::size_t>(
                    std::upper_bound(entries.begin(), entries.end(), last,
                                     [](const StepKey& k, const StepEntry& e) { return KeyLess(k, e.key); }) -
                    entries.begin());
            }
            if (next >= entries.size()) break;
            const std::size_t at = next;
            Component* c = entries[at].component;
            if (!c || entries[at].key.component > newest) continue;
            last = entries[at].key;
            if (!c->_enableCalled) [[unlikely]] {  // disabled since it was put on
                TakeOff(list, entries[at]);
                continue;
            }
            if (c->IsDestroyPending()) continue;
            if constexpr (update) {
                if (!c->_started) [[unlikely]] {
                    c->_started = true;
                    Guarded(*c, "Start", [&] { c->Start(); });
                    if (!liveAgain(at) || !c->_enableCalled || c->IsDestroyPending()) continue;
                    if (!c->_hasStart) NoteBaseHook(*c, kBaseStart);
                }
                Guarded(*c, "Update", [&] { c->Update(); });
                // No Update of its own: the next steps skip it (it has started: just above).
                if (StepEntry* e = liveAgain(at); e && !c->_hasUpdate) [[unlikely]] {
                    TakeOff(list, *e);
                    NoteBaseHook(*c, kBaseUpdate);
                }
            } else {
                if (!c->_started) continue;
                Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
                if (StepEntry* e = liveAgain(at); e && !c->_hasLateUpdate) [[unlikely]] {
                    TakeOff(list, *e);
                    NoteBaseHook(*c, kBaseLateUpdate);
                }
            }
        }
        // The walk has just read every entry: sweeping the holes now costs about one more walk and
        // spares every later one from stepping over them.
        if (list.holes) Sweep(list);
    };
    if (kind == StepKind::Update)
        walk(std::true_type{});
    else
        walk(std::false_type{});
}

void SceneManager::RunUpdate() {
    RunStep(StepKind::Update);
}

void SceneManager::RunLateUpdate() {
    RunStep(StepKind::LateUpdate);
}

void SceneManager::FlushDestroys() {
    // OnDestroy may destroy more: repeat until nothing waits.
    for (int round = 0; round < 100 && (!_pendingObjects.empty() || !_pendingComponents.empty()); ++round) {
        auto components = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) TeardownComponent(*c);
        auto objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) Teardown(*o);
    }
}

void SceneManager::EndFrame() {
    FlushDestroys();
    if (!_pendingScene.empty()) {
        const std::string name = std::exchange(_pendingScene, {});
        ApplySceneChange(name);
        FlushDestroys();
    }
    _inFrame = false;
}

void SceneManager::ApplySceneChange(const std::string& name) {
    auto it = _scenes.find(name);
    if (it == _scenes.end()) return;
    // The roots by pointer and id (no life token each): a hook may delete or make objects.
    std::vector<Walked> roots;
    for (const auto& o : _objects)
        if (!o->GetTransform().Parent() && !o->_persistent) roots.push_back({o.get(), o->InstanceId()});
    TeardownRoots(roots);
    _activeScene = name;
    Builder builder = it->second;  // a copy: the builder may register scenes
    try {
        builder(*this);
    } catch (const std::exception& e) {
        EngineLog::Error("Building scene " + name + " failed: " + e.what());
    }
    _sceneLoaded.Invoke(name);
}
