#include "engine/core/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // The local x and y do not depend on the depth handed in (turns are about z): none is looked up.
    Vector3 s;
    const Vector3 local = GetTransform().InverseTransformPoint(Vector3{world.x, world.y, 0}, s);
    if (s.x == 0 || s.y == 0) return false;
    return std::fabs(local.x - Offset.x) <= Size.x / 2 && std::fabs(local.y - Offset.y) <= Size.y / 2;
}

SortingKey BoxCollider2D::HitSortingKey() const {
    for (const auto& c : GetGameObject().Components())
        if (auto key = c->GetSortingKey()) return *key;
    return {};
}

void BoxCollider2D::OnEnable() {
    Engine::Current().Colliders().Add(*this);
}

void BoxCollider2D::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->Colliders().Remove(*this);
}
