#pragma once

#include <string>

#include "engine/core/Event.h"

// Remote configuration. No service is wired in yet: Initialize fetches nothing and no value is
// ever raised, so every consumer keeps its stored or built-in defaults.
class RemoteServicesInit {
public:
    static inline Event<const std::string&, const std::string&> OnRemoteConfigFetched;
    static void Initialize() { _initialized = true; }
    static bool IsInitialized() { return _initialized; }
    static void ResetForTests() { _initialized = false; }

private:
    static inline bool _initialized = false;
};
