/*
 * Plays the sound and fireworks of a win by showing one burst object repeatedly at random places.
 * Enabling the component starts the Fireworks routine, which moves BurstEffect, switches it on,
 * waits and switches it off. For a burst made by DefaultBurst, each switch-on runs
 * FireworkBurst::OnEnable, which resets the sparks and sends them out again.
 */
#include "lobby/WinAnimationScript.h"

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
#include "rules/Random.h"
#include "ui/MainAudioManager.h"

namespace {
// Sparks fly out from the centre and fade each time the burst is shown.
class FireworkBurst final : public Component {
protected:
    void OnEnable() override {
        int i = 0;
        const int count = GetTransform().ChildCount();
        for (Transform* spark : GetTransform().Children()) {
            // Spreads the sparks evenly over a circle: with 16 they are 22.5 degrees apart, and
            // spark 4 flies straight up to (0, 190).
            const float angle = static_cast<float>(i++) * 2 * Mathf::Pi / static_cast<float>(count);
            // Tweens left from an earlier showing would pull against the reset and the new ones.
            Tween::KillTweensOf(*spark);
            spark->SetLocalPosition(Vector3::Zero());
            spark->SetLocalScale(Vector3::One());
            Tween::LocalMove(*spark, {std::cos(angle) * 190, std::sin(angle) * 190, 0}, 0.8f)
                .SetEase(Ease::OutQuad);
            Tween::Scale(*spark, 0.3f, 0.9f);
            if (auto* image = spark->GetGameObject().GetComponent<Image>()) {
                image->SetAlpha(1);
                // The fade is bound to the image, not the transform, so it has to be stopped
                // separately.
                Tween::KillTweensOf(*image);
                Tween::Fade(
                    image, [image]() -> Color& { return image->ColorRef(); }, 0, 0.9f)
                    .SetEase(Ease::InQuad);
            }
        }
    }
};

constexpr Color SparkColors[] = {Color::FromRgba8(255, 214, 90), Color::FromRgba8(255, 110, 90),
                                 Color::FromRgba8(120, 200, 255), Color::FromRgba8(150, 240, 140)};
}  // namespace

GameObject& WinAnimationScript::DefaultBurst(Transform* parent) {
    GameObject& burst = GameObject::Create("FireworkBurst", parent);
    burst.AddComponent<RectTransform>().SetSizeDelta({0, 0});
    constexpr int sparks = 16;
    for (int i = 0; i < sparks; ++i) {
        RectTransform& spark = Style::MakeRect(burst.GetTransform(), "Spark" + std::to_string(i));
        spark.SetSizeDelta({22, 22});
        auto& image = spark.GetGameObject().AddComponent<Image>();
        image.SetColor(SparkColors[i % 4]);
        // Half of the 22-unit side, which rounds the square into a disc.
        image.SetCornerRadius(11);
        image.SetRaycastTarget(false);
    }
    burst.AddComponent<FireworkBurst>();
    // Left inactive, so that switching it on is what launches the sparks.
    burst.SetActive(false);
    return burst;
}

Vector3 WinAnimationScript::PlaceFor(Vector3 tablePoint) const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    Camera* camera = Camera::Main();
    if (!canvas) return tablePoint;
    Vector2 canvasPoint;
    // With a camera the point goes from table to screen to canvas. Without one a fixed scale
    // stands in, so (2, 3) becomes (180, 270).
    if (camera)
        canvasPoint = canvas->ScreenToCanvas(camera->WorldToScreenPoint(tablePoint).XY());
    else
        canvasPoint = tablePoint.XY() * 90.0f;  // the table camera's scale on the reference canvas
    return canvas->GetTransform().TransformPoint(Vector3(canvasPoint));
}

void WinAnimationScript::OnEnable() {
    _shown = 0;
    StartRoutine(Fireworks());
}

Routine WinAnimationScript::Fireworks() {
    if (auto* audio = MainAudioManager::GetInstance())
        audio->PlayAudio(SoundToPlayEnum::game_completed, true);
    for (int i = 0; i < Bursts; ++i) {
        if (BurstEffect) {
            Random& random = Random::Shared();
            const float x = random.Range(-5.0f, 5.0f);
            const float y = random.Range(0.0f, 4.0f);
            BurstEffect->GetTransform().SetPosition(PlaceFor({x, y, 0}));
            BurstEffect->SetActive(true);
            ++_shown;
        }
        // Real time keeps the pace of one burst a second whatever the time scale is.
        co_await Wait::Realtime(1);
        // The burst has to go inactive here, or the next SetActive(true) would not trigger
        // OnEnable again.
        if (BurstEffect) BurstEffect->SetActive(false);
    }
}
