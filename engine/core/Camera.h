#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Orthographic camera in world units: OrthographicSize is half the visible height; the width
// follows the screen's aspect. It looks along +z from its transform's x, y; screen points are
// pixels from the lower-left corner.
class Camera final : public Component {
public:
    float OrthographicSize = 5;
    Color BackgroundColor = Color::Black();

    float Aspect() const;         // the current engine's screen
    Vector2 VisibleSize() const;  // world width and height
    Rect VisibleWorldRect() const;

    // z of the screen point is the distance in front of the camera (world z = camera z + it).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The camera tagged "MainCamera", else the first active camera; nullptr when none.
    static Camera* Main();
    // A scene's own camera: an object "Main Camera" tagged "MainCamera" at z = -10, looking at
    // the scene, in the current engine's scene.
    static Camera& CreateMain(Color background, float orthographicSize = 5);

    // The table's rule for the orthographic size from the screen's aspect ratio (width over
    // height): 6 from 1.7 up, 6.8 from 1.6, 7 from 1.33; below that the current size stays.
    static float TableOrthographicSize(float aspect, float current);
};
