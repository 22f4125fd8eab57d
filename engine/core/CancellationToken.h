#pragma once

#include <memory>

#include "engine/core/Event.h"

// Cancellation for long tasks: a source cancels, its tokens see it. A default token is never
// cancelled. Routines check IsCancelled() or wait with Wait::Cancelled(token) / Wait::...Unless(token).
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancelled() const { return _state && _state->cancelled; }
    bool CanBeCancelled() const { return static_cast<bool>(_state); }
    // Called once when the source is cancelled (at once when already cancelled).
    [[nodiscard]] Event<>::Subscription OnCancelled(std::function<void()> listener) const;

private:
    friend class CancellationSource;
    struct State {
        bool cancelled = false;
        Event<> cancelledEvent;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<CancellationToken::State>()) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancelled() const { return _state->cancelled; }
    // Idempotent: listeners run on the first call only.
    void Cancel() {
        if (_state->cancelled) return;
        _state->cancelled = true;
        auto keep = _state;
        keep->cancelledEvent.Invoke();
        keep->cancelledEvent.Clear();
    }

private:
    std::shared_ptr<CancellationToken::State> _state;
};

inline Event<>::Subscription CancellationToken::OnCancelled(std::function<void()> listener) const {
    if (!_state) return {};
    if (_state->cancelled) {
        listener();
        return {};
    }
    return _state->cancelledEvent.Subscribe(std::move(listener));
}
