/*
 * Draws small scenes into a 200x100 picture in memory and reads single pixels back to check what
 * the renderer did. The fixture builds an application around a headless backend, adds a main
 * camera and registers plain test pictures; a test then places sprites, runs a frame and looks at
 * chosen world points. Clips and shapes are tested by calling the renderer directly, with no frame
 * run. Three coordinate systems meet here: world units, screen pixels counted from the lower left,
 * and picture pixels counted from the upper left.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Resources.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeshRenderer.h"

namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// Fills a w by h picture with one colour, four bytes a pixel in the order red, green, blue, alpha.
// Fractions are cut off, so 0.5 becomes 127.
std::vector<std::uint8_t> Solid(int w, int h, Color c) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(c.r * 255), px[i + 1] = static_cast<std::uint8_t>(c.g * 255);
        px[i + 2] = static_cast<std::uint8_t>(c.b * 255), px[i + 3] = static_cast<std::uint8_t>(c.a * 255);
    }
    return px;
}

// Compares channel by channel and ignores alpha; the tolerance absorbs rounding and blending.
bool Near(Color a, Color b, float tolerance = 0.1f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

// A 200x100 headless screen with a camera showing world x -10..10, y -5..5 (10 pixels a unit).
class HeadlessDrawing : public ::testing::Test {
protected:
    HeadlessDrawing() {
        auto backend = std::make_unique<HeadlessBackend>(Vector2Int{200, 100});
        // The raw pointer is taken before the move, since the application owns the backend from
        // the next line on; it is valid only as long as _app lives.
        _backend = backend.get();
        _app = std::make_unique<Application>(std::move(backend));
        GameObject& cam = Scenes().CreateObject("camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<Camera>();
        // Half the visible height: 10 units over 100 pixels gives the 10 pixels a unit that At()
        // relies on.
        camera.OrthographicSize = 5;
        camera.BackgroundColor = Color::Black();
        cam.GetTransform().SetPosition({0, 0, -10});
        // Ten pixels at 10 pixels a unit make a sprite one unit wide and high before scaling.
        Resources::Instance().RegisterPixels("test/red", 10, 10, 10, Solid(10, 10, kRed));
        Resources::Instance().RegisterPixels("test/blue", 10, 10, 10, Solid(10, 10, kBlue));
        std::vector<std::uint8_t> halves = Solid(10, 10, kRed);  // left half red, right half blue
        for (int y = 0; y < 10; ++y)
            for (int x = 5; x < 10; ++x) halves[(y * 10 + x) * 4] = 0, halves[(y * 10 + x) * 4 + 2] = 255;
        Resources::Instance().RegisterPixels("test/halves", 10, 10, 10, halves);
    }

    SceneManager& Scenes() { return _app->GetEngine().Scenes(); }

    // The object is named after its picture, so names repeat when a test uses one picture several
    // times; work with the returned reference rather than a lookup by name.
    SpriteRenderer& Sprite(const char* path, Vector3 position, int order = 0) {
        GameObject& o = Scenes().CreateObject(path);
        o.GetTransform().SetPosition(position);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(path);
        r.SetSortingOrder(order);
        return r;
    }

    // Turns a world point into a picture pixel for the fixture's camera only: (-5, 1.5) becomes
    // column 50, row 35. Moving or resizing the camera would make this wrong.
    Color At(float worldX, float worldY) {
        return _backend->PixelAt(static_cast<int>(100 + worldX * 10), static_cast<int>(50 - worldY * 10));
    }

    void Frame() { _app->RunFrame(1.0 / 60); }

    HeadlessBackend* _backend;
    std::unique_ptr<Application> _app;
};

}  // namespace

TEST_F(HeadlessDrawing, LayerThenOrderThenDistanceThenCreationDecidesWhatIsOnTop) {
    struct Case {
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        bool bOnTop;  // B is made after A
    } cases[] = {
        {0, 0, 0, 0, 1, 0, true},   // higher order in front
        {0, 1, 0, 0, 0, 0, false},
        {0, 0, 0, 0, 0, 0, true},   // same key: the later made in front
        {0, 0, 0, 0, 0, 1, false},  // same order: the farther one behind
        {0, 0, 1, 0, 0, 0, true},
        {1, 0, 0, 0, 5, 0, false},  // a higher layer beats any order
    };
    // The camera stands at z -10, so a sprite at z 1 is 11 units away and lies behind one at z 0.
    // Each row changes one part of the key, except the last, where layer 1 with order 0 must beat
    // layer 0 with order 5.
    for (const Case& c : cases) {
        auto& a = Sprite("test/red", {0, 0, c.zA}, c.orderA);
        a.SetSortingLayer(c.layerA);
        auto& b = Sprite("test/blue", {0, 0, c.zB}, c.orderB);
        b.SetSortingLayer(c.layerB);
        Frame();
        EXPECT_TRUE(Near(At(0, 0), c.bOnTop ? kBlue : kRed))
            << "case A(" << c.layerA << "," << c.orderA << "," << c.zA << ") B(" << c.layerB << "," << c.orderB << "," << c.zB << ")";
        // Both sprites go at once, or they would still cover the centre in the next case.
        Scenes().DestroyImmediate(a.GetGameObject());
        Scenes().DestroyImmediate(b.GetGameObject());
    }
}

TEST_F(HeadlessDrawing, SpritesFollowPositionScaleRotationFlipAndTint) {
    auto& bar = Sprite("test/red", {-5, 0, 0});
    bar.SetSize(Vector2{4, 1});
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});  // now 1 wide, 4 tall
    auto& halves = Sprite("test/halves", {5, 0, 0});
    halves.GetTransform().SetLocalScale({4, 4, 1});
    halves.SetFlipX(true);
    auto& tinted = Sprite("test/red", {0, 3, 0});
    tinted.SetColor(Color{0.5f, 1, 1, 1});
    Frame();
    // The turned bar spans x -5.5 to -4.5 and y -2 to 2, so this point is inside it and the next
    // one outside.
    EXPECT_TRUE(Near(At(-5, 1.5f), kRed)) << "rotated bar reaches up";
    EXPECT_TRUE(Near(At(-6.5f, 0), Color::Black())) << "and no longer sideways";
    // The scaled picture spans x 3 to 7 and its halves meet at x 5.
    EXPECT_TRUE(Near(At(4, 0), kBlue)) << "flipped: blue on the left";
    EXPECT_TRUE(Near(At(6, 0), kRed));
    EXPECT_TRUE(Near(At(6.5f, 1.5f), kRed)) << "scaled to 4 units";
    EXPECT_TRUE(Near(At(7.5f, 0), Color::Black()));
    EXPECT_TRUE(Near(At(0, 3), Color{0.5f, 0, 0, 1}, 0.12f)) << "tint multiplies";
}

// The software renderer keeps copies made for sizes that stay put; the first frame (scaled by SDL)
// and later ones (the copy) must look alike, turned the same way.
TEST_F(HeadlessDrawing, SteadyAndMovingPicturesDrawAlike) {
    auto& turned = Sprite("test/halves", {-4, 0, 0});
    turned.GetTransform().SetLocalScale({4, 4, 1});
    turned.GetTransform().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise: the red left half goes down
    auto& mirrored = Sprite("test/halves", {4, 0, 0});
    mirrored.GetTransform().SetLocalScale({-4, 4, 1});
    for (int frame = 1; frame <= 4; ++frame) {
        Frame();
        EXPECT_TRUE(Near(At(-4, -1), kRed)) << "frame " << frame;
        EXPECT_TRUE(Near(At(-4, 1), kBlue)) << "frame " << frame;
        EXPECT_TRUE(Near(At(3, 0), kBlue)) << "frame " << frame << ": a negative scale mirrors";
        EXPECT_TRUE(Near(At(5, 0), kRed)) << "frame " << frame;
    }
    turned.SetColor(Color{1, 1, 1, 0.5f});  // the kept copy still takes the tint
    Frame();
    // Half-transparent red over the black background leaves half the red.
    EXPECT_TRUE(Near(At(-4, -1), Color{0.5f, 0, 0, 1}, 0.12f));
}

TEST_F(HeadlessDrawing, HiddenMissingAndTransparentSpritesDrawNothing) {
    // No picture is registered under this path; the frame must still run and leave the centre
    // black.
    Sprite("no/such/picture", {0, 0, 0});
    Sprite("test/red", {-4, 0, 0}).GetGameObject().SetActive(false);
    Sprite("test/red", {4, 0, 0}).SetEnabled(false);
    Sprite("test/red", {0, 3, 0}).SetColor(Color{1, 1, 1, 0});
    Frame();
    for (Vector2 p : {Vector2{0, 0}, Vector2{-4, 0}, Vector2{4, 0}, Vector2{0, 3}})
        EXPECT_TRUE(Near(At(p.x, p.y), Color::Black())) << p.x << "," << p.y;
}

TEST_F(HeadlessDrawing, PicturesOffScreenAreNeverPainted) {
    std::atomic<int> paints{0};
    auto painter = [&paints](PixelCanvas& c) {
        ++paints;
        // The shape function gives a negative value at every point, which counts as inside, so the
        // fill is not cut anywhere.
        c.Fill(0, 0, 10, 10, [](float, float) { return -1.0f; }, Rgba{0, 1, 0, 1});
    };
    const Picture& far = Resources::Instance().Register("test/far", 10, 10, 10, painter);
    const Picture& near = Resources::Instance().Register("test/near", 10, 10, 10, painter);
    // The camera sees x -10 to 10, so this sprite stays far outside the view.
    Sprite("test/far", {40, 0, 0});
    Sprite("test/near", {0, 0, 0});
    Frame();
    Frame();
    EXPECT_FALSE(far.Painted());
    EXPECT_TRUE(near.Painted());
    EXPECT_EQ(paints.load(), 1) << "painted once, then kept";
    EXPECT_TRUE(Near(At(0, 0), Color{0, 1, 0, 1}));
}

namespace {
// Registers itself while it lives, so a local variable is drawn by the frames run in its scope and
// is gone from the list afterwards.
class FillLayer final : public IScreenLayer {
public:
    FillLayer(int order, Color color, Rect rect) : _order(order), _color(color), _rect(rect) { ScreenLayers::Add(*this); }
    ~FillLayer() override { ScreenLayers::Remove(*this); }
    int ScreenSortingOrder() const override { return _order; }
    void DrawScreen(IRenderer& r) override { r.FillRect(_rect, _color); }

private:
    int _order;
    Color _color;
    Rect _rect;
};
}  // namespace

TEST_F(HeadlessDrawing, ScreenLayersDrawOverTheWorldLowestOrderFirst) {
    Sprite("test/red", {0, 0, 0}, 1000);
    // The layer with the higher order is made first, so creation order alone would give the
    // opposite result.
    FillLayer top(5, kBlue, {90, 40, 20, 20});     // screen pixels, origin lower-left
    FillLayer bottom(1, Color{0, 1, 0, 1}, {80, 30, 40, 40});
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBlue));
    // This is column 85, row 65, which is about 34 pixels up from the bottom: inside the green
    // square but outside the blue one.
    EXPECT_TRUE(Near(At(-1.5f, -1.5f), Color{0, 1, 0, 1})) << "the lower layer still covers the sprite";
}

TEST_F(HeadlessDrawing, RoundedRectanglesClipsAndLines) {
    // Shapes count y from the bottom and PixelAt from the top: the rectangle from y 10 to 50
    // covers rows 50 to 89.
    IRenderer& r = *_backend->Renderer();
    r.Clear(Color::Black());
    r.FillRoundedRect({10, 10, 60, 40}, 15, kRed);
    EXPECT_TRUE(Near(_backend->PixelAt(40, 70), kRed)) << "inside";
    // The corner's circle is centred at (25, 25); this pixel is almost 20 away from it, beyond the
    // radius of 15.
    EXPECT_TRUE(Near(_backend->PixelAt(11, 89), Color::Black())) << "the corner is cut round";
    EXPECT_TRUE(Near(_backend->PixelAt(40, 89), kRed)) << "the edge between the corners is straight";
    // The fill runs from x 80 to 180, but the clip lets only 100 to 150 through.
    r.SetClip(Rect{100, 0, 50, 100});
    r.FillRect({80, 10, 100, 20}, kBlue);
    r.SetClip(std::nullopt);
    EXPECT_TRUE(Near(_backend->PixelAt(90, 80), Color::Black())) << "cut off left of the clip";
    EXPECT_TRUE(Near(_backend->PixelAt(120, 80), kBlue));
    EXPECT_TRUE(Near(_backend->PixelAt(170, 80), Color::Black())) << "cut off right of the clip";
    r.FillPolygon({{150, 10}, {190, 10}, {170, 40}}, Color{0, 1, 0, 1});
    // The same pixel was cut off a moment ago, so this also shows that the clip has been lifted.
    EXPECT_TRUE(Near(_backend->PixelAt(170, 80), Color{0, 1, 0, 1}));
}

TEST_F(HeadlessDrawing, WorldTextIsDrawnWhereItsObjectIs) {
    GameObject& o = Scenes().CreateObject("label");
    o.GetTransform().SetPosition({-5, 0, 0});
    auto& text = o.AddComponent<TextMeshRenderer>();
    text.SetText("WWW");
    text.SetFontSize(3);
    text.SetBold(true);
    Frame();
    int lit = 0, stray = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const Color c = _backend->PixelAt(x, y);
            // Skips the background and the faint edges of the letters, so only clearly bright
            // pixels count.
            if (c.r + c.g + c.b < 1.5f) continue;
            (x < 100 ? lit : stray)++;
        }
    EXPECT_GT(lit, 50);
    // The label's object is at column 50; text placed without regard to it, say at the screen's
    // centre, would spill into the right half.
    EXPECT_EQ(stray, 0);
}
