#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/storage/Json.h"

// One acceptance of the privacy policy, stored per policy version.
struct PrivacyPolicyData {
    bool isAccepted = false;
    std::string acceptedOn;
    std::string version;
};

JSON_RECORD(PrivacyPolicyData, isAccepted, acceptedOn, version)

// Records that the player accepted the privacy policy of a version; a new version asks again.
class PrivacyPolicy {
public:
    static constexpr const char* key_PrivacyPolicyAccepted = "PrivacyPolicyAccepted";
    static inline Event<> OnPrivacyPolicyAccepted;

    // An empty version means this build's and becomes the version in force.
    static bool IsPrivacyPolicyAccepted(const std::string& version = "");
    static void AcceptPrivacyPolicy(bool justUpdateAcceptValue = false);
    static const std::string& PrivacyPolicyVersion() { return _privacyPolicyVersion; }
    static void SetPrivacyPolicyVersion(std::string version) { _privacyPolicyVersion = std::move(version); }

    static void ResetForTests();

private:
    static inline std::string _privacyPolicyVersion = "0";
};
