/*
 * Passes remote settings from a publisher to listeners and remembers the last value of each key.
 * Request asks the provider first and falls back to that memory, giving nullopt when neither knows
 * the key.
 */
#include "progression/RemoteSettingsRelay.h"

Event<const std::string&, const std::string&>& RemoteSettingsRelay::OnRemoteDataObtained() {
    static Event<const std::string&, const std::string&> event;
    return event;
}

std::map<std::string, std::string>& RemoteSettingsRelay::Last() {
    static std::map<std::string, std::string> last;
    return last;
}

RemoteSettingsRelay::Provider& RemoteSettingsRelay::CurrentProvider() {
    static Provider provider;
    return provider;
}

void RemoteSettingsRelay::Publish(const std::string& key, const std::string& value) {
    // Stored before the event is raised, so a listener that calls Request finds the new value in
    // the fallback.
    Last()[key] = value;
    OnRemoteDataObtained().Invoke(key, value);
}

void RemoteSettingsRelay::SetProvider(Provider provider) {
    CurrentProvider() = std::move(provider);
}

std::optional<std::string> RemoteSettingsRelay::Request(const std::string& key) {
    if (CurrentProvider())
        if (auto value = CurrentProvider()(key)) return value;
    auto it = Last().find(key);
    if (it == Last().end()) return std::nullopt;
    return it->second;
}

void RemoteSettingsRelay::ResetForTests() {
    OnRemoteDataObtained().Clear();
    Last().clear();
    CurrentProvider() = nullptr;
}
