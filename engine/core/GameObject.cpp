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

void GameObject::RefreshActivity() {
    const Transform* parent = _transform.Parent();
    const bool now = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) return;  // nothing below changes either
    _activeInHierarchy = now;
    for (Transform* child : _transform.Children()) child->GetGameObject().RefreshActivity();
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    const bool was = _activeInHierarchy;
    _activeSelf = active;
    RefreshActivity();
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
