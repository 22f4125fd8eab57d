#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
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
        component._enableCalled = false;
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
                c._enableCalled = false;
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
    RemoveObjectsFromLists(subtree);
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
        component._enableCalled = true;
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
    component._enableCalled = true;
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void SceneManager::DisableComponent(Component& component) {
    if (!component._enableCalled) return;
    component._enableCalled = false;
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
                c->_enableCalled = true;
                Guarded(*c, "OnEnable", [&] { c->OnEnable(); });
            }
        }
    } else {
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->GetGameObject().ActiveInHierarchy()) continue;
            if (c->_enableCalled) {
                c->_enableCalled = false;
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
    AddToStepLists(component);
    AddToTypeLists(component);
}

void SceneManager::AddToStepLists(Component& component) {
    // Objects are made in id order and components attached in id order, so the newest one
    // usually goes at the end; one added to an older object goes after that object's others.
    auto insert = [&](std::vector<StepEntry>& list) {
        auto at = list.end();
        if (!list.empty() && Before(component, *list.back().component))
            at = std::upper_bound(list.begin(), list.end(), component,
                                  [](const Component& c, const StepEntry& e) { return Before(c, *e.component); });
        list.insert(at, {&component, component.InstanceId()});
    };
    if (!component._started || component._hasUpdate) insert(_updateList);
    if (component._hasLateUpdate) insert(_lateUpdateList);
}

void SceneManager::AddToTypeLists(Component& component) {
    for (auto& [type, list] : _typeLists) {
        if (!list.cast) continue;
        void* item = list.cast(component);
        if (!item) continue;
        auto at = list.items.end();
        if (!list.items.empty() && Before(component, *list.items.back().component))
            at = std::upper_bound(list.items.begin(), list.items.end(), component,
                                  [](const Component& c, const TypeItem& e) { return Before(c, *e.component); });
        list.items.insert(at, {&component.GetGameObject(), &component, item});
    }
}

void SceneManager::RemoveFromLists(const Component& component) {
    if (_stepping) _diedThisStep.push_back(&component);
    auto drop = [&](std::vector<StepEntry>& list) {
        std::erase_if(list, [&](const StepEntry& e) { return e.component == &component; });
    };
    drop(_updateList);
    drop(_lateUpdateList);
    for (auto& [type, list] : _typeLists)
        if (list.cast) std::erase_if(list.items, [&](const TypeItem& e) { return e.component == &component; });
}

void SceneManager::RemoveObjectsFromLists(const std::vector<GameObject*>& dying) {
    // The dying objects are marked _leaving.
    if (_stepping)
        for (GameObject* o : dying)
            for (const auto& c : o->_components) _diedThisStep.push_back(c.get());
    auto gone = [](const Component* c) { return c->GetGameObject()._leaving; };
    std::erase_if(_updateList, [&](const StepEntry& e) { return gone(e.component); });
    std::erase_if(_lateUpdateList, [&](const StepEntry& e) { return gone(e.component); });
    for (auto& [type, list] : _typeLists)
        std::erase_if(list.items, [](const TypeItem& e) { return e.object->_leaving; });
}

bool SceneManager::DiedThisStep(const StepEntry& entry) const {
    return std::find(_diedThisStep.begin(), _diedThisStep.end(), entry.component) != _diedThisStep.end();
}

void SceneManager::RunStep(StepKind kind) {
    const bool update = kind == StepKind::Update;
    std::vector<StepEntry> snapshot = std::move(_stepScratch);
    snapshot = update ? _updateList : _lateUpdateList;
    const bool wasStepping = std::exchange(_stepping, true);
    if (!wasStepping) _diedThisStep.clear();
    bool dropped = false;
    for (const StepEntry& entry : snapshot) {
        if (!_diedThisStep.empty() && DiedThisStep(entry)) continue;
        Component* c = entry.component;
        if (!c->_enableCalled || c->IsDestroyPending()) continue;
        if (update) {
            if (!c->_started) {
                c->_started = true;
                Guarded(*c, "Start", [&] { c->Start(); });
                if (!_diedThisStep.empty() && DiedThisStep(entry)) continue;
                if (!c->_enableCalled || c->IsDestroyPending()) continue;
            }
            Guarded(*c, "Update", [&] { c->Update(); });
            if (!_diedThisStep.empty() && DiedThisStep(entry)) continue;
            dropped = dropped || !c->_hasUpdate;
        } else {
            if (!c->_started) continue;
            Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
            if (!_diedThisStep.empty() && DiedThisStep(entry)) continue;
            dropped = dropped || !c->_hasLateUpdate;
        }
    }
    _stepping = wasStepping;
    if (!wasStepping) _diedThisStep.clear();
    // Components whose base hook ran have no such hook: the next steps skip them.
    if (dropped) {
        if (update)
            std::erase_if(_updateList, [](const StepEntry& e) { return e.component->_started && !e.component->_hasUpdate; });
        else
            std::erase_if(_lateUpdateList, [](const StepEntry& e) { return !e.component->_hasLateUpdate; });
    }
    _stepScratch = std::move(snapshot);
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
