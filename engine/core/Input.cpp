/*
 * Holds events until Dispatch, then offers them one by one to the layers, which stay sorted so
 * that the first to accept an event ends its trip. Pointer events go through Deliver, which also
 * updates the polled press, hold and release state. Back presses are handled in Dispatch itself
 * and raise OnBack when no layer takes them.
 */
#include "engine/core/Input.h"

#include <algorithm>

void Input::QueuePointer(const PointerEvent& event) {
    _queue.push_back({false, event});
}

void Input::QueueBack() {
    _queue.push_back({true, {}});
}

void Input::AddLayer(InputLayer& layer, int priority) {
    // Dropping an earlier entry first keeps one per layer, so adding a layer again changes its
    // priority and puts it on top of its equals.
    RemoveLayer(layer);
    _layers.push_back({&layer, priority, ++_layerOrder});
    // Highest priority first; among equals, the one added last first (it sits on top).
    std::sort(_layers.begin(), _layers.end(), [](const Layer& a, const Layer& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.order > b.order;
    });
}

void Input::RemoveLayer(const InputLayer& layer) {
    std::erase_if(_layers, [&](const Layer& l) { return l.layer == &layer; });
}

void Input::Dispatch() {
    // Cleared once for the whole batch, so a tap whose Down and Up arrive together leaves both
    // flags set and _held false.
    _downThisFrame = _upThisFrame = false;
    _backThisFrame = _backConsumed = false;
    while (!_queue.empty()) {
        const Queued q = _queue.front();
        _queue.pop_front();
        if (q.back) {
            _backThisFrame = true;
            bool handled = false;
            const auto layers = _layers;
            for (const Layer& l : layers)
                if (l.layer->HandleBack()) {
                    handled = true;
                    break;
                }
            _backConsumed = _backConsumed || handled;
            if (!handled) _onBack.Invoke();
            continue;
        }
        Deliver(q.pointer);
    }
}

void Input::Deliver(const PointerEvent& event) {
    // The polled state follows the primary pointer: the first finger down until it lifts.
    if (event.phase == PointerPhase::Down) {
        if (std::find(_pressed.begin(), _pressed.end(), event.pointerId) == _pressed.end())
            _pressed.push_back(event.pointerId);
        if (_primary < 0) _primary = event.pointerId;
    }
    // Taken before the release below resets _primary, so the Up still counts as the primary's.
    // Fingers still down are not promoted then; the next Down picks the new primary.
    const bool primary = event.pointerId == _primary;
    int handledPriority = -1;
    bool handled = false;
    // A copy, because a handler may add or remove layers while this loop runs.
    const auto layers = _layers;
    for (const Layer& l : layers) {
        // A layer removed by an earlier one during this event is skipped.
        if (std::none_of(_layers.begin(), _layers.end(), [&](const Layer& x) { return x.layer == l.layer; }))
            continue;
        if (l.layer->HandlePointer(event)) {
            handled = true;
            handledPriority = l.priority;
            break;
        }
    }
    if (primary) {
        if (event.phase != PointerPhase::Cancel) _position = event.position;  // a cancel has no place
        switch (event.phase) {
            case PointerPhase::Down:
                _downThisFrame = true;
                _held = true;
                // Set only by a primary press, so the answer holds through the drag and after the
                // release.
                _pressTakenAboveWorld = handled && handledPriority > WorldPriority;
                break;
            case PointerPhase::Move:
                break;
            case PointerPhase::Up:
            case PointerPhase::Cancel:
                _upThisFrame = true;
                _held = false;
                break;
        }
    }
    if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
        std::erase(_pressed, event.pointerId);
        if (primary) _primary = -1;
    }
}
