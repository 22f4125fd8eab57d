/*
 * Checks the camera's two calculations: the orthographic size chosen for a screen shape, and the
 * conversion between pixels and world points, with a headless back-end supplying the screen size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HeadlessApp.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace {

TEST(Camera, TableSizeFollowsTheAspectSteps) {
    struct Case {
        float aspect, current, expected;
    };
    // The pairs sit on both sides of each step: 1.7 and up gives 6, 1.6 and up 6.8, 1.33 and up 7.
    // Below that the current size is kept, as 5 and 7.5 show.
    for (const Case& c : std::vector<Case>{{2.17f, 5, 6},
                                           {1.78f, 5, 6},
                                           {1.7f, 5, 6},
                                           {1.69f, 5, 6.8f},
                                           {1.6f, 5, 6.8f},
                                           {1.59f, 5, 7},
                                           {1.5f, 5, 7},
                                           {1.33f, 5, 7},
                                           {1.32f, 5, 5},
                                           {1.25f, 7.5f, 7.5f}}) {
        EXPECT_FLOAT_EQ(Camera::TableOrthographicSize(c.aspect, c.current), c.expected) << c.aspect;
    }
}

TEST(Camera, ConvertsBetweenScreenAndWorld) {
    HeadlessApp h(std::make_unique<NullBackend>(Vector2Int{2400, 1080}));
    h.app.RunFrame(0);  // the screen size comes from the back-end
    GameObject& o = h.Make("camera");
    Camera& cam = o.AddComponent<Camera>();
    cam.OrthographicSize = Camera::TableOrthographicSize(Screen::Aspect(), cam.OrthographicSize);
    o.GetTransform().SetPosition({1, 0, -10});
    EXPECT_FLOAT_EQ(cam.OrthographicSize, 6);
    // The size is half the visible height, so the top corner is 6 up and 6 * 2400 / 1080 = 13.33
    // across, plus the camera's x of 1. Depth 10 from z -10 lands on z 0.
    const Vector3 corner = cam.ScreenToWorldPoint({2400, 1080, 10});
    EXPECT_NEAR(corner.x, 1 + 6 * 2400.0f / 1080.0f, 1e-4);
    EXPECT_NEAR(corner.y, 6, 1e-5);
    EXPECT_NEAR(corner.z, 0, 1e-5);
    const Vector3 back = cam.WorldToScreenPoint({1, 0, 0});
    EXPECT_NEAR(back.x, 1200, 1e-3);
    EXPECT_NEAR(back.y, 540, 1e-3);
    EXPECT_EQ(Camera::Main(), &cam);
}

}  // namespace
