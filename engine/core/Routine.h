#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/CancellationToken.h"

// A timed routine: a C++20 coroutine that waits in game time or real time.
//
//   Routine Blink(Transform& t) {
//       co_await Wait::Seconds(0.8);      // game time (follows the time scale)
//       co_await Wait::Realtime(3);       // real time
//       co_await Wait::NextFrame();
//       co_await Wait::Until([&] { return ready; });
//       co_await OtherRoutine();          // runs it to its end, then goes on
//   }
//
// A Routine is move-only and owns its coroutine: destroying it cancels the routine (and any
// routine it is awaiting). Start one on the scheduler with StartRoutine(owner, routine); it runs at
// once up to its first wait, and afterwards resumes during the frame's routine step.
using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    // Cancels: the coroutine frame and everything it awaits are destroyed.
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle GetHandle() const { return _handle; }

    // Awaiting a routine runs it as a child: the parent resumes when the child ends. An error
    // thrown in the child is rethrown in the parent.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{_handle}; }
    // Awaiting a temporary: the temporary lives in the awaiting frame until the await ends.
    Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// What a suspended routine is waiting for; filled in by the awaiters below.
enum class WaitKind { NextFrame, GameTime, RealTime, Until, Cancelled };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
    CancellationToken token;  // when set, cancelling it ends the wait early
};

namespace detail {
// Registers the suspended coroutine with the scheduler that is running it. Defined in
// RoutineScheduler.cpp; a wait awaited outside a scheduler logs an error and never resumes.
// The request is taken over (its predicate and token are moved out).
void SuspendCurrentRoutine(std::coroutine_handle<> handle, WaitRequest& request, bool* cancelledOut);
}  // namespace detail

// The awaitable every Wait:: function returns. co_await gives true when the wait ran its course,
// false when its cancellation token (Unless) ended it early.
class WaitAwaiter {
public:
    explicit WaitAwaiter(WaitRequest request) : _request(std::move(request)) {}

    // End the wait early when the token is cancelled.
    WaitAwaiter Unless(CancellationToken token) && {
        _request.token = std::move(token);
        return WaitAwaiter(std::move(_request));
    }

    bool await_ready() const {
        if (_request.token.IsCancelled()) return true;
        if (_request.kind == WaitKind::Until) return _request.predicate && _request.predicate();
        return false;
    }
    void await_suspend(std::coroutine_handle<> handle) {
        detail::SuspendCurrentRoutine(handle, _request, &_cancelled);
    }
    bool await_resume() const { return !_cancelled && !_request.token.IsCancelled(); }

private:
    WaitRequest _request;
    bool _cancelled = false;
};

namespace Wait {
// Seconds of game time (scaled by the clock's time scale). Zero or less resumes next frame.
inline WaitAwaiter Seconds(double seconds) {
    return WaitAwaiter({WaitKind::GameTime, seconds, {}, {}});
}
// Seconds of real time (ignores the time scale).
inline WaitAwaiter Realtime(double seconds) {
    return WaitAwaiter({WaitKind::RealTime, seconds, {}, {}});
}
inline WaitAwaiter NextFrame() {
    return WaitAwaiter({WaitKind::NextFrame, 0, {}, {}});
}
// Goes on at once when the predicate already holds; otherwise checks it every frame.
inline WaitAwaiter Until(std::function<bool()> predicate) {
    return WaitAwaiter({WaitKind::Until, 0, std::move(predicate), {}});
}
inline WaitAwaiter While(std::function<bool()> predicate) {
    return Until([p = std::move(predicate)] { return !p(); });
}
// Until the token is cancelled (woken by the cancellation, no polling). Gives false.
inline WaitAwaiter Cancelled(CancellationToken token) {
    return WaitAwaiter({WaitKind::Cancelled, 0, {}, std::move(token)});
}
}  // namespace Wait
