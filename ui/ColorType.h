#pragma once

#include <cstdint>
#include <string_view>

// Colour names understood by the log's colour tags.
enum class ColorType : std::int32_t {
    Aqua = 0,
    Black,
    Blue,
    Brown,
    Cyan,
    Darkblue,
    Fuchsia,
    Green,
    Grey,
    Lightblue,
    Lime,
    Magenta,
    Maroon,
    Navy,
    Olive,
    Orange,
    Purple,
    Red,
    Silver,
    Teal,
    White,
    Yellow
};

// The enumerator's own name ("Lightblue"); "Unknown" for a value outside the list.
std::string_view ColorTypeName(ColorType color);
