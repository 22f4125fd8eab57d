/*
 * Turns each pointer press into a short-lived effect object. Update converts the press to a world
 * position, through the parent canvas if there is one and otherwise through a camera, then has the
 * OnTouchParticleEffect factory build the object under this one and schedules its removal.
 * DefaultSparkle is the factory used unless another is assigned.
 */
#include "ui/onTouchParticle.h"

#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"

void onTouchParticle::Start() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetSortingOrder(1000);
}

void onTouchParticle::Update() {
    Input& input = Engine::Current().GetInput();
    // An empty factory turns the effect off; calling an empty std::function would throw.
    if (!input.GetPointerDown() || !OnTouchParticleEffect) return;
    const Vector2 screen = input.PointerPosition();
    Vector3 world;
    if (Canvas* canvas = GetComponentInParent<Canvas>()) {
        world = canvas->GetTransform().TransformPoint(Vector3(canvas->ScreenToCanvas(screen)));
    } else {
        Camera* camera = mainCamera ? mainCamera : Camera::Main();
        if (!camera) return;
        world = camera->ScreenToWorldPoint(Vector3(screen));
    }
    // Flattens the point to the z = 0 plane, whichever conversion produced it.
    world.z = 0;
    GameObject& spark = OnTouchParticleEffect(&GetTransform());
    spark.GetTransform().SetPosition(world);
    // The spark may be destroyed before the delay ends, for example along with its parent, so the
    // callback checks a weak reference instead of keeping a raw one.
    WeakRef<GameObject> weak(spark);
    Tween::DelayedCall(
        Lifetime,
        [weak] {
            if (GameObject* g = weak.Get()) Destroy(*g);
        },
        true);
}

GameObject& onTouchParticle::DefaultSparkle(Transform* parent) {
    GameObject& root = GameObject::Create("TouchSparkle", parent);
    auto& rootRect = root.AddComponent<RectTransform>();
    // A zero-size root: the specks spread around its position.
    rootRect.SetSizeDelta({0, 0});
    constexpr int specks = 8;
    for (int i = 0; i < specks; ++i) {
        RectTransform& speck = Style::MakeRect(root.GetTransform(), "Speck" + std::to_string(i));
        speck.SetSizeDelta({14, 14});
        auto& image = speck.GetGameObject().AddComponent<Image>();
        image.SetColor(i % 2 ? Palette::Primary : Color::FromRgba8(255, 236, 160));
        // Half of the 14-unit side, which makes the square a circle.
        image.SetCornerRadius(7);
        image.SetRaycastTarget(false);
        // Eight specks sit 45 degrees apart on a circle of radius 60: speck 0 flies to (60, 0),
        // speck 1 to about (42.4, 42.4).
        const float angle = static_cast<float>(i) * 2 * Mathf::Pi / specks;
        const Vector3 to{std::cos(angle) * 60, std::sin(angle) * 60, 0};
        // Move, shrink and fade all take 0.45 s, so they fit well within the 2 s Lifetime. A
        // longer animation needs a longer Lifetime, or it is cut off.
        Tween::LocalMove(speck.GetTransform(), to, 0.45f).SetEase(Ease::OutQuad).SetUpdate(true);
        Tween::Scale(speck.GetTransform(), 0.2f, 0.45f).SetUpdate(true);
        Tween::Fade(
            &image, [&image]() -> Color& { return image.ColorRef(); }, 0, 0.45f)
            .SetUpdate(true);
    }
    return root;
}
