#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/AttractorParticles.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "lobby/RewardCollectingScript.h"
#include "rules/Random.h"
#include "tests/lobby/RewardFixture.h"

namespace {

// A coin flight drawn through the real renderer at 1280x720, halfway to the coin counter. The
// frame is written as coin_flight.png beside the test program (RUMMY_SHOT_DIR to put it elsewhere).
class CoinFlightShot : public RewardSceneTest {
protected:
    CoinFlightShot() : RewardSceneTest(MakeBackend()) { RenderSystem::RegisterBuiltInArt(); }
    static std::unique_ptr<NullBackend> MakeBackend() {
        auto backend = std::make_unique<HeadlessBackend>(Vector2Int{1280, 720});
        headless = backend.get();
        return backend;
    }
    static inline HeadlessBackend* headless = nullptr;
};

TEST_F(CoinFlightShot, CoinsAndTheirTrailsAreDrawnOnTheWayToTheCounter) {
    Image& felt = Style::MakePanel(canvas->GetTransform(), "Felt", Palette::Felt);
    felt.GetRectTransform().Stretch();
    felt.SetCornerRadius(0);
    felt.SetShadow(Color::Clear());
    RewardCollectingScript& collector = RewardCollectingScript::Build(*canvas);
    collector._burstAmount = 200;
    Frame();
    Currency::IncreaseCurrency(ECurrency::coin, 12500);
    const int before = Currency::GetCurrencyValue(ECurrency::coin);
    Random::Shared().Seed(7);
    collector.MoveCoinToDestination(2000, {300, -300, 0}, nullptr, true);
    app->RunFor(0.75);

    const std::filesystem::path dir = std::getenv("RUMMY_SHOT_DIR") ? std::getenv("RUMMY_SHOT_DIR") : ".";
    const auto file = dir / "coin_flight.png";
    ASSERT_TRUE(headless->SaveFrame(file));
    std::printf("coin flight frame: %s\n", std::filesystem::absolute(file).c_str());

    // Every coin still in the air shows gold where the renderer drew it.
    auto* particles = FindObjectOfType<AttractorParticles>();
    ASSERT_NE(particles, nullptr);
    ASSERT_TRUE(particles->IsPlaying());
    int inFlight = 0, gold = 0;
    for (const auto& p : particles->Particles()) {
        if (p.arrived) continue;
        ++inFlight;
        const Vector2 screen = canvas->CanvasToScreen(p.position.XY());
        const Color c = headless->PixelAt(static_cast<int>(screen.x), 720 - 1 - static_cast<int>(screen.y));
        const float offFelt = std::fabs(c.r - Palette::Felt.r) + std::fabs(c.g - Palette::Felt.g) +
                              std::fabs(c.b - Palette::Felt.b);
        if (c.r > 0.6f && offFelt > 0.6f) ++gold;  // the coin's gold or its pale star
    }
    EXPECT_GT(inFlight, 0);
    EXPECT_GE(gold, inFlight - 1);  // one may sit under another's trail or the counter
    // The coin counter is up while coins come in.
    EXPECT_TRUE(collector.CoinPanelHolder->ActiveInHierarchy());
    app->RunFor(2);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), before + 2000);
}

TEST_F(CoinFlightShot, GiftPanelShowsThePictureAmountAndButton) {
    Image& felt = Style::MakePanel(canvas->GetTransform(), "Felt", Palette::Felt);
    felt.GetRectTransform().Stretch();
    felt.SetCornerRadius(0);
    felt.SetShadow(Color::Clear());
    RewardCollectingScript& collector = RewardCollectingScript::Build(*canvas);
    Frame();
    collector.ShowPanelToCollectCoin("coin_multiple", 10000, nullptr, false);
    app->RunFor(0.5);
    const std::filesystem::path dir = std::getenv("RUMMY_SHOT_DIR") ? std::getenv("RUMMY_SHOT_DIR") : ".";
    ASSERT_TRUE(headless->SaveFrame(dir / "gift_panel.png"));
    // The collect button is drawn in its green where the event system would take a tap.
    const Rect button = collector._buttonToCollect->GetComponent<RectTransform>()->ScreenBounds();
    const Color c =
        headless->PixelAt(static_cast<int>(button.x + 20), 720 - 1 - static_cast<int>(button.Center().y));
    EXPECT_NEAR(c.g, Palette::Success.g, 0.12f);
    EXPECT_LT(c.r, 0.4f);
}

}  // namespace
