/*
 * Checks the widget demo end to end by reading pixels from a headless frame and feeding it pointer
 * events. The fixture launches the app, loads the demo scene and runs it for half a second, so
 * each test starts from a scene that has already had frames. Tests find widgets by name, turn
 * their screen bounds into sample or touch points, queue pointer events and then run frames.
 * Queued input and scene changes are checked only after those frames have run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/GalleryScene.h"
#include "app/Launcher.h"
#include "app/WidgetDemoScene.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Style.h"

namespace {

// Sums the red, green and blue differences and ignores alpha, so a limit of 0.05 is shared by the
// three channels together.
float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The widget demo drawn headless at 1280x720 through the renderer the window uses.
class DemoShot : public ::testing::Test {
protected:
    void SetUp() override {
        AppOptions options;
        options.headless = true;
        options.screenshot = std::filesystem::temp_directory_path() / "unused.png";
        _game = Launch(options);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers unchecked.
        ASSERT_TRUE(_game.app && _game.headless);
        _game.app->GetEngine().Scenes().LoadScene(kWidgetDemoSceneName);
        _game.app->RunFor(0.5);
    }

    RectTransform& Rect(const char* name) {
        GameObject* object = _game.app->GetEngine().Scenes().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<RectTransform>();
    }
    // A frame pixel at screen coordinates with the origin at the lower-left.
    Color Pixel(Vector2 screen) {
        // Flips y, as frame rows count from the top: screen y 0 reads row 719 and y 360 reads row
        // 359.
        return _game.headless->PixelAt(static_cast<int>(screen.x), 720 - 1 - static_cast<int>(screen.y));
    }

    LaunchedGame _game;
};

TEST_F(DemoShot, PanelsButtonsAndFeltShowTheirColours) {
    // RUMMY_WIDGET_SHOT=/tmp/widgets.png keeps a picture of the frame for a look.
    if (const char* path = std::getenv("RUMMY_WIDGET_SHOT")) {
        EXPECT_TRUE(_game.headless->SaveFrame(path));
    }

    // The leading :: is needed because the fixture's Rect method hides the type of the same name.
    const ::Rect play = Rect("Play Button").ScreenBounds();
    EXPECT_NEAR(play.width, 330 * 2.0f / 3, 0.5f);  // 1280x720 is two thirds of the reference
    EXPECT_LT(Distance(Pixel({play.x + 12, play.y + play.height * 0.5f}), Palette::Primary), 0.08f);

    const ::Rect panel = Rect("Settings Panel").ScreenBounds();
    EXPECT_LT(Distance(Pixel({panel.x + panel.width * 0.5f, panel.y + 60}), Palette::Panel), 0.05f);
    EXPECT_LT(Distance(Pixel({640, 360}), Palette::Felt), 0.05f);

    // A tap on the button goes through the renderer's frame and the event system.
    int clicks = 0;
    auto sub = Rect("Play Button").GetComponent<Button>()->OnClick().Subscribe([&] { ++clicks; });
    const Vector2 centre = play.Center();
    _game.headless->PushPointer({PointerPhase::Down, 0, centre});
    _game.app->RunFrame(1.0 / 60);
    // Pressed: darker than the normal gold.
    _game.app->RunFrame(1.0 / 60);
    // Samples near the left edge again, where the gold was checked before the press.
    EXPECT_LT(Pixel({play.x + 12, centre.y}).r, Palette::Primary.r - 0.05f);
    _game.headless->PushPointer({PointerPhase::Up, 0, centre});
    _game.app->RunFrame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DemoShot, CardsButtonGoesBackToTheGalleryAndItsLinkReturns) {
    const Vector2 cards = Rect("Cards Button").ScreenBounds().Center();
    _game.headless->PushPointer({PointerPhase::Down, 0, cards});
    // Down and Up are queued together, with no frame run between them.
    _game.headless->PushPointer({PointerPhase::Up, 0, cards});
    _game.app->RunFor(0.2);
    EXPECT_EQ(_game.app->GetEngine().Scenes().ActiveSceneName(), kGallerySceneName);

    AddWidgetDemoLink(_game.app->GetEngine().Scenes());
    _game.app->RunFor(0.1);
    // The bounds are read after the frames above, once the new link has had time to be laid out.
    const Vector2 link = Rect("Widgets Button").ScreenBounds().Center();
    _game.headless->PushPointer({PointerPhase::Down, 0, link});
    _game.headless->PushPointer({PointerPhase::Up, 0, link});
    _game.app->RunFor(0.2);
    EXPECT_EQ(_game.app->GetEngine().Scenes().ActiveSceneName(), kWidgetDemoSceneName);
}

TEST_F(DemoShot, TheTableListScrollsUnderAFinger) {
    auto* list = Rect("Table List").GetComponent<ScrollView>();
    const ::Rect bounds = Rect("Table List").ScreenBounds();
    const Vector2 from{bounds.x + 60, bounds.y + 60};
    _game.headless->PushPointer({PointerPhase::Down, 0, from});
    _game.app->RunFrame(1.0 / 60);
    for (int i = 1; i <= 5; ++i) {
        // Each offset is measured from the starting point, not the previous move: 30, 60, up to
        // 150 pixels, one frame apiece.
        _game.headless->PushPointer(
            {PointerPhase::Move, 0, from + Vector2{0, 30.0f * static_cast<float>(i)}});
        _game.app->RunFrame(1.0 / 60);
    }
    // 150 pixels at two thirds of a pixel per unit: 225 units up.
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 225, 0.5f);
    _game.headless->PushPointer({PointerPhase::Up, 0, from + Vector2{0, 150}});
    _game.app->RunFor(3);
    // The comparison is exact, so after three seconds the fling must have stopped fully, not just
    // slowed to a tiny speed.
    EXPECT_EQ(list->Velocity().y, 0);
}

}  // namespace
