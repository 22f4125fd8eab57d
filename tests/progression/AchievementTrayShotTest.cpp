#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Style.h"
#include "progression/AchievementDataHandler.h"
#include "progression/AchievementDisplayer.h"

namespace {

float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// A reward notification drawn headless at 1280x720 over the felt; the frame is written as
// achievement-tray.png in the working folder (the build folder under ctest).
TEST(AchievementTrayShot, ARewardNotificationIsDrawnAtTheTopWithItsBadges) {
    EngineLog::SetEchoToStderr(false);
    Preferences::SetCurrent(Preferences::InMemory());
    RenderSystem::RegisterBuiltInArt();
    auto backend = std::make_unique<HeadlessBackend>(Vector2Int{1280, 720});
    HeadlessBackend* headless = backend.get();
    Application app(std::move(backend));
    SceneManager& scenes = app.GetEngine().Scenes();
    Camera::CreateMain(Palette::Felt);

    auto& handler = scenes.CreateObject("handler").AddComponent<AchievementDataHandler>();
    AchievementDisplayer& tray = AchievementDisplayer::MakeTray();
    app.RunFrame(0);
    handler.EnqueueAchievementNotification("10 games played! +500 coins", true, 500, 50);
    app.Advance(0.4);
    ASSERT_TRUE(tray.IsShowing());
    ASSERT_TRUE(headless->SaveFrame(std::filesystem::current_path() / "achievement-tray.png"));

    // The card sits near the top in the panel colour; below it the felt shows through.
    EXPECT_LT(Distance(headless->PixelAt(640, 40), Palette::Panel), 0.1f);
    EXPECT_LT(Distance(headless->PixelAt(640, 400), Palette::Felt), 0.1f);
    Preferences::SetCurrent(nullptr);
}

}  // namespace
