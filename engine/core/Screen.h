#pragma once

#include "engine/core/Math.h"

// The drawing surface in pixels, kept up to date by the frame loop from the back-end.
struct ScreenInfo {
    int width = 1280;
    int height = 720;
    Rect safeArea{0, 0, 1280, 720};  // pixels, origin at the lower-left corner
    float dpi = 96;
    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
};

// The current engine's screen.
class Screen {
public:
    static int Width();
    static int Height();
    static float Aspect();
    static Rect SafeArea();
    static float Dpi();
};
