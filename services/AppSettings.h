#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/Json.h"

// Settings of whoever ships the game, read from settings.json in $XDG_CONFIG_HOME/<app id>
// (~/.config/<app id>). Every one defaults to empty, which turns its service or link off.
struct AppSettingsData {
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
    std::string companySiteUrl;
    std::string aboutUrl;
    std::string feedbackUrl;
    std::string storePageUrl;
};

JSON_RECORD(AppSettingsData, privacyPolicyUrl, termsOfUseUrl, companySiteUrl, aboutUrl, feedbackUrl,
            storePageUrl)

class AppSettings {
public:
    // $XDG_CONFIG_HOME/<app id> (a relative XDG_CONFIG_HOME is ignored), else ~/.config/<app id>.
    static std::filesystem::path Folder();
    // Reads the file (missing: defaults; unreadable or malformed: logged, defaults) and hands the
    // web addresses to ZeltoConstants::Url.
    static void Load();
    static void Load(const std::filesystem::path& file);
    static void Apply(const AppSettingsData& data);
    static const AppSettingsData& Current() { return _data; }

    static void ResetForTests();

private:
    static inline AppSettingsData _data;
};
