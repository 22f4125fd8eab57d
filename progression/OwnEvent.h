#pragma once

#include "engine/core/Event.h"

// An event that belongs to the record holding it: copying or assigning the record copies its
// data but never its listeners, so a view that follows a live item keeps following it when the
// item's data is replaced, and a copy handed out carries nobody's callbacks.
template <typename... Args>
class OwnEvent : public Event<Args...> {
public:
    OwnEvent() = default;
    OwnEvent(const OwnEvent&) : Event<Args...>() {}
    OwnEvent& operator=(const OwnEvent&) { return *this; }
};
