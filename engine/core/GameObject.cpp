#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

GameObject::GameObject(Key, SceneManager& manager, std::string name)
    : _manager(&manager), _name(std::move(name)), _transform(Transform::Key{}) {
    _transform._gameObject = this;
    _transform._awoken = true;
    _transform._enableCalled = false;
}

GameObject::~GameObject() {
    _components.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().Scenes().CreateObject(std::move(name), parent);
}

bool GameObject::ActiveInHierarchy() const {
    // Cached until any activation or parent change anywhere; the parent's own cache makes a
    // recompute one step, not a walk to the root.
    const std::uint64_t version = _manager->HierarchyVersion();
    if (_activeVersion != version) {
        const Transform* parent = _transform.Parent();
        _activeInHierarchy = _activeSelf && (!parent || parent->GetGameObject().ActiveInHierarchy());
        _activeVersion = version;
    }
    return _activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    _manager->HierarchyChanged();
    _manager->ActivationChanged(*this, was);
}

void GameObject::LookupsTakeIn(Component& component) {
    for (Lookup& l : _lookups)
        if (l.type && !l.item) l.item = l.cast(component);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& ref = *component;
    if (_components.empty()) _components.reserve(4);  // most objects get a few
    _components.push_back(std::move(component));
    LookupsTakeIn(ref);
    _manager->ComponentAttached(ref);
    _manager->ComponentAdded(ref);
}
