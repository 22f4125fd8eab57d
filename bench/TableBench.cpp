// Frame costs of the table with a dealt hand: a frame at rest, a frame while the fan is laid
// out, and a frame drawn by the headless software renderer (the 60 Hz budget is 16.7 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "progression/ZeltoConstants.h"
#include "rules/Random.h"
#include "table/GameManagerRummy.h"
#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/RummyScene.h"
#include "table/SaveStateHandlerRummy.h"

namespace {

// A five-seat table dealt to the human's first turn.
std::unique_ptr<Application> DealtTable(bool drawn) {
    EngineLog::SetEchoToStderr(false);
    DataFolder::SetPath(std::filesystem::temp_directory_path() / ("rummy-table-bench-" + std::to_string(::getpid())));
    Preferences::SetCurrent(nullptr);
    Preferences::Current().SetInt("playerNUmber", 5);
    table::GameManagerRummy::IsFirstGame = true;
    table::PlayersManagerRummy::NumberOfPlayers = 0;
    ZeltoConstants::GameRate = 10;
    Random::Shared().Seed(7);
    std::unique_ptr<NullBackend> backend;
    if (drawn) {
        RenderSystem::RegisterBuiltInArt();
        backend = std::make_unique<HeadlessBackend>(Vector2Int{1280, 720});
    } else {
        backend = std::make_unique<NullBackend>(Vector2Int{1280, 720});
    }
    auto app = std::make_unique<Application>(std::move(backend), Clock::Source::Manual);
    app->GetEngine().Scenes().Register(table::kRummySceneName, [](SceneManager& s) { table::BuildRummyScene(s); });
    app->GetEngine().Scenes().LoadScene(table::kRummySceneName);
    app->RunFrame(0);
    table::GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
    auto& flags = table::GameManagerRummy::GetInstance()->Flags();
    for (int i = 0; i < 60 * 30 && !flags.IsPlayersTurn; ++i) app->RunFrame(1.0 / 60);
    app->Advance(1.0);
    return app;
}

void BM_TableFrameAtRest(benchmark::State& state) {
    auto app = DealtTable(false);
    for (auto _ : state) app->RunFrame(1.0 / 60);
}
BENCHMARK(BM_TableFrameAtRest)->Unit(benchmark::kMicrosecond);

// A layout of the human's 13 cards (rules check, 13 moves) and its 48 frames of movement.
void BM_HumanFanLayout(benchmark::State& state) {
    auto app = DealtTable(false);
    table::PlayerRummy* human = table::PlayersManagerRummy::GetInstance()->GetHumanPlayer();
    for (auto _ : state) {
        human->RearrangePlayerCard(0.8f);
        while (human->Arranging()) app->RunFrame(1.0 / 60);
    }
}
BENCHMARK(BM_HumanFanLayout)->Unit(benchmark::kMillisecond);

// A new game's table, as the lobby starts one: the scene loaded over the last game's (its
// teardown, the build, the first frame) and the deal's card views made by the starting panel.
void BM_TableSceneNewGame(benchmark::State& state) {
    auto app = DealtTable(false);
    for (auto _ : state) {
        Preferences::Current().SetString(table::SaveStateHandlerRummy::SaveKey, "");
        table::GameManagerRummy::IsFirstGame = true;
        table::PlayersManagerRummy::NumberOfPlayers = 0;
        app->GetEngine().Scenes().LoadScene(table::kRummySceneName);
        app->RunFrame(0);
        table::GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
        app->RunFrame(0);
    }
    // What one load makes and tears down: objects, their components (Transforms included) and roots.
    std::size_t components = 0, roots = 0;
    for (GameObject* o : app->GetEngine().Scenes().Objects()) {
        components += o->Components().size() + 1;
        roots += o->GetTransform().Parent() ? 0 : 1;
    }
    state.counters["objects"] = static_cast<double>(app->GetEngine().Scenes().ObjectCount());
    state.counters["components"] = static_cast<double>(components);
    state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_TableSceneNewGame)->Unit(benchmark::kMicrosecond);

void BM_TableFrameDrawn(benchmark::State& state) {
    auto app = DealtTable(true);
    for (auto _ : state) app->RunFrame(1.0 / 60);
}
BENCHMARK(BM_TableFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
