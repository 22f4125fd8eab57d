/*
 * Finds the per-user settings file, parses it into one record and publishes that record for the
 * whole process. Both Load overloads end in Apply, which replaces the stored record and copies the
 * addresses that ZeltoConstants::Url holds. storePageUrl is not among them and is reached through
 * Current().
 */
#include "services/AppSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Platform.h"
#include "progression/ZeltoConstants.h"

std::filesystem::path AppSettings::Folder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config && std::filesystem::path(config).is_absolute())
        return std::filesystem::path(config) / Platform::Identifier();
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the working directory, giving ./.config/<app id>.
    return std::filesystem::path(home && *home ? home : ".") / ".config" / Platform::Identifier();
}

void AppSettings::Load() {
    Load(Folder() / "settings.json");
}

void AppSettings::Load(const std::filesystem::path& file) {
    // Starts from the defaults, so a load that finds no usable file still reaches Apply and
    // overwrites what an earlier load had set.
    AppSettingsData data;
    // With an error code, exists answers false on a failed lookup instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!in && !in.eof()) {
            EngineLog::Error("Failed to read the settings file " + file.string());
        } else if (auto parsed = FromJsonText<AppSettingsData>(text.str(), &error)) {
            data = std::move(*parsed);
        } else {
            EngineLog::Error("Failed to parse the settings file " + file.string() + ": " + error);
        }
    }
    Apply(data);
}

void AppSettings::Apply(const AppSettingsData& data) {
    _data = data;
    ZeltoConstants::Url::PrivacyPolicy = data.privacyPolicyUrl;
    ZeltoConstants::Url::TermsOfUse = data.termsOfUseUrl;
    ZeltoConstants::Url::CompanySite = data.companySiteUrl;
    ZeltoConstants::Url::About = data.aboutUrl;
    ZeltoConstants::Url::Feedback = data.feedbackUrl;
}

void AppSettings::ResetForTests() {
    Apply(AppSettingsData{});
}
