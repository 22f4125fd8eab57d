#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class SceneManager;
class Camera;

// A scene showing every card design, back, the printed joker, the glow, the joker hat and the
// pictures; scrolled with the mouse wheel or by dragging.
inline constexpr const char* kGallerySceneName = "Gallery";
void BuildGalleryScene(SceneManager& scenes);

// Moves the camera over the gallery between the top and bottom of its content.
class GalleryScroller final : public Component {
public:
    GalleryScroller(float topY, float bottomY) : _topY(topY), _bottomY(bottomY) {}
    void ScrollBy(float worldUnits);
    float CameraY() const;

protected:
    void Start() override;
    void Update() override;

private:
    Camera* _camera = nullptr;
    float _topY, _bottomY;
    bool _dragging = false;
    Vector2 _dragStart;
    float _dragCameraY = 0;
    Event<Vector2, float>::Subscription _wheel;
};
