#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"

// What the frame loop needs from the platform (SDL2, or nothing).
class IBackend {
public:
    virtual ~IBackend() = default;
    // Hand pending events to input, waiting at most timeoutSeconds for the first one (0: do not
    // wait; infinity: until something comes). False once the user asked to quit.
    virtual bool PumpEvents(double timeoutSeconds, Input& input) = 0;
    virtual Vector2Int ScreenSize() const = 0;
    virtual Rect SafeArea() const {
        const Vector2Int size = ScreenSize();
        return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    virtual float Dpi() const { return 96; }
    // Draw the engine's objects through its main camera, then show the frame.
    virtual void Render(Engine& engine) = 0;
    virtual void Present() = 0;
    // From any thread: make a waiting PumpEvents return early (work was posted to the main thread).
    virtual void Wake() {}
};

// A back-end with no window: scripted events, a fixed screen size, renders counted.
class NullBackend : public IBackend {
public:
    explicit NullBackend(Vector2Int size = {1280, 720}) : _size(size) {}

    bool PumpEvents(double timeoutSeconds, Input& input) override;
    Vector2Int ScreenSize() const override { return _size; }
    void Render(Engine&) override { ++_renders; }
    void Present() override {}

    void SetScreenSize(Vector2Int size) { _size = size; }
    void PushPointer(const PointerEvent& event) { _events.push_back({false, event}); }
    void PushBack() { _events.push_back({true, {}}); }
    void RequestQuit() { _quit = true; }
    int RenderCount() const { return _renders; }
    double LastTimeout() const { return _lastTimeout; }

private:
    struct Scripted {
        bool back;
        PointerEvent pointer;
    };
    Vector2Int _size;
    std::deque<Scripted> _events;
    bool _quit = false;
    int _renders = 0;
    double _lastTimeout = 0;
};

// The frame loop. One frame: main-thread work and input, Update, routines, tweens, particles,
// LateUpdate, draw, then pending destroys and the scene change. With the real clock, Run sleeps in
// the back-end until the next wake-up when nothing animates. With the manual clock, Advance and
// JumpToNextWakeUp drive virtual time by hand.
class Application {
public:
    explicit Application(std::unique_ptr<IBackend> backend, Clock::Source source = Clock::Source::Manual);
    ~Application();

    Engine& GetEngine() { return *_engine; }
    IBackend& Backend() { return *_backend; }

    // The real loop: until the back-end reports quit or Quit() is called. Returns the exit code.
    int Run();
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return _quit; }
    void SetTargetFrameRate(int fps);

    // One frame that advances time by unscaledDelta (pending back-end events are taken first).
    void RunFrame(double unscaledDelta);

    // Manual clock: frames of `step` until `seconds` of unscaled time have passed (the last frame
    // shorter), events pumped without waiting.
    void Advance(double seconds, double step = 1.0 / 60.0);
    // One frame placed exactly at the next wake-up, or one 60 Hz frame when something animates or
    // a routine checks something every frame.
    // maxSeconds caps the jump. False (and no frame) when nothing is pending at all.
    bool JumpToNextWakeUp(double maxSeconds = std::numeric_limits<double>::infinity());
    // For a driver whose frames nobody sees (the simulator): JumpToNextWakeUp never places two
    // frames closer than one 60 Hz frame (waits that end within it come due together), and while
    // nothing but tweens animates it leaps to the next tween's end instead of stepping through it.
    void SetFramesUnseen(bool unseen) { _framesUnseen = unseen; }
    bool FramesUnseen() const { return _framesUnseen; }
    // Headless run of virtual seconds: 60 Hz frames, or jumps from wake-up to wake-up (with 60 Hz
    // frames while something animates). Ends exactly at the target time.
    enum class Stepping { Fixed60Hz, JumpToWakeUps };
    void RunFor(double seconds, Stepping stepping = Stepping::Fixed60Hz);

    // Something animates: a tween or particle flight runs, a routine waits for a frame or a
    // predicate, a component asked for a frame, or work waits in the main-thread queue.
    bool Animating() const;
    // Unscaled seconds until the next frame is needed: 0 while animating, infinity when idle.
    double TimeUntilNextWakeUp() const;

    std::uint64_t FramesRun() const { return _frames; }
    Event<bool>& OnFocusChanged() { return _focusChanged; }  // the back-end raises it
    Event<>& OnQuitting() { return _quitting; }

private:
    void Frame(double unscaledDelta);
    bool OthersAnimating() const;  // Animating, tweens apart
    void SyncScreen();
    std::unique_ptr<IBackend> _backend;
    std::unique_ptr<Engine> _engine;
    bool _quit = false;
    int _exitCode = 0;
    double _frameInterval = 1.0 / 60.0;
    std::uint64_t _frames = 0;
    bool _framesUnseen = false;
    Event<bool> _focusChanged;
    Event<> _quitting;
};
