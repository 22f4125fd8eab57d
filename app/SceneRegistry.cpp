#include "app/SceneRegistry.h"

#include "app/GalleryScene.h"
#include "engine/core/SceneManager.h"

std::string RegisterScenes(SceneManager& scenes, const AppOptions& options) {
    (void)options;
    scenes.Register(kGallerySceneName, [](SceneManager& s) { BuildGalleryScene(s); });
    // Until the game's own scenes are registered here, the program opens on the art gallery.
    return kGallerySceneName;
}
