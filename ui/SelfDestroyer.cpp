/*
 * Destroys the parent object from OnEnable, so merely enabling this component triggers the
 * removal.
 */
#include "ui/SelfDestroyer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void SelfDestroyer::OnEnable() {
    Transform* parent = GetTransform().Parent();
    Destroy(parent ? parent->GetGameObject() : GetGameObject());
}
