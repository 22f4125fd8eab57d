/*
 * Maps between screen pixels, 0..1 viewport fractions and world units for an orthographic view.
 * The conversions meet in VisibleWorldRect, worked out afresh on each call from the transform's
 * position, OrthographicSize and the current engine's screen, so a resize or a moved camera shows
 * at once. Only the position is read; turning the transform does not turn the rectangle.
 */
#include "engine/core/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
const ScreenInfo& CurrentScreen() {
    return Engine::Current().GetScreen();
}
}  // namespace

float Camera::Aspect() const {
    return CurrentScreen().Aspect();
}

Vector2 Camera::VisibleSize() const {
    return {2 * OrthographicSize * Aspect(), 2 * OrthographicSize};
}

Rect Camera::VisibleWorldRect() const {
    const Vector2 size = VisibleSize();
    const Vector3 c = GetTransform().Position();
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const ScreenInfo& s = CurrentScreen();
    // A screen side of 0 gives the middle, 0.5, instead of dividing by zero. On a 1920 wide screen
    // x = 480 gives 0.25.
    const Vector3 viewport{s.width > 0 ? screen.x / static_cast<float>(s.width) : 0.5f,
                           s.height > 0 ? screen.y / static_cast<float>(s.height) : 0.5f, screen.z};
    return ViewportToWorldPoint(viewport);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Rect r = VisibleWorldRect();
    const Vector3 c = GetTransform().Position();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, c.z + viewport.z};
}

// Undoes ScreenToWorldPoint while screen and rectangle have an area. With a rectangle from x = -10
// and 20 wide, world x = 5 lies at 0.75 of the screen's width.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const ScreenInfo& s = CurrentScreen();
    const Rect r = VisibleWorldRect();
    const Vector3 c = GetTransform().Position();
    return {r.width > 0 ? (world.x - r.x) / r.width * static_cast<float>(s.width) : 0,
            r.height > 0 ? (world.y - r.y) / r.height * static_cast<float>(s.height) : 0, world.z - c.z};
}

Camera& Camera::CreateMain(Color background, float orthographicSize) {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.BackgroundColor = background;
    camera.OrthographicSize = orthographicSize;
    return camera;
}

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : engine->Scenes().FindObjectsOfType<Camera>()) {
        if (!camera->Enabled()) continue;
        if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
        // Only a fallback: the loop goes on, as a tagged camera may come later.
        if (!first) first = camera;
    }
    return first;
}

// Tested from the widest down, so the first match wins: 16:9 (about 1.78) gives 6, 3:2 gives 7,
// 5:4 keeps current.
float Camera::TableOrthographicSize(float aspect, float current) {
    if (aspect >= 1.7f) return 6.0f;
    if (aspect >= 1.6f) return 6.8f;
    if (aspect >= 1.33f) return 7.0f;
    return current;
}
