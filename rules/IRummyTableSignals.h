#pragma once

#include <cstdint>

// The requirement ticks of the table screen (pure run, second run, zero points).
enum class RummyTick : std::uint8_t { FirstLife, SecondLife, ZeroPoint };

// What the rules tell the table screen about the human's hand. The table shows or hides the
// ticks (and opens its ticks panel the first time one is shown); the default does nothing.
class IRummyTableSignals {
public:
    virtual ~IRummyTableSignals() = default;
    // Hide all three ticks.
    virtual void HideTicks() {}
    // Show or hide one tick; every life-flag pass of the human's hand sets all three so.
    virtual void SetTick(RummyTick /*tick*/, bool /*shown*/) {}
};
