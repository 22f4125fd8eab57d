#pragma once

#include "engine/core/Component.h"

// Clips everything below its object to the object's rectangle, for drawing and for pointer hits
// (a scroll view's viewport carries one, so rows scrolled out of sight cannot be tapped).
class RectMask : public Component {};
