#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Picture;

// A callback of a dialogue button: no arguments, no result.
using ActionDelegate = std::function<void()>;
using OnClickDelegate = std::function<void()>;

// Everything the game tells the player, or asks, goes through one of these records. The record's
// kind chooses the dialogue's buttons; a picture chooses the template with a picture.
struct PanelMessageDto {
    virtual ~PanelMessageDto() = default;

    std::string title;
    std::string message;
    const Picture* image = nullptr;
    // A picture of the catalogue to show when `image` is not set.
    std::string image_url;
    bool canCloseWithOverlayPanel = false;
    bool canCloseWithEscapeButton = true;
};

// One button ("OK" unless named), and the rewarded-video button when asked.
struct InformativePanelMessage : PanelMessageDto {
    ActionDelegate neutralAction;
    std::string neutralButtonText;
    bool canWatchRewardAds = false;
};

// Like an informative message; the button reads "Buy More" unless named.
struct LowCurrencyInformPanelMessage : PanelMessageDto {
    ActionDelegate neutralAction;
    std::string neutralButtonText;
    bool canWatchRewardAds = false;
};

// A yes/no question. Closing it with the close button counts as "no" unless switched off.
struct ConfirmativePanelMessage : PanelMessageDto {
    ActionDelegate positiveAction;
    ActionDelegate negativeAction;
    std::string positiveButtonText;
    std::string negativeButtonText;
    bool autoRunNegativeButtonActionOnCloseButton = true;
};

// A new version: "update" and "later", or a single "update" button when there is no later.
// useOnlyGivenButtonClicks: the buttons run their actions and nothing else (the dialogue stays,
// as a mandatory update must not be dismissed).
struct UpdatePanelMessage : PanelMessageDto {
    ActionDelegate positiveAction;
    ActionDelegate negativeAction;
    std::string positiveButtonText;
    std::string negativeButtonText;
    bool useOnlyGivenButtonClicks = false;
};

// News with one "Ok"; announcementSeen runs once however the dialogue goes away.
struct AnnouncementPanelMessage : PanelMessageDto {
    ActionDelegate announcementSeen;
};

// An offer to watch a video: only the rewarded-video button, in the ad-confirmation template.
struct AdConfirmativePanelMessage : PanelMessageDto {};

struct LowCurrencySoPurchasePanelMessage : PanelMessageDto {
    ActionDelegate neutralAction;
    std::string neutralButtonText;
    bool canWatchRewardAds = false;
    std::string currencyIdentifier;
};

struct LoadingPanelPanelMessage : PanelMessageDto {
    int repeatDotCount = 0;
};

struct ToastMessageDto : PanelMessageDto {};

enum class ToastType : std::int32_t {
    normal = 0,
    alert = 1,
    error = 2,
    ads = 3,
    facebookAlret = 4,
    cardsAlert = 5,
    noInternet = 6,
    noServerConnection = 7,
    noAds = 8,
};

// The error body a web service answers with.
struct APIServerErrorDto {
    std::string message;
    std::vector<std::string> errors;
};
