/*
 * Assembles the running game from the options and drives it to its exit code. Launch sets the
 * process-wide things first, then picks a back-end and a clock, hands the back-end to the
 * Application and loads the first scene. RunGame chooses between three ways to run: one saved
 * frame, a headless demo that jumps through virtual time, or the normal loop. The game must be
 * gone before the render system shuts down.
 */
#include "app/Launcher.h"

#include "app/SceneRegistry.h"
#if RUMMY_HAS_TABLE
#include "table/AutoPlayerRummy.h"
#endif
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Audio.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "rules/Random.h"
#if RUMMY_HAS_STORAGE
#include "engine/storage/DataFolder.h"
#endif
#if RUMMY_HAS_LOBBY
#include "lobby/AppFocusInformer.h"
#endif
#include "engine/render/Platform.h"
#if RUMMY_HAS_UI
#include "ui/ConversionFromString.h"
#endif

LaunchedGame Launch(const AppOptions& options) {
    LaunchedGame game;
    // Seeding comes before any scene is built, so the first scene already draws from the seeded
    // source.
    if (options.seed) Random::Shared().Seed(*options.seed);
#if RUMMY_HAS_STORAGE
    // Must precede RegisterScenes, which can open the preferences in this folder.
    if (options.dataDir) DataFolder::SetPath(*options.dataDir);
#endif
    RenderSystem::RegisterBuiltInArt();

    std::unique_ptr<IBackend> backend;
    SdlBackend* window = nullptr;
    const Vector2Int size = options.windowed ? Vector2Int{options.windowed->first, options.windowed->second}
                                             : Vector2Int{1280, 720};
    if (options.headless && options.autoplay) {
        // Nobody looks at a headless demo: nothing is drawn.
        backend = std::make_unique<NullBackend>(size);
    } else if (options.headless) {
        auto headless = std::make_unique<HeadlessBackend>(size);
        // The pointer is kept before ownership moves on to the Application, so it is valid only as
        // long as game.app lives.
        game.headless = headless.get();
        backend = std::move(headless);
    } else {
        WindowOptions w;
        w.size = size;
        w.fullscreen = options.fullscreen;
        auto sdl = SdlBackend::Create(w);
        // The app is still null here, which RunGame turns into exit code 1.
        if (!sdl) return game;
        window = sdl.get();
        backend = std::move(sdl);
    }
    // A screenshot is taken at a moment of virtual time, so it runs on the manual clock.
    // So does a headless demo: it jumps from one wake-up to the next as fast as it can.
    const bool manual = options.screenshot || (options.autoplay && options.headless);
    const Clock::Source source = manual ? Clock::Source::Manual : Clock::Source::Real;
    game.app = std::make_unique<Application>(std::move(backend), source);
    if (window) {
        // The listener captures the Application itself, not the local game, because game is
        // returned to the caller while the Application stays at its address.
        Application* app = game.app.get();
        window->SetFocusListener([app](bool focused) {
            app->OnFocusChanged().Invoke(focused);
#if RUMMY_HAS_LOBBY
            AppFocusInformer::ApplicationFocus(focused);
#endif
        });
    }
    Audio::Instance().Start(!options.headless);
#if RUMMY_HAS_UI
    // Copied texts reach the system clipboard (headless keeps them in the toolkit only).
    ConversionFromString::SetClipboardSink(
        [](const std::string& text) { Platform::SetClipboardText(text); });
#endif
    SceneManager& scenes = game.app->GetEngine().Scenes();
    // RegisterScenes runs first and returns the name of the opening scene, which is registered by
    // the time LoadScene looks for it.
    scenes.LoadScene(RegisterScenes(scenes, options));
    return game;
}

int RunGame(const AppOptions& options) {
    int code = 0;
    {
        // The inner block destroys the game at its closing brace, ahead of RenderSystem::Shutdown.
        LaunchedGame game = Launch(options);
        if (!game.app) {
            code = 1;
        } else if (options.screenshot) {
            // At time 0 a single frame with no elapsed time starts the scene and draws it; a later
            // moment is reached by running up to it.
            if (options.screenshotAt > 0)
                game.app->RunFor(options.screenshotAt);
            else
                game.app->RunFrame(0);
            // A frame that cannot be written also ends in exit code 1.
            code = game.headless && game.headless->SaveFrame(*options.screenshot) ? 0 : 1;
        } else {
#if RUMMY_HAS_TABLE
            if (options.autoplayGames > 0) {
                Application* app = game.app.get();
                const int games = options.autoplayGames;
                // Set before the loop starts, so that the first finished game is already counted.
                table::AutoPlayerRummy::OnGameFinished = [app, games](int finished) {
                    if (finished >= games) app->Quit(0);
                };
            }
            if (options.autoplay && options.headless) {
                // The first frame starts the scene; from then on every wake-up gets its frame.
                game.app->RunFrame(0);
                // Ends when a quit is requested or when no wake-up is left to jump to; the exit
                // code stays 0 either way.
                while (!game.app->QuitRequested() && game.app->JumpToNextWakeUp()) {
                }
            } else {
                code = game.app->Run();
            }
            // The callback is static and holds a pointer to this Application, so it is emptied
            // before the block destroys it.
            table::AutoPlayerRummy::OnGameFinished = nullptr;
#else
            code = game.app->Run();
#endif
        }
    }
    RenderSystem::Shutdown();
    return code;
}
