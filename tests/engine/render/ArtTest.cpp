/*
 * Paints the card art into memory and judges it by sampling pixels, so no window or reference
 * images are needed. Paths are registered with the shared Resources instance and loaded back by
 * name, while single fronts, backs and overlays are painted straight onto a PixelCanvas. The
 * checks are loose on purpose: they use colour ranges, shares of differing pixels and alpha at
 * chosen points, so small changes to the drawing do not break them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/CardArt.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Resources.h"

namespace {

enum class Hue { Red, Dark, Green, Blue };

// The ranges leave gaps between the hues, so a pale or mixed colour fits none of them. White fails
// all four, which means a sample that misses the symbol and hits the paper is caught.
bool Is(Hue hue, const Rgba& c) {
    switch (hue) {
        case Hue::Red: return c.r > 0.55f && c.g < 0.35f && c.b < 0.4f;
        case Hue::Dark: return c.r < 0.3f && c.g < 0.3f && c.b < 0.4f;
        case Hue::Green: return c.g > c.r + 0.25f && c.g > c.b + 0.1f;
        case Hue::Blue: return c.b > c.r + 0.35f && c.b > c.g + 0.2f;
    }
    return false;
}

std::string Describe(const Rgba& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " + std::to_string(c.a) + ")";
}

PixelCanvas Front(int design, int position) {
    PixelCanvas c(CardArt::kCardWidth, CardArt::kCardHeight);
    CardArt::PaintFront(c, design, position);
    return c;
}

// Gives the share of pixels, from 0 to 1, whose red, green and blue differences add up to more
// than 0.3. Alpha is ignored. Both canvases must have the same size, since a's size sets the range
// for both.
float Difference(const PixelCanvas& a, const PixelCanvas& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba p = a.At(x, y), q = b.At(x, y);
            if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.3f) ++differing;
        }
    return static_cast<float>(differing) / static_cast<float>(a.Width() * a.Height());
}

}  // namespace

TEST(CardArt, EveryPathTheGameAsksForIsRegisteredAndPainted) {
    Resources& resources = Resources::Instance();
    CardArt::RegisterAll(resources);
    std::vector<std::string> paths = {"Images/cards/joker", "Images/CardsBack/Card-Glow", "Images/Misc/jokerhat",
                                      "coin", "coin_small_heap", "coin_multiple", "xp"};
    // Five designs of 52 cards give 260 paths; with the seven named ones and the four backs that
    // makes 271.
    for (int d = 0; d < 5; ++d)
        for (int p = 0; p < 52; ++p) paths.push_back("Images/cards/" + std::to_string(d) + "/" + std::to_string(p));
    for (int b = 0; b < 4; ++b) paths.push_back("Images/CardsBack/" + std::to_string(b));
    std::vector<const Picture*> pictures;
    for (const std::string& path : paths) {
        const Picture* p = resources.Load(path);
        ASSERT_NE(p, nullptr) << path;
        EXPECT_GT(p->Width(), 0) << path;
        pictures.push_back(p);
    }
    Resources::PaintMany(pictures);  // the worker-thread path the draw pass uses
    for (const Picture* p : pictures) {
        ASSERT_TRUE(p->Painted()) << p->Path();
        const auto& px = p->Pixels();
        ASSERT_EQ(px.size(), static_cast<std::size_t>(p->Width()) * p->Height() * 4) << p->Path();
        std::size_t opaque = 0;
        // Pixels are four bytes each with alpha last, hence the start at 3. At least about one
        // pixel in fifty has to be nearly opaque for a picture to count as painted.
        for (std::size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 200;
        EXPECT_GT(opaque, px.size() / 4 / 50) << p->Path() << " is nearly empty";
    }
    // A card's natural size is the same for fronts, backs and the hat, so overlays line up.
    const Picture* front = resources.Load("Images/cards/3/40");
    for (const char* path : {"Images/CardsBack/2", "Images/Misc/jokerhat", "Images/cards/joker"}) {
        EXPECT_FLOAT_EQ(resources.Load(path)->WorldWidth(), front->WorldWidth()) << path;
        EXPECT_FLOAT_EQ(resources.Load(path)->WorldHeight(), front->WorldHeight()) << path;
    }
    EXPECT_GT(resources.Load("Images/CardsBack/Card-Glow")->WorldWidth(), front->WorldWidth());
}

TEST(CardArt, UnknownPathsGiveNoPicture) {
    CardArt::RegisterAll(Resources::Instance());
    // Most of these lie just past a valid range: designs end at 4, positions at 51 and backs at 3.
    // The others check that a missing number or a trailing space is not forgiven.
    for (const char* path : {"Images/cards/5/0", "Images/cards/0/52", "Images/cards/0/-1", "Images/CardsBack/4", "",
                             "Images/cards/0/", "coin "})
        EXPECT_EQ(Resources::Instance().Load(path), nullptr) << path;
}

// The big symbol of each ace shows the design's colour for its suit.
TEST(CardArt, SuitColoursFollowEachDesign) {
    const Hue twoColour[] = {Hue::Dark, Hue::Red, Hue::Dark, Hue::Red};
    const Hue fourColour[] = {Hue::Dark, Hue::Red, Hue::Green, Hue::Blue};
    // Indexed by design, then by suit: designs 1 and 2 use four colours, the others two.
    const Hue* expected[] = {twoColour, fourColour, fourColour, twoColour, twoColour};
    for (int design = 0; design < 5; ++design)
        for (int suit = 0; suit < 4; ++suit) {
            // Positions run suit by suit in groups of 13, so the aces are 0, 13, 26 and 39.
            const PixelCanvas ace = Front(design, suit * 13);
            const Rgba centre = ace.At(CardArt::kCardWidth / 2, CardArt::kCardHeight / 2);
            EXPECT_TRUE(Is(expected[design][suit], centre)) << "design " << design << " suit " << suit << " " << Describe(centre);
        }
}

TEST(CardArt, CardsAreRoundedWhiteCardsWithAnEdge) {
    for (int design = 0; design < 5; ++design) {
        const PixelCanvas c = Front(design, 20);
        EXPECT_LT(c.At(0, 0).a, 0.05f) << "corner of design " << design << " is not cut round";
        EXPECT_GT(c.At(CardArt::kCardWidth / 2, 1).a, 0.9f) << design;
        const Rgba paper = c.At(CardArt::kCardWidth / 2, 15);  // between the edge and the art
        // The sum of three channels is at most 3, so 2.7 asks for an average of 0.9, close to
        // white. The edge below has to be darker than this by at least 0.3.
        EXPECT_GT(paper.r + paper.g + paper.b, 2.7f) << design << " " << Describe(paper);
        const Rgba edge = c.At(CardArt::kCardWidth / 2, 1);
        EXPECT_LT(edge.r + edge.g + edge.b, paper.r + paper.g + paper.b - 0.3f) << "no visible edge on design " << design;
    }
}

TEST(CardArt, DesignsAndBacksDifferFromEachOther) {
    for (int position : {25, 32, 0}) {
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b)
                EXPECT_GT(Difference(Front(a, position), Front(b, position)), 0.01f)
                    << "designs " << a << " and " << b << " look the same for card " << position;
    }
    std::vector<PixelCanvas> backs;
    for (int b = 0; b < 4; ++b) {
        backs.emplace_back(CardArt::kCardWidth, CardArt::kCardHeight);
        CardArt::PaintBack(backs.back(), b);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_GT(Difference(backs[a], backs[b]), 0.3f) << a << " " << b;
}

TEST(CardArt, OverlaysLeaveTheCardVisible) {
    const int w = CardArt::kCardWidth, h = CardArt::kCardHeight, m = CardArt::kGlowMargin;
    PixelCanvas hat(w, h);
    CardArt::PaintJokerHat(hat);
    EXPECT_EQ(hat.At(w / 2, h / 2).a, 0.0f) << "the hat must not cover the card's middle";
    const Rgba rim = hat.At(3, h / 2);
    EXPECT_GT(rim.a, 0.9f);
    EXPECT_TRUE(rim.r > 0.8f && rim.g > 0.6f && rim.b < 0.4f) << "a wild joker gets a gold edge " << Describe(rim);

    // The canvas is larger than the card by the margin on each side, so the card's left edge lies
    // at x = m and the sample at m - 2 falls just outside it.
    PixelCanvas glow(w + 2 * m, h + 2 * m);
    CardArt::PaintGlow(glow);
    EXPECT_LT(glow.At(glow.Width() / 2, glow.Height() / 2).a, 0.02f);
    EXPECT_GT(glow.At(m - 2, glow.Height() / 2).a, 0.5f) << "glow just outside the card's edge";
    EXPECT_LT(glow.At(0, glow.Height() / 2).a, glow.At(m - 2, glow.Height() / 2).a) << "the glow fades outward";
}

// A picture drawn past its own edge shows a cut coin: the outermost pixels stay clear.
TEST(CardArt, RewardPicturesFitInsideTheirPicture) {
    Resources& resources = Resources::Instance();
    CardArt::RegisterAll(resources);
    for (const char* path : {"coin", "coin_small_heap", "coin_multiple", "xp"}) {
        const Picture* p = resources.Load(path);
        ASSERT_NE(p, nullptr) << path;
        const auto& px = p->Pixels();
        const int w = p->Width(), h = p->Height();
        int onEdge = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x < 2 || y < 2 || x >= w - 2 || y >= h - 2) &&
                    px[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 25)
                    ++onEdge;
        EXPECT_EQ(onEdge, 0) << path << " is cut off at its edge";
    }
}

TEST(PixelCanvas, ShapesAreAntiAliasedAndMasksScale) {
    PixelCanvas c(40, 40);
    c.Fill(0, 0, 40, 40, [](float x, float y) { return Sdf::Circle(x, y, 20, 20, 10); }, Rgba{1, 0, 0, 1});
    EXPECT_FLOAT_EQ(c.At(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(c.At(2, 2).a, 0.0f);
    const float edge = c.At(29, 20).a;  // the pixel centre at 29.5 lies half a pixel inside
    EXPECT_GT(edge, 0.0f);
    EXPECT_LE(edge, 1.0f);
    float partial = 0;
    for (int x = 0; x < 40; ++x) partial += (c.At(x, 20).a > 0 && c.At(x, 20).a < 1) ? 1 : 0;
    EXPECT_GE(partial, 1) << "edges get partial coverage";

    // a 4x4 mask lit in its top-left quarter, scaled up to 20x20, keeps that quarter lit
    std::uint8_t mask[16] = {};
    // Bytes 0, 1, 4 and 5 are the first two columns of the first two rows. Each mask cell covers
    // 5x5 pixels after scaling, so the lit part spans 0 to 10 on both axes.
    mask[0] = mask[1] = mask[4] = mask[5] = 255;
    PixelCanvas m(20, 20);
    m.BlendMask(mask, 4, 4, 4, 0, 0, 20, 20, Rgba{0, 0, 1, 1});
    EXPECT_GT(m.At(5, 5).a, 0.9f);
    EXPECT_LT(m.At(15, 15).a, 0.1f);
    PixelCanvas t(20, 20);
    // Turning by half a circle moves the lit quarter to the span from 10 to 20, so the two samples
    // trade places.
    t.BlendMask(mask, 4, 4, 4, 0, 0, 20, 20, Rgba{0, 0, 1, 1}, true);  // half a turn
    EXPECT_GT(t.At(14, 14).a, 0.9f);
    EXPECT_LT(t.At(5, 5).a, 0.1f);
}
