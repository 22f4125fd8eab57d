// Speed of the engine's drawing side, headless at 1280x720: a cold start to the first frame of
// the card gallery, and the cost of one more gallery frame. Then the frame machinery on its own:
// tweens, routines and the layout pass, at a card table's sizes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GalleryScene.h"
#include "app/Launcher.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/CardArt.h"
#include "engine/render/FontCache.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"

namespace {

AppOptions Headless() {
    AppOptions options;
    options.headless = true;
    options.screenshot = "unused.png";  // manual clock, as --screenshot runs
    return options;
}

// Everything a launch builds, from nothing: fonts, letters, pictures, back-end, scene, frame.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Resources::Instance().Clear();
        CardArt::ForgetCachedText();
        FontCache::Instance().Clear();
        state.ResumeTiming();
        LaunchedGame game = Launch(Headless());
        game.app->RunFrame(0);
        benchmark::DoNotOptimize(game.headless->PixelAt(640, 360));
        state.PauseTiming();
        game.app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

#ifdef RUMMY_PROGRAM
// The whole program as a player starts it: process start, first frame, PNG written, exit.
void BM_ProgramScreenshotRun(benchmark::State& state) {
    const std::string png = "/tmp/rummy-bench-" + std::to_string(::getpid()) + ".png";
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(RUMMY_PROGRAM, "rummy", "--screenshot", png.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("rummy failed");
    }
    ::unlink(png.c_str());
}
BENCHMARK(BM_ProgramScreenshotRun)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
#endif

// One more frame of the gallery on the headless software renderer (engine work plus SDL's
// software drawing of every visible card).
void BM_GalleryFrameHeadless(benchmark::State& state) {
    LaunchedGame game = Launch(Headless());
    game.app->RunFrame(0);
    for (auto _ : state) game.app->RunFrame(1.0 / 60);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GalleryFrameHeadless)->Unit(benchmark::kMillisecond);

// A renderer that draws nothing: what the engine itself spends to lay out and order a frame.
class CountingRenderer final : public IRenderer {
public:
    int calls = 0;
    Vector2Int OutputSize() const override { return {1280, 720}; }
    void Clear(Color) override { ++calls; }
    void DrawPicture(const Picture*, const Rect&, const DrawOptions&) override { ++calls; }
    void DrawPictureRegion(const Picture*, const Rect&, const Rect&, const DrawOptions&) override { ++calls; }
    void DrawPictureSliced(const Picture*, float, const Rect&, float, const DrawOptions&) override { ++calls; }
    void FillRect(const Rect&, Color) override { ++calls; }
    void FillRoundedRect(const Rect&, float, Color) override { ++calls; }
    void DrawLine(Vector2, Vector2, float, Color) override { ++calls; }
    void FillPolygon(const std::vector<Vector2>&, Color) override { ++calls; }
    void DrawPicturePolygon(const Picture*, const Rect&, const std::vector<Vector2>&, Color) override { ++calls; }
    void DrawText(std::string_view, const Rect&, const TextStyle&, float) override { ++calls; }
    Vector2 MeasureText(std::string_view text, float size, bool, float) override {
        return {static_cast<float>(text.size()) * size * 0.5f, size};
    }
    float LineHeight(float size, bool) override { return size * 1.2f; }
    void SetClip(std::optional<Rect>) override {}
    std::optional<Rect> Clip() const override { return std::nullopt; }
};

void BM_GalleryDrawPassEngineOnly(benchmark::State& state) {
    LaunchedGame game = Launch(Headless());
    game.app->RunFrame(0);
    CountingRenderer renderer;
    for (auto _ : state) benchmark::DoNotOptimize(RenderPass::Draw(game.app->GetEngine(), renderer));
    state.counters["draw_calls_per_frame"] = static_cast<double>(renderer.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GalleryDrawPassEngineOnly)->Unit(benchmark::kMicrosecond);

// ---- frame machinery ----

Routine SleepLong() {
    for (;;) co_await Wait::Seconds(1000);
}

// 80 running tweens over 40 objects; every iteration a card that stopped at rest asks to stop
// the tweens of its transform, which has none.
void BM_TweenKillOfUntweenedTarget(benchmark::State& state) {
    Application app(std::make_unique<NullBackend>());
    SceneManager& scenes = app.GetEngine().Scenes();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 41; ++i) objects.push_back(&scenes.CreateObject("card"));
    for (int i = 0; i < 80; ++i) Tween::Move(objects[i % 40]->GetTransform(), {1, 2, 0}, 100).SetLoops(-1);
    for (auto _ : state) benchmark::DoNotOptimize(Tween::KillTweensOf(objects[40]->GetTransform()));
}
BENCHMARK(BM_TweenKillOfUntweenedTarget);

// One frame placed by the manual clock with a dozen routines waiting on time and 60 endless
// tweens: the routine step, the tween step and the look for the next wake-up.
void BM_FrameOfRoutinesAndTweens(benchmark::State& state) {
    Application app(std::make_unique<NullBackend>());
    Engine& engine = app.GetEngine();
    for (int i = 0; i < 12; ++i) engine.Routines().Start(nullptr, SleepLong());
    std::vector<GameObject*> objects;
    for (int i = 0; i < 30; ++i) objects.push_back(&engine.Scenes().CreateObject("card"));
    for (int i = 0; i < 60; ++i)
        Tween::LocalMove(objects[i % 30]->GetTransform(), {1, 2, 0}, 2).SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state) app.JumpToNextWakeUp();
}
BENCHMARK(BM_FrameOfRoutinesAndTweens);

// A frame in which one widget of a 200-widget canvas is shown or hidden, so its canvas lays
// out again; the pass runs in the frame's late update.
void BM_FrameWithAWidgetShownOrHidden(benchmark::State& state) {
    Application app(std::make_unique<NullBackend>());
    Canvas& canvas = Style::MakeCanvas("Table");
    std::vector<GameObject*> leaves;
    for (int i = 0; i < 20; ++i) {
        RectTransform& panel = Style::MakeRect(canvas.GetTransform(), "panel");
        panel.Place({0.5f, 0.5f}, {static_cast<float>(i) * 10, 0}, {300, 200});
        for (int j = 0; j < 9; ++j) {
            RectTransform& item = Style::MakeRect(panel.GetTransform(), "item");
            item.Place({0, 1}, {static_cast<float>(j) * 20, -10}, {40, 20});
            leaves.push_back(&item.GetGameObject());
        }
    }
    app.RunFrame(1.0 / 60);
    bool show = false;
    for (auto _ : state) {
        leaves[7]->SetActive(show);
        show = !show;
        app.RunFrame(1.0 / 60);
    }
}
BENCHMARK(BM_FrameWithAWidgetShownOrHidden);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RenderSystem::Shutdown();
    return 0;
}
