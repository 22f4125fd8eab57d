/*
 * Keeps scaled and unscaled time, both moved on by the one delta handed to Advance.
 */
#include "engine/core/Clock.h"

#include <cmath>

Clock::Clock(Source source) : _source(source), _origin(std::chrono::steady_clock::now()) {}

void Clock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) return;
    _timeScale = scale;
}

double Clock::RealNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _origin).count();
}

double Clock::MeasureRealDelta() {
    const double now = RealNow();
    double delta = now - _lastMeasure;
    // Moved on by the full time, before the clamp: after a 3 s stall 0.25 is returned and the rest
    // is dropped, not carried over.
    _lastMeasure = now;
    if (delta < 0) delta = 0;
    if (delta > _maxDelta) delta = _maxDelta;
    return delta;
}

void Clock::Advance(double unscaledDelta) {
    // Negated so that NaN also becomes 0; the frame still counts.
    if (!(unscaledDelta > 0)) unscaledDelta = 0;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    ++_frameCount;
}
