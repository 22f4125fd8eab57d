/*
 * Passes picture calls on to one shared ImageManager, which Manager() builds on first use, so
 * callers need not call Init themselves. The manager's loaded event is relayed to the static
 * OnImagesLoaded, so listeners can subscribe before a manager exists.
 */
#include "progression/Images.h"

#include "progression/ProgressionAssets.h"

void Images::Init(bool triggerEventsOnInit) {
    if (_imageManager) return;
    _imageManager = std::make_unique<ImageManager>(ProgressionAssets::ImageItemListAsset());
    // Subscribed before the manager's own Init, so an event raised during that call already
    // reaches the static listeners.
    _forward = _imageManager->OnImagesLoaded.Subscribe([] { OnImagesLoaded.Invoke(); });
    _imageManager->Init(triggerEventsOnInit);
}

ImageManager& Images::Manager() {
    // Once this has run, a later Init(true) returns at its guard, so a caller that wants the
    // startup events must call Init first.
    Init(false);
    return *_imageManager;
}

const Picture* Images::GetImage(const std::string& id, bool thumbnail) {
    return Manager().GetImage(id, thumbnail);
}
std::vector<const Picture*> Images::GetImages(const std::string& id) {
    return Manager().GetImages(id);
}
void Images::AddImageItem(const ImageItem& item, bool inform) {
    Manager().AddImageItem(item, inform);
}
void Images::AddOrReplaceItem(const ImageItem& item, bool inform) {
    Manager().AddOrReplaceItem(item, inform);
}
void Images::RemoveImageItem(const ImageItem& item, bool inform) {
    Manager().RemoveImageItem(item, inform);
}
const ImageItemListObj& Images::GetImageListObject() {
    return Manager().GetImageListObject();
}
void Images::ReplaceImage(const std::string& id, const Picture* sprite) {
    Manager().ReplaceImage(id, sprite);
}

void Images::RemoveAllListeners() {
    OnImagesLoaded.Clear();
    if (_imageManager) _imageManager->RemoveAllListeners();
}

void Images::ResetForTests() {
    _forward.Reset();
    _imageManager.reset();
    OnImagesLoaded.Clear();
}
