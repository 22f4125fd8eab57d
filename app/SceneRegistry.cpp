#include "app/SceneRegistry.h"

#include "app/GalleryScene.h"
#include "app/TableRewardsBridge.h"
#include "app/WidgetDemoScene.h"
#include "engine/core/SceneManager.h"
#if RUMMY_HAS_TABLE
#include "engine/storage/Preferences.h"
#include "progression/ZeltoConstants.h"
#include "engine/core/GameObject.h"
#include "table/AutoPlayerRummy.h"
#include "table/RummyScene.h"
#endif
#if RUMMY_HAS_LOBBY
#include "lobby/GameEntryCityHandler.h"
#include "lobby/LobbyScenes.h"
#endif

std::string RegisterScenes(SceneManager& scenes, const AppOptions& options) {
    (void)options;
    scenes.Register(kGallerySceneName, [](SceneManager& s) { BuildGalleryScene(s); });
    scenes.Register(kWidgetDemoSceneName, [](SceneManager& s) { BuildWidgetDemoScene(s); });
#if RUMMY_HAS_TABLE
    if (options.autoplay) {
        // The demo: every table scene gets the automatic player for seat 0.
        scenes.Register(table::kRummySceneName, [](SceneManager& s) {
            table::BuildRummyScene(s);
            AddTableRewards(s);
            s.CreateObject("AutoPlayerRummy").AddComponent<table::AutoPlayerRummy>().PlayNextGame = true;
        });
    } else {
        scenes.Register(table::kRummySceneName, [](SceneManager& s) {
            table::BuildRummyScene(s);
            AddTableRewards(s);
        });
    }
    Preferences::SetCurrent(Preferences::OpenInDataFolder());
#if RUMMY_HAS_LOBBY
    // The menu's choice of variant becomes the next table's.
    GameEntryCityHandler::HandVariantToTable = [](bool indian) { table::RummySceneSettings::Indian = indian; };
    const char* splash = RegisterLobbyScenes(scenes);
    // The game opens at the splash; --table RATE still goes straight to a table.
    if (!options.tableRate) return splash;
#endif
    // Without the lobby the program opens at a table (10 coins per point unless --table).
    ZeltoConstants::GameRate = options.tableRate.value_or(10);
    table::RummySceneSettings::Indian = !options.nepali;
    if (options.seats) table::RummySceneSettings::DealAtOnceForSeats(*options.seats);
    return table::kRummySceneName;
#else
    // Until the game's own scenes are registered here, the program opens on the art gallery.
    return kGallerySceneName;
#endif
}
