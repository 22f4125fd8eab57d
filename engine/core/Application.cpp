/*
 * Turns platform events and elapsed time into engine frames. The ways of driving it differ in the
 * delta they pick for Frame: Run measures real time between waits in the back-end, Advance cuts a
 * span into steps, and JumpToNextWakeUp asks routines and tweens when something is next due. Frame
 * then moves the clock and runs input, updates, routines, tweens and particles in a fixed order
 * before drawing. The same queries that tell whether something animates decide how long Run may
 * sleep and how far a jump may go.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kFrame60 = 1.0 / 60.0;
}  // namespace

bool NullBackend::PumpEvents(double timeoutSeconds, Input& input) {
    // The timeout is only recorded, never waited on, so scripted runs do not block.
    _lastTimeout = timeoutSeconds;
    while (!_events.empty()) {
        const Scripted e = _events.front();
        _events.pop_front();
        if (e.back)
            input.QueueBack();
        else
            input.QueuePointer(e.pointer);
    }
    return !_quit;
}

Application::Application(std::unique_ptr<IBackend> backend, Clock::Source source)
    : _backend(std::move(backend)), _engine(std::make_unique<Engine>(source)) {
    if (!_backend) _backend = std::make_unique<NullBackend>();
    IBackend* b = _backend.get();
    // The hook holds a raw pointer to the back-end, so the destructor has to clear it before the
    // back-end goes.
    MainThreadQueue::Instance().SetOnPost([b] { b->Wake(); });
    SyncScreen();
}

Application::~Application() {
    MainThreadQueue::Instance().SetOnPost({});
    // Torn down here, while the back-end and this object's events still exist for anything the
    // engine's teardown reaches.
    _engine.reset();
}

void Application::Quit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
}

void Application::SetTargetFrameRate(int fps) {
    // 60 gives a sixtieth of a second between frame starts; zero or less gives no pacing at all.
    _frameInterval = fps > 0 ? 1.0 / fps : 0;
}

void Application::SyncScreen() {
    ScreenInfo& s = _engine->GetScreen();
    const Vector2Int size = _backend->ScreenSize();
    s.width = size.x;
    s.height = size.y;
    s.safeArea = _backend->SafeArea();
    s.dpi = _backend->Dpi();
}

void Application::RunFrame(double unscaledDelta) {
    _backend->PumpEvents(0, _engine->GetInput());
    Frame(unscaledDelta);
}

void Application::Frame(double unscaledDelta) {
    Engine& e = *_engine;
    Clock& clock = e.GetClock();
    clock.Advance(unscaledDelta);
    // Cleared before the updates run, so a request made during this frame still counts for the
    // next one.
    e.ClearFrameRequest();
    SyncScreen();
    SceneManager& scenes = e.Scenes();
    scenes.BeginFrame();
    try {
        MainThreadQueue::Instance().Drain();
    } catch (const std::exception& ex) {
        // Failing work is logged and the frame goes on with input and updates.
        EngineLog::Error(std::string("Work handed to the main thread failed: ") + ex.what());
    }
    e.GetInput().Dispatch();
    scenes.RunUpdate();
    e.Routines().Step();
    e.Tweens().Step(clock.DeltaTime(), clock.UnscaledDeltaTime(), clock.FrameCount());
    e.Particles().Step(clock.DeltaTime(), clock.UnscaledDeltaTime());
    scenes.RunLateUpdate();
    _backend->Render(e);
    _backend->Present();
    scenes.EndFrame();
    ++_frames;
}

bool Application::Animating() const {
    return OthersAnimating() || _engine->Tweens().Animating();
}

bool Application::OthersAnimating() const {
    Engine& e = *_engine;
    return e.FrameRequested() || e.Particles().Animating() || e.GetInput().HasPendingEvents() ||
           !MainThreadQueue::Instance().Empty() || !e.Scenes().PendingSceneName().empty();
}

double Application::TimeUntilNextWakeUp() const {
    if (Animating()) return 0;
    return _engine->Routines().TimeUntilNextWakeUp();
}

int Application::Run() {
    Clock& clock = _engine->GetClock();
    clock.MeasureRealDelta();
    double lastFrameStart = clock.RealNow();
    while (!_quit) {
        double wait = TimeUntilNextWakeUp();
        // Measured from the last frame's start, so its work counts: at 60 fps a 5 ms frame leaves
        // about 11.7 ms to wait.
        if (wait == 0) wait = std::max(0.0, _frameInterval - (clock.RealNow() - lastFrameStart));
        if (!_backend->PumpEvents(wait, _engine->GetInput())) break;
        if (_quit) break;
        lastFrameStart = clock.RealNow();
        Frame(clock.MeasureRealDelta());
    }
    // Raised before the exit code is read, so a handler that calls Quit with another code still
    // changes the result.
    _quitting.Invoke();
    return _exitCode;
}

void Application::Advance(double seconds, double step) {
    // A step of zero would never use up the time left; the negated test catches NaN too.
    if (!(step > 0)) step = kFrame60;
    double left = seconds;
    // The tolerance keeps a rounding remainder from becoming an extra frame. Advance(0.04) runs
    // two full 60 Hz steps and one of about 6.7 ms.
    while (left > 1e-12 && !_quit) {
        const double dt = std::min(step, left);
        RunFrame(dt);
        left -= dt;
    }
}

bool Application::JumpToNextWakeUp(double maxSeconds) {
    _backend->PumpEvents(0, _engine->GetInput());
    Engine& e = *_engine;
    // Each part is asked once, and only what can still change the answer: the routines in one
    // look give both their next wake-up and whether one checks something every frame, and
    // neither they nor the tweens are asked when something else wants a 60 Hz frame anyway.
    const bool others = OthersAnimating();
    const bool tweens = !others && e.Tweens().Animating();
    const RoutineScheduler::WakeUp routines =
        others ? RoutineScheduler::WakeUp{0, true} : e.Routines().NextWakeUp();
    double wait = others || tweens ? 0 : routines.seconds;
    if (wait == 0) {
        const bool polled = others || routines.polling;
        if (_framesUnseen && !polled && tweens) {
            // Only tweens move: nobody sees their way, so the frame lands where the first one ends
            // (a hair past, so rounding cannot leave it a step short) or at the next wake-up.
            const double end = e.Tweens().TimeUntilNextEnd(e.GetClock().TimeScale());
            // With a tween ending in 0.3 s and a routine due in 0.2 s, the frame lands at 0.2 s.
            wait = std::min(routines.seconds, end > 0 ? end + 1e-9 : kFrame60);
        } else if (polled || tweens) {
            // A routine that checks something every frame gets 60 Hz frames, not frames of no time.
            wait = kFrame60;
        }
    }
    // Raised before the cap below, so a 2 ms wait becomes 16.7 ms, yet the last frame of RunFor
    // can still be shorter and end on its target.
    if (_framesUnseen) wait = std::max(wait, kFrame60);
    // With a finite cap an idle engine still gets a frame, which jumps the whole cap.
    if (std::isinf(wait) && std::isinf(maxSeconds)) return false;
    wait = std::min(wait, maxSeconds);
    Frame(wait);
    return true;
}

void Application::RunFor(double seconds, Stepping stepping) {
    if (stepping == Stepping::Fixed60Hz) {
        Advance(seconds, kFrame60);
        return;
    }
    const double end = _engine->GetClock().UnscaledTime() + seconds;
    while (!_quit) {
        const double left = end - _engine->GetClock().UnscaledTime();
        if (left <= 1e-12) break;
        JumpToNextWakeUp(left);
    }
}
