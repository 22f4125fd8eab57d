#pragma once

#include <cstdint>

// The requirement ticks of the table screen (pure run, second run, zero points).
enum class RummyTick : std::uint8_t { FirstLife, SecondLife, ZeroPoint };

// What the rules tell the table screen about the human's hand. The table shows the ticks and
// runs the once-per-game announcement; the default does nothing.
class IRummyTableSignals {
public:
    virtual ~IRummyTableSignals() = default;
    // Hide all three ticks (every typing pass starts so for the human).
    virtual void HideTicks() {}
    // Show one tick; with announce, the table also announces it if not yet done this game.
    virtual void ShowTick(RummyTick, bool /*announce*/) {}
};
