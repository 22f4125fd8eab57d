#pragma once

#include <functional>

// Starts the remote services and the ad controller once consent and tracking are answered, and
// keeps the consent-region flag (false until a region check answers; nothing runs one yet).
class EUValidator {
public:
    static constexpr const char* _euKey = "eu_key";
    static inline bool IsInEu = false;
    // The services layer hands in its start (remote configuration); empty: nothing to start.
    static inline std::function<void()> StartRemoteServices;

    static void StartActions();
    static void SetEuData();
};
