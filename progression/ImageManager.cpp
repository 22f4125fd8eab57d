/*
 * Looks pictures up by name with a linear search of the item list and edits that list at run time.
 * The add, replace and remove calls can raise OnImagesLoaded afterwards, so that users of the
 * pictures can fetch them again.
 */
#include "progression/ImageManager.h"

#include <algorithm>

#include "engine/core/Log.h"

ImageManager::ImageManager(std::optional<ImageItemListObj> builtIn)
    : _imageItemListObj(builtIn ? std::move(*builtIn) : ImageItemListObj{}) {}

void ImageManager::Init(bool triggerEventsOnInit) {
    if (!_init) _init = true;
    if (triggerEventsOnInit) OnImagesLoaded.Invoke();
}

// The first item of a name wins, as in the catalogue's index.
const ImageItem* ImageManager::Find(const std::string& name) const {
    for (const auto& item : _imageItemListObj.ImageItemList)
        if (item.identifer == name) return &item;
    return nullptr;
}

ImageItem* ImageManager::Find(const std::string& name) {
    // The cast is valid because this overload is called only on a non-const manager, so the item
    // found is not const either.
    return const_cast<ImageItem*>(static_cast<const ImageManager*>(this)->Find(name));
}

const Picture* ImageManager::GetImage(const std::string& imageIdentifier, bool thumbnail) const {
    const ImageItem* item = Find(imageIdentifier);
    if (!item) return nullptr;
    // An item without a thumbnail falls back to its first sprite.
    if (thumbnail && item->thumbnail) return item->thumbnail;
    return item->sprites.empty() ? nullptr : item->sprites.front();
}

std::vector<const Picture*> ImageManager::GetImages(const std::string& imageIdentifier) const {
    const ImageItem* item = Find(imageIdentifier);
    return item ? item->sprites : std::vector<const Picture*>{};
}

void ImageManager::AddImageItem(const ImageItem& item, bool inform) {
    // An existing name is left untouched and raises no event, unlike in AddOrReplaceItem.
    if (item.identifer.empty() || Find(item.identifer)) return;
    _imageItemListObj.ImageItemList.push_back(item);
    EngineLog::Info(item.identifer + " added to list");
    if (inform) OnImagesLoaded.Invoke();
}

void ImageManager::AddOrReplaceItem(const ImageItem& item, bool inform) {
    if (item.identifer.empty()) return;
    if (ImageItem* existing = Find(item.identifer)) {
        *existing = item;
    } else {
        _imageItemListObj.ImageItemList.push_back(item);
    }
    if (inform) OnImagesLoaded.Invoke();
}

void ImageManager::RemoveImageItem(const ImageItem& item, bool inform) {
    auto& list = _imageItemListObj.ImageItemList;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ImageItem& i) { return i.identifer == item.identifer; });
    // The event below follows inform even when no item matched.
    if (it != list.end()) list.erase(it);
    if (inform) OnImagesLoaded.Invoke();
}

void ImageManager::ReplaceImage(const std::string& id, const Picture* sprite) {
    if (!sprite) {
        EngineLog::Warning(id + " doesn't have sprite so not using it for replacing.");
        return;
    }
    // An unknown name is ignored. The item's thumbnail stays, and no event is raised.
    if (ImageItem* item = Find(id)) item->sprites = {sprite};
}
