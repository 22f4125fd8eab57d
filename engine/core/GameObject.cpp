#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

GameObject::GameObject(Key, SceneManager& manager, std::string name)
    : _manager(&manager), _name(std::move(name)), _transform(std::make_unique<Transform>(Transform::Key{})) {
    _transform->_gameObject = this;
    _transform->_awoken = true;
    _transform->_enableCalled = false;
}

GameObject::~GameObject() {
    _components.clear();
    _transform.reset();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().Scenes().CreateObject(std::move(name), parent);
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = _transform.get(); t; t = t->Parent())
        if (!t->GetGameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    _manager->ActivationChanged(*this, was);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    _manager->ComponentAdded(ref);
}
