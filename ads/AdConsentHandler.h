#pragma once

#include "engine/core/Event.h"

// Advertising consent. Without a consent service there is nothing to ask: the request completes
// at once, so start-up always goes on.
class AdConsentHandler {
public:
    static constexpr const char* KEY_CONSENT = "consent";
    static inline Event<> OnConsentCompleted;

    static void RequestConsent();
    static void ResetConsentData() {}
};
