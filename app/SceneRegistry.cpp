#include "app/SceneRegistry.h"

#include "app/GalleryScene.h"
#include "app/WidgetDemoScene.h"
#include "engine/core/SceneManager.h"
#if RUMMY_HAS_TABLE
#include "engine/storage/Preferences.h"
#include "progression/ZeltoConstants.h"
#include "table/RummyScene.h"
#endif

std::string RegisterScenes(SceneManager& scenes, const AppOptions& options) {
    (void)options;
    scenes.Register(kGallerySceneName, [](SceneManager& s) { BuildGalleryScene(s); });
    scenes.Register(kWidgetDemoSceneName, [](SceneManager& s) { BuildWidgetDemoScene(s); });
#if RUMMY_HAS_TABLE
    scenes.Register(table::kRummySceneName, [](SceneManager& s) { table::BuildRummyScene(s); });
    // Until the lobby exists the program opens at a table (10 coins per point unless --table).
    Preferences::SetCurrent(Preferences::OpenInDataFolder());
    ZeltoConstants::GameRate = options.tableRate.value_or(10);
    table::RummySceneSettings::Indian = !options.nepali;
    if (options.seats) table::RummySceneSettings::DealAtOnceForSeats(*options.seats);
    return table::kRummySceneName;
#else
    // Until the game's own scenes are registered here, the program opens on the art gallery.
    return kGallerySceneName;
#endif
}
