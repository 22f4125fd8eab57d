/*
 * Keeps one acceptance record per policy version by appending the version to the storage key. A
 * query with an empty version switches the version in force to the build's, while an explicit one
 * leaves it alone; AcceptPrivacyPolicy writes under whichever is in force.
 */
#include "services/PrivacyPolicy.h"

#include <ctime>

#include "progression/LocalData.h"
#include "progression/ZeltoConstants.h"

namespace {
std::string LocalNowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}
}  // namespace

bool PrivacyPolicy::IsPrivacyPolicyAccepted(const std::string& version) {
    std::string v = version;
    if (v.empty()) {
        v = std::to_string(Config::currentversion);
        _privacyPolicyVersion = v;
    }
    const auto data = LocalData::GetObject(key_PrivacyPolicyAccepted + v, PrivacyPolicyData{});
    return data.isAccepted;
}

void PrivacyPolicy::AcceptPrivacyPolicy(bool justUpdateAcceptValue) {
    PrivacyPolicyData data{true, LocalNowText(), _privacyPolicyVersion};
    LocalData::SaveObject(key_PrivacyPolicyAccepted + _privacyPolicyVersion, data);
    // Raised after the save, so a listener that asks again finds the stored record.
    if (!justUpdateAcceptValue) OnPrivacyPolicyAccepted.Invoke();
}

void PrivacyPolicy::ResetForTests() {
    _privacyPolicyVersion = std::string("0");  // assigning the literal itself trips a false g++ 12 warning
    OnPrivacyPolicyAccepted.Clear();
}
