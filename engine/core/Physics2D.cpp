/*
 * Keeps the set of touch areas, answers which of them lie under a world point, and turns pointer
 * events into calls on the components of the area hit. Point queries walk every listed collider
 * and rank the hits by one shared ordering. A press remembers its collider per pointer id, and
 * later moves and the release go to that collider without a new hit test, except the one that
 * decides a click.
 */
#include "engine/core/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "engine/core/BoxCollider2D.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void ColliderWorld::Add(BoxCollider2D& collider) {
    // Adding a collider already listed gives it a new, higher number, so it counts as the latest
    // enabled.
    _colliders[&collider] = ++_next;
}

void ColliderWorld::Remove(const BoxCollider2D& collider) {
    _colliders.erase(&collider);
}

namespace {
struct Hit {
    BoxCollider2D* collider;
    SortingKey key;
    float z;
    std::uint64_t order;
};
// Topmost first (see OverlapPointAll).
bool Above(const Hit& a, const Hit& b) {
    // Negated fields sort high to low under the plain less-than: layer 2 beats layer 1 because -2
    // < -1. Numbers differ between colliders, so two hits never tie fully.
    return std::make_tuple(-a.key.layer, -a.key.order, a.z, -static_cast<long long>(a.order)) <
           std::make_tuple(-b.key.layer, -b.key.order, b.z, -static_cast<long long>(b.order));
}
template <typename F>
void ForEachHit(const std::map<const BoxCollider2D*, std::uint64_t>& colliders, Vector2 world, F&& f) {
    for (const auto& [ptr, order] : colliders) {
        // The key is const so that Remove can look up a const collider; Add took it as non-const,
        // so the cast is sound.
        auto* collider = const_cast<BoxCollider2D*>(ptr);
        if (!collider->IsActiveAndEnabled() || !collider->OverlapPoint(world)) continue;
        f(Hit{collider, collider->HitSortingKey(), collider->GetTransform().Position().z, order});
    }
}
}  // namespace

BoxCollider2D* ColliderWorld::OverlapPoint(Vector2 world) const {
    // A tap asks for the topmost only: the least hit in that order, without a list or a sort.
    Hit best{};
    bool any = false;
    ForEachHit(_colliders, world, [&](const Hit& hit) {
        if (!any || Above(hit, best)) best = hit;
        any = true;
    });
    return any ? best.collider : nullptr;
}

std::vector<BoxCollider2D*> ColliderWorld::OverlapPointAll(Vector2 world) const {
    std::vector<Hit> hits;
    ForEachHit(_colliders, world, [&](const Hit& hit) { hits.push_back(hit); });
    std::sort(hits.begin(), hits.end(), Above);
    std::vector<BoxCollider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) {
    return Engine::Current().Colliders().OverlapPoint(world);
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    return Engine::Current().Colliders().OverlapPointAll(world);
}

namespace {
template <typename F>
void SendToObject(BoxCollider2D& collider, F&& f) {
    // Weak references are gathered before the first call because a handler may delete components
    // or change the list being walked.
    std::vector<WeakRef<Component>> targets;
    for (const auto& c : collider.GetGameObject().Components()) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) f(*c);
}
}  // namespace

bool WorldInputLayer::HandlePointer(const PointerEvent& event) {
    Camera* camera = Camera::Main();
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.screenPosition = event.position;
    if (camera) {
        const Vector3 w = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0});
        data.worldPosition = {w.x, w.y, 0};
    }
    auto topmost = [&]() -> BoxCollider2D* {
        if (!camera) return nullptr;
        return _world.OverlapPoint(data.worldPosition.XY());
    };
    switch (event.phase) {
        case PointerPhase::Down: {
            BoxCollider2D* hit = topmost();
            if (!hit) {
                // A press that misses also forgets an older press of this pointer, so its later
                // moves and release pass on.
                _pressed.erase(event.pointerId);
                return false;
            }
            _pressed[event.pointerId] = hit;
            SendToObject(*hit, [&](Component& c) { c.OnPointerDown(data); });
            return true;
        }
        case PointerPhase::Move: {
            auto it = _pressed.find(event.pointerId);
            if (it == _pressed.end()) return false;
            // If the pressed collider is gone, the move is still consumed.
            if (BoxCollider2D* pressed = it->second.Get())
                SendToObject(*pressed, [&](Component& c) { c.OnPointerDrag(data); });
            return true;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            auto it = _pressed.find(event.pointerId);
            if (it == _pressed.end()) return false;
            // Copied out because the erase destroys the map's own reference.
            WeakRef<BoxCollider2D> pressedRef = it->second;
            _pressed.erase(it);
            BoxCollider2D* pressed = pressedRef.Get();
            if (!pressed) return true;
            SendToObject(*pressed, [&](Component& c) { c.OnPointerUp(data); });
            // Checked again after OnPointerUp, whose handlers may delete or disable the collider.
            // A cancel never clicks.
            if (event.phase == PointerPhase::Up && pressedRef && topmost() == pressedRef.Get())
                SendToObject(*pressedRef.Get(), [&](Component& c) { c.OnPointerClick(data); });
            return true;
        }
    }
    return false;
}
