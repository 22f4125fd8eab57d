/*
 * Gives static access to a single ImageManager held in a private static pointer. The accessors
 * create it when needed, while IsInitialized and RemoveAllListeners leave an absent manager
 * absent.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "progression/ImageManager.h"

// The static door to the picture catalogue.
class Images {
public:
    static inline Event<> OnImagesLoaded;

    static void Init(bool triggerEventsOnInit = false);
    static const Picture* GetImage(const std::string& imageIdentifier, bool thumbnail = false);
    static std::vector<const Picture*> GetImages(const std::string& imageIdentifier);
    static void AddImageItem(const ImageItem& item, bool inform = false);
    static void AddOrReplaceItem(const ImageItem& item, bool inform = false);
    static void RemoveImageItem(const ImageItem& item, bool inform = false);
    static const ImageItemListObj& GetImageListObject();
    static void ReplaceImage(const std::string& id, const Picture* sprite);
    static void RemoveAllListeners();

    static ImageManager& Manager();
    static bool IsInitialized() { return static_cast<bool>(_imageManager); }
    // Drops the manager together with the static listeners, so the next access builds a fresh
    // manager.
    static void ResetForTests();

private:
    static inline std::unique_ptr<ImageManager> _imageManager;
    // Link from the manager's event to OnImagesLoaded; ResetForTests releases it while the manager
    // still exists.
    static inline Event<>::Subscription _forward;
};
