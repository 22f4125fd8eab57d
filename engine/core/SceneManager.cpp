#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace {
// A hook that throws logs and lets the frame go on: no exception crosses a frame boundary.
template <typename F>
void Guarded(const Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        EngineLog::Error(std::string(hook) + " of " + c.Name() + " failed: " + e.what());
    } catch (...) {
        EngineLog::Error(std::string(hook) + " of " + c.Name() + " failed");
    }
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

GameObject& SceneManager::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name));
    GameObject& ref = *object;
    _objects.push_back(std::move(object));
    // The newest object: the end of the Transform list.
    if (auto it = _typeLists.find(std::type_index(typeid(Transform))); it != _typeLists.end())
        it->second.items.push_back({&ref, &ref.GetTransform(), &ref.GetTransform()});
    if (parent) ref.GetTransform().SetParent(parent, false);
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

void SceneManager::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) CollectSubtree(child->GetGameObject(), out);
}

void SceneManager::Destroy(GameObject& object) {
    if (!_inFrame) {
        DestroyImmediate(object);
        return;
    }
    if (object.IsDestroyPending()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->_destroyPending = true;
        for (auto& c : o->_components) c->_destroyPending = true;
    }
    _pendingObjects.emplace_back(&object);
}

void SceneManager::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Destroy(component.GetGameObject());
        return;
    }
    if (!_inFrame) {
        DestroyImmediate(component);
        return;
    }
    if (component.IsDestroyPending()) return;
    component._destroyPending = true;
    _pendingComponents.emplace_back(&component);
}

void SceneManager::DestroyImmediate(GameObject& object) {
    Teardown(object);
}

void SceneManager::DestroyImmediate(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Teardown(component.GetGameObject());
        return;
    }
    TeardownComponent(component);
}

void SceneManager::StopRoutinesOf(const Object& owner) {
    if (_scheduler) _scheduler->StopAll(&owner);
}

void SceneManager::TeardownComponent(Component& component) {
    component._destroyPending = true;
    if (component._enableCalled) {
        MarkEnabled(component, false);
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
    StopRoutinesOf(component);
    if (component._awoken) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    StopRoutinesOf(component);  // OnDestroy may have started one
    auto& list = component.GetGameObject()._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> dying = std::move(*it);
        list.erase(it);
        component.GetGameObject().ForgetLookups();
        RemoveFromLists(*dying);
    }
}

void SceneManager::Teardown(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        o->_destroyPending = true;
        for (auto& c : o->_components) c->_destroyPending = true;
    }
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
            if (c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
            StopRoutinesOf(c);
        }
        StopRoutinesOf(*o);
        StopRoutinesOf(o->GetTransform());
    }
    // Children objects made in OnDestroy under a dying parent die too.
    subtree.clear();
    CollectSubtree(root, subtree);
    Transform& t = root.GetTransform();
    if (Transform* parent = t.Parent()) {
        auto& siblings = parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t._parent = nullptr;
        HierarchyChanged();
    }
    for (GameObject* o : subtree) o->_leaving = true;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    for (auto& o : _objects)
        if (o->_leaving) graveyard.push_back(std::move(o));
    std::erase_if(_objects, [](const auto& o) { return !o; });
    RemoveObjectsFromLists();
    graveyard.clear();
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
    WeakRef<Component> alive(&component);
    component._awoken = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
    if (alive && component._enabled && !component.IsDestroyPending() && object.ActiveInHierarchy() &&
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

void SceneManager::ActivationChanged(GameObject& object, bool wasActiveInHierarchy) {
    const bool now = object.ActiveInHierarchy();
    if (now == wasActiveInHierarchy) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<WeakRef<Component>> components;
    for (GameObject* o : subtree)
        for (auto& c : o->_components) components.emplace_back(c.get());
    if (now) {
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->IsDestroyPending() || !c->GetGameObject().ActiveInHierarchy()) continue;
            if (!c->_awoken) {
                c->_awoken = true;
                Guarded(*c, "Awake", [&] { c->Awake(); });
            }
            if (ref && c->_enabled && !c->_enableCalled && c->GetGameObject().ActiveInHierarchy()) {
                MarkEnabled(*c, true);
                Guarded(*c, "OnEnable", [&] { c->OnEnable(); });
            }
        }
    } else {
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->GetGameObject().ActiveInHierarchy()) continue;
            if (c->_enableCalled) {
                MarkEnabled(*c, false);
                Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
        // Routines stop with their object, as a deactivated object cannot run them.
        for (GameObject* o : subtree) {
            if (o->ActiveInHierarchy()) continue;
            for (auto& c : o->_components) StopRoutinesOf(*c);
            StopRoutinesOf(*o);
            StopRoutinesOf(o->GetTransform());
        }
    }
}

bool SceneManager::Before(const Component& a, const Component& b) {
    const std::uint64_t oa = a.GetGameObject().InstanceId(), ob = b.GetGameObject().InstanceId();
    return oa != ob ? oa < ob : a.InstanceId() < b.InstanceId();
}

void SceneManager::ComponentAttached(Component& component) {
    AddToTypeLists(component);
}

SceneManager::StepKey SceneManager::KeyOf(const Component& component) {
    return {component.GetGameObject().InstanceId(), component.InstanceId()};
}

