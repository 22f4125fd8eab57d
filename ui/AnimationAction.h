#pragma once

#include <cstdint>

// How a panel comes on screen and goes away.
enum class AnimationAction : std::int32_t {
    popUp = 0,
    popIn = 1,
    slideToRight = 2,
    slideToLeft = 3,
    slideUp = 4,
    slideDown = 5,
    fadeInOut = 6,
    noAction = 7,
};
