/*
 * Launches the whole program without a window, opens the card gallery and judges it by the pixels
 * it draws. The fixture starts a new game for each test and lets it run before the checks begin;
 * the tests then find objects by name, turn their world positions into pixels through the main
 * camera and compare the colours with the table's green. One test also saves the frame as a
 * picture file, while the other drives the scroller by direct calls and by pointer events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/GalleryScene.h"
#include "app/Launcher.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/HeadlessBackend.h"

namespace {

const Color kTable = Color::FromRgba8(18, 92, 58);

// Adds up the differences of the three colour channels and ignores alpha; with channels from 0 to
// 1 the result runs from 0 to 3.
float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// Takes the most significant byte first, as PNG stores its numbers: 0, 0, 5, 0 gives 5 << 8 =
// 1280.
std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

class GalleryShot : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from sharing one file.
        _png = std::filesystem::temp_directory_path() / ("rummy-gallery-" + std::to_string(::getpid()) + ".png");
        AppOptions options;
        options.headless = true;
        options.screenshot = _png;
        _game = Launch(options);
        ASSERT_TRUE(_game.app && _game.headless);
        _game.app->GetEngine().Scenes().LoadScene(kGallerySceneName);  // the program opens at the table
        _game.app->RunFor(1.0);
    }
    void TearDown() override { std::filesystem::remove(_png); }

    // The frame's pixel at an object's position plus an offset in world units.
    Color PixelOf(const char* object, Vector2 offset = {}) {
        GameObject* o = _game.app->GetEngine().Scenes().Find(object);
        EXPECT_NE(o, nullptr) << object;
        if (!o) return {};
        const Vector3 p = Camera::Main()->WorldToScreenPoint(o->GetTransform().Position() + Vector3{offset.x, offset.y, 0});
        // Screen y counts up from the bottom while picture rows count down from the top, so y 0
        // becomes row 719.
        return _game.headless->PixelAt(static_cast<int>(p.x), 720 - 1 - static_cast<int>(p.y));
    }

    std::filesystem::path _png;
    LaunchedGame _game;
};

}  // namespace

TEST_F(GalleryShot, TheFirstScreenShowsRealCardsOnTheTable) {
    ASSERT_TRUE(_game.headless->SaveFrame(_png));
    std::ifstream in(_png, std::ios::binary);
    // Just enough for the 8-byte signature, the first chunk's length and type, the width at 16 and
    // the height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 12), 4), "IHDR");
    EXPECT_EQ(BigEndian(header + 16), 1280u);
    EXPECT_EQ(BigEndian(header + 20), 720u);

    EXPECT_LT(Distance(_game.headless->PixelAt(2, 700), kTable), 0.05f) << "the table's colour around the cards";
    const Color heart = PixelOf("Design 0 card 13");  // ace of hearts: its big heart
    EXPECT_TRUE(heart.r > 0.6f && heart.g < 0.3f && heart.b < 0.3f) << heart.r << " " << heart.g << " " << heart.b;
    const Color spade = PixelOf("Design 0 card 0");
    // The bare table's channels add up to about 0.66, so a missing card would fail here too.
    EXPECT_LT(spade.r + spade.g + spade.b, 0.6f);
    for (const char* back : {"Back 0", "Back 1", "Back 2", "Back 3"})
        EXPECT_GT(Distance(PixelOf(back, {0.3f, 0.45f}), kTable), 0.25f) << back << " blends into the table";
    const Color paper = PixelOf("Design 0 card 1", {0, 0.2f});  // the two's empty middle
    EXPECT_GT(paper.r + paper.g + paper.b, 2.7f) << "cards are white";
}

TEST_F(GalleryShot, ScrollingMovesTheCameraWithinTheContent) {
    auto* scroller = _game.app->GetEngine().Scenes().FindObjectOfType<GalleryScroller>();
    ASSERT_NE(scroller, nullptr);
    scroller->ScrollBy(5);
    EXPECT_FLOAT_EQ(scroller->CameraY(), 0.0f) << "nothing above the top";
    scroller->ScrollBy(-1000);
    const float bottom = scroller->CameraY();
    EXPECT_LT(bottom, -25.0f) << "five designs reach far down";
    _game.app->RunFrame(1.0 / 60);
    const Color lastDesign = PixelOf("Design 4 card 51", {0, 0.1f});
    EXPECT_GT(Distance(lastDesign, kTable), 0.5f) << "the last card is on screen at the bottom";

    // dragging upward pulls the content up, like a finger on a phone
    scroller->ScrollBy(20);
    // The step up from the lower limit leaves the drag room to move the camera down again.
    const float before = scroller->CameraY();
    _game.headless->PushPointer({PointerPhase::Down, 0, {640, 300}});
    _game.app->RunFrame(1.0 / 60);
    _game.headless->PushPointer({PointerPhase::Move, 0, {640, 360}});
    _game.app->RunFrame(1.0 / 60);
    _game.headless->PushPointer({PointerPhase::Up, 0, {640, 360}});
    _game.app->RunFrame(1.0 / 60);
    EXPECT_NEAR(scroller->CameraY(), before - 60.0f / 60.0f, 1e-3f);  // 60 px at 60 px a unit
}
