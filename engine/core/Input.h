#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

// Raw pointer input. Mouse and touch behave alike: a press is Down, moves while pressed are Move,
// the release is Up (Cancel when the system takes the touch away). Positions are screen pixels with
// the origin at the lower-left corner (back-ends flip their y).
enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;  // mouse: 0; touches: the finger
    Vector2 position;
};

// One consumer of input. Layers see each event from the highest priority down; the first that
// handles it (returns true) stops it. Screen-space widgets sit above the world's touch areas.
class InputLayer {
public:
    virtual ~InputLayer() = default;
    virtual bool HandlePointer(const PointerEvent& event) = 0;
    // The back key (Escape, the phone's back button).
    virtual bool HandleBack() { return false; }
};

// Collects events from the back-end and delivers them at the start of a frame. Besides the layers,
// it keeps a polled state of the primary pointer (the first finger down) for code that reads input
// in Update, with whether a layer above the world took the press.
class Input {
public:
    static constexpr int WorldPriority = 0;

    void QueuePointer(const PointerEvent& event);
    void QueueBack();
    bool HasPendingEvents() const { return !_queue.empty(); }

    void AddLayer(InputLayer& layer, int priority);
    void RemoveLayer(const InputLayer& layer);

    // Frame start: clears the per-frame state, then delivers every queued event in order.
    void Dispatch();

    // Primary pointer this frame.
    bool GetPointerDown() const { return _downThisFrame; }
    bool GetPointer() const { return _held; }
    bool GetPointerUp() const { return _upThisFrame; }
    Vector2 PointerPosition() const { return _position; }
    // The current (or last) press was handled by a layer above the world (a widget).
    bool PointerOverUi() const { return _pressTakenAboveWorld; }
    int TouchCount() const { return static_cast<int>(_pressed.size()); }

    // Back key this frame, and whether a layer handled it.
    bool GetBackDown() const { return _backThisFrame; }
    bool BackConsumed() const { return _backConsumed; }
    // Raised for a back press no layer handled.
    Event<>& OnBack() { return _onBack; }

private:
    struct Layer {
        InputLayer* layer;
        int priority;
        std::uint64_t order;
    };
    struct Queued {
        bool back = false;
        PointerEvent pointer;
    };
    void Deliver(const PointerEvent& event);

    std::deque<Queued> _queue;
    std::vector<Layer> _layers;
    std::uint64_t _layerOrder = 0;
    std::vector<int> _pressed;  // pointer ids down, in press order
    int _primary = -1;
    bool _downThisFrame = false, _held = false, _upThisFrame = false;
    bool _pressTakenAboveWorld = false;
    Vector2 _position;
    bool _backThisFrame = false, _backConsumed = false;
    Event<> _onBack;
};
