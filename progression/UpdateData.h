#pragma once

#include <string>

#include "engine/storage/Json.h"

// The remote "app_update" value as the start-up glue reads it.
struct UpdateData {
    int currentVersion = 0;  // newer than this build: an optional update
    int hardUpdateAt = 0;    // newer than this build: a mandatory update
    std::string title;
    std::string updateMessage;
    std::string updateButtonText;
    std::string updateLaterButtonText;
};

JSON_RECORD(UpdateData, currentVersion, hardUpdateAt, title, updateMessage, updateButtonText,
            updateLaterButtonText)

enum class EUpdateType { noUpgrade = 0, lightUpgrade = 1, hardUpgrade = 2 };
