#pragma once

#include <chrono>
#include <cstdint>

// Game time and real time. The frame loop advances the clock once per frame by the real time
// that passed (real source) or by hand (manual source: tests, the simulator, --screenshot).
// Game time advances by that amount times the time scale (the player's game speed); unscaled
// time ignores the scale.
class Clock {
public:
    enum class Source { Real, Manual };

    explicit Clock(Source source = Source::Manual);

    // The current engine's clock (game code: Clock::Main().DeltaTime(), SetTimeScale(speed)).
    static Clock& Main();

    Source GetSource() const { return _source; }

    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double DeltaTime() const { return _deltaTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    std::uint64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    // Negative, NaN or infinite scales are refused (the old scale stays).
    void SetTimeScale(float scale);

    // Longest real frame the real source passes on (after a stall or a breakpoint).
    void SetMaximumDeltaTime(double seconds) { _maxDelta = seconds; }
    double MaximumDeltaTime() const { return _maxDelta; }

    // Real source: seconds since the last call (clamped to the maximum), for the next frame.
    double MeasureRealDelta();
    // Seconds on the steady clock since this clock was made.
    double RealNow() const;

    // Starts a frame: moves both times on by unscaledDelta (negative counts as 0).
    void Advance(double unscaledDelta);

private:
    Source _source;
    double _time = 0;
    double _unscaledTime = 0;
    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    float _timeScale = 1;
    double _maxDelta = 0.25;
    std::uint64_t _frameCount = 0;
    std::chrono::steady_clock::time_point _origin;
    double _lastMeasure = 0;
};