void SceneManager::MarkEnabled(Component& component, bool enabled) {
    component._enableCalled = enabled;
    if (enabled) {
        if (!component._started || component._hasUpdate) Insert(_updateList, component);
        if (component._hasLateUpdate) Insert(_lateUpdateList, component);
    } else {
        Erase(_updateList, component);
        Erase(_lateUpdateList, component);
    }
}

void SceneManager::Insert(std::vector<StepEntry>& list, Component& component) {
    // Objects are made in id order and components attached in id order: the newest one usually
    // goes at the end.
    const StepKey key = KeyOf(component);
    if (list.empty() || KeyLess(list.back().key, key)) {
        list.push_back({key, &component});
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), key,
                               [](const StepEntry& e, const StepKey& k) { return KeyLess(e.key, k); });
    if (at != list.end() && at->component == &component) return;
    list.insert(at, {key, &component});
}

void SceneManager::Erase(std::vector<StepEntry>& list, const Component& component) {
    const StepKey key = KeyOf(component);
    auto at = std::lower_bound(list.begin(), list.end(), key,
                               [](const StepEntry& e, const StepKey& k) { return KeyLess(e.key, k); });
    if (at != list.end() && at->component == &component) list.erase(at);
}

bool SceneManager::Listed(const std::vector<StepEntry>& list, const StepKey& key) {
    auto at = std::lower_bound(list.begin(), list.end(), key,
                               [](const StepEntry& e, const StepKey& k) { return KeyLess(e.key, k); });
    return at != list.end() && at->key.object == key.object && at->key.component == key.component;
}

void SceneManager::AddToTypeLists(Component& component) {
    const std::type_info* dynamicType = &typeid(component);
    for (auto& [type, list] : _typeLists) {
        if (!list.cast) continue;
        auto [known, made] = list.offsets.try_emplace(dynamicType, kNotOfType);
        if (made)
            if (void* item = list.cast(component))
                known->second = static_cast<char*>(item) - reinterpret_cast<char*>(&component);
        if (known->second == kNotOfType) continue;
        void* item = reinterpret_cast<char*>(&component) + known->second;
        auto at = list.items.end();
        if (!list.items.empty() && Before(component, *list.items.back().component))
            at = std::upper_bound(list.items.begin(), list.items.end(), component,
                                  [](const Component& c, const TypeItem& e) { return Before(c, *e.component); });
        list.items.insert(at, {&component.GetGameObject(), &component, item});
    }
}

void SceneManager::RemoveFromLists(const Component& component) {
    Erase(_updateList, component);
    Erase(_lateUpdateList, component);
    for (auto& [type, list] : _typeLists)
        if (list.cast) std::erase_if(list.items, [&](const TypeItem& e) { return e.component == &component; });
}

void SceneManager::RemoveObjectsFromLists() {
    // The dying objects are marked _leaving (their components left the step lists when they were
    // disabled; a component never enabled was never on them).
    auto gone = [](const StepEntry& e) { return e.component->GetGameObject()._leaving; };
    std::erase_if(_updateList, gone);
    std::erase_if(_lateUpdateList, gone);
    for (auto& [type, list] : _typeLists)
        std::erase_if(list.items, [](const TypeItem& e) { return e.object->_leaving; });
}

void SceneManager::RunStep(StepKind kind) {
    const bool update = kind == StepKind::Update;
    std::vector<StepEntry>& list = update ? _updateList : _lateUpdateList;
    // The live list is walked in key order from the last one called, so components enabled
    // meanwhile further on are called in this step, those taken off are not, and those made
    // during the step (ids past the step's start) wait for the next one.
    const std::uint64_t newest = Object::LastInstanceId();
    std::optional<StepKey> last;
    for (;;) {
        auto it = !last ? list.begin()
                        : std::upper_bound(list.begin(), list.end(), *last,
                                           [](const StepKey& k, const StepEntry& e) { return KeyLess(k, e.key); });
        while (it != list.end() && it->key.component > newest) ++it;
        if (it == list.end()) break;
        const StepEntry entry = *it;
        last = entry.key;
        Component* c = entry.component;
        if (!c->_enableCalled || c->IsDestroyPending()) continue;
        if (update) {
            if (!c->_started) {
                c->_started = true;
                Guarded(*c, "Start", [&] { c->Start(); });
                if (!Listed(list, entry.key) || !c->_enableCalled || c->IsDestroyPending()) continue;
            }
            Guarded(*c, "Update", [&] { c->Update(); });
            // No Update of its own: the next steps skip it.
            if (Listed(list, entry.key) && c->_started && !c->_hasUpdate) Erase(list, *c);
        } else {
            if (!c->_started) continue;
            Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
            if (Listed(list, entry.key) && !c->_hasLateUpdate) Erase(list, *c);
        }
    }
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
    std::vector<WeakRef<GameObject>> roots;
    for (const auto& o : _objects)
        if (!o->GetTransform().Parent() && !o->_persistent) roots.emplace_back(o.get());
    for (auto& ref : roots)
        if (GameObject* root = ref.Get()) Teardown(*root);
    _activeScene = name;
    Builder builder = it->second;  // a copy: the builder may register scenes
    try {
        builder(*this);
    } catch (const std::exception& e) {
        EngineLog::Error("Building scene " + name + " failed: " + e.what());
    }
    _sceneLoaded.Invoke(name);
}
