#pragma once

#include <functional>

#include "engine/core/Component.h"

class Camera;
class GameObject;
class Transform;

// A little sparkle wherever the player touches the screen: a copy of the effect is made under
// this object at the touch and removed 2 s later. On a canvas it draws above every other canvas.
class onTouchParticle final : public Component {
public:
    using EffectTemplate = std::function<GameObject&(Transform* parent)>;
    static constexpr float Lifetime = 2;

    EffectTemplate OnTouchParticleEffect = DefaultSparkle;
    Camera* mainCamera = nullptr;  // null: the main camera

    // Gold specks that burst out and fade (a widget: put it under a canvas).
    static GameObject& DefaultSparkle(Transform* parent);

protected:
    void Start() override;
    void Update() override;
};
