/*
 * Declares a catalogue that maps names to picture pointers, filled from an optional built-in list
 * and changeable while the program runs. Readers get pointers rather than copies of the pictures,
 * and listeners to OnImagesLoaded learn when to look them up again.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class Picture;

// One named picture of the catalogue ("coin", "xp", "avatar-3").
struct ImageItem {
    std::string identifer;
    // The catalogue never deletes these, so the pictures must outlive the items. The first is the
    // one GetImage returns by default.
    std::vector<const Picture*> sprites;
    const Picture* thumbnail = nullptr;
};

// The built-in picture list.
struct ImageItemListObj {
    int DefaultItems = 0;
    std::vector<ImageItem> ImageItemList;
};

// Every picture the code asks for by name, replaceable at run time.
class ImageManager {
public:
    explicit ImageManager(std::optional<ImageItemListObj> builtIn);

    Event<> OnImagesLoaded;

    void Init(bool triggerEventsOnInit);
    // Null when the name is unknown or the item has no picture to give.
    const Picture* GetImage(const std::string& imageIdentifier, bool thumbnail) const;
    std::vector<const Picture*> GetImages(const std::string& imageIdentifier) const;
    void AddImageItem(const ImageItem& item, bool inform);
    void AddOrReplaceItem(const ImageItem& item, bool inform);
    void RemoveImageItem(const ImageItem& item, bool inform);
    const ImageItemListObj& GetImageListObject() const { return _imageItemListObj; }
    void ReplaceImage(const std::string& id, const Picture* sprite);
    bool Has(const std::string& imageIdentifier) const { return Find(imageIdentifier) != nullptr; }
    void RemoveAllListeners() { OnImagesLoaded.Clear(); }

private:
    const ImageItem* Find(const std::string& name) const;
    ImageItem* Find(const std::string& name);

    ImageItemListObj _imageItemListObj;
    bool _init = false;
};
