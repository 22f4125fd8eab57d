#include "app/SceneRegistry.h"

#include "app/GalleryScene.h"
#include "app/WidgetDemoScene.h"
#include "engine/core/SceneManager.h"

std::string RegisterScenes(SceneManager& scenes, const AppOptions& options) {
    (void)options;
    scenes.Register(kGallerySceneName, [](SceneManager& s) { BuildGalleryScene(s); });
    scenes.Register(kWidgetDemoSceneName, [](SceneManager& s) { BuildWidgetDemoScene(s); });
    // Until the game's own scenes are registered here, the program opens on the art gallery.
    return kGallerySceneName;
}
