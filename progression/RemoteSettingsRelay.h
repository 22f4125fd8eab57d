#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

// Remote settings reach this layer through here: the remote-configuration service (a layer
// beside this one) publishes every fetched value, and listeners here never include it.
class RemoteSettingsRelay {
public:
    // Raised once per published key and value.
    static Event<const std::string&, const std::string&>& OnRemoteDataObtained();

    // The service hands over one fetched value.
    static void Publish(const std::string& key, const std::string& value);

    // The last value of a key: from the service when it answers, else the last one published.
    using Provider = std::function<std::optional<std::string>(const std::string& key)>;
    static void SetProvider(Provider provider);
    static std::optional<std::string> Request(const std::string& key);

    static void ResetForTests();

private:
    static std::map<std::string, std::string>& Last();
    static Provider& CurrentProvider();
};
