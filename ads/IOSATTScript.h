#pragma once

#include "engine/core/Event.h"

// The tracking-permission request of phones that have one; elsewhere it is answered at once.
class IOSATTScript {
public:
    static inline Event<> OnAATConfirmed;
    static void RequestAppTrackingConfirmation() { OnAATConfirmed.Invoke(); }
};
