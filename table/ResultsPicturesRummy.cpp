/*
 * Paints the end-of-game pictures from signed distance shapes, where a negative distance lies
 * inside the shape, and puts them in the shared Resources store under fixed paths. RegisterAll
 * passes each path, pixel size and painter to RegisterOnce, which leaves a path alone once it is
 * taken. A painter lays its fills one over another, so their order decides what covers what, and y
 * grows downwards.
 */
#include "table/ResultsPicturesRummy.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Resources.h"

namespace ResultsPicturesRummy {

namespace {

void RegisterOnce(const std::string& path, int w, int h, float ppu, Picture::Painter painter) {
    Resources& resources = Resources::Instance();
    // The first registration of a path wins, which is what lets RegisterAll run again without
    // replacing a picture.
    if (resources.Exists(path)) return;
    resources.Register(path, w, h, ppu, std::move(painter));
}

// Distance to the segment (ax, ay)-(bx, by), minus half its width.
float Segment(float px, float py, float ax, float ay, float bx, float by, float width) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // t is how far along the segment the nearest point lies, 0 at a and 1 at b. A segment of no
    // length would divide by zero, so it is taken as the point a.
    float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    // Clamping gives the line round ends. From (0, 0) to (10, 0) with width 4, the point (13, 0)
    // gets t = 1.3, cut to 1, so its distance is 3 - 2 = 1: outside.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return Sdf::Length(px - (ax + t * dx), py - (ay + t * dy)) - width * 0.5f;
}

void PaintTrophy(PixelCanvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Rgba gold = Rgba::Bytes(246, 196, 48), deep = Rgba::Bytes(196, 128, 16),
               shine = Rgba::Bytes(255, 240, 170);
    // Pure gold stands a little left of the middle and darkens to both sides. The cup's right edge
    // at 0.82 w gets the strongest mix, 0.4 / 0.5 = 0.8.
    auto shade = [&](float x, float) { return gold.Mix(deep, std::abs(x - w * 0.42f) / (w * 0.5f)); };
    // Handles: two rings on the sides of the cup.
    auto handles = [&](float x, float y) {
        return Sdf::Union(Sdf::Ring(Sdf::Circle(x, y, w * 0.2f, h * 0.3f, w * 0.13f), w * 0.05f),
                          Sdf::Ring(Sdf::Circle(x, y, w * 0.8f, h * 0.3f, w * 0.13f), w * 0.05f));
    };
    // The handles go down first, so the cup painted next hides the parts of the rings that run
    // into it.
    c.Fill(0, 0, w, h, handles, deep);
    // Cup: a bowl cut flat at the top.
    auto cup = [&](float x, float y) {
        // h * 0.1 - y is negative below that height, so the intersection keeps only the part of
        // the circle under the rim.
        return Sdf::Intersect(Sdf::Circle(x, y, w * 0.5f, h * 0.18f, w * 0.32f), h * 0.1f - y);
    };
    c.FillShaded(0, 0, w, h, cup, shade);
    c.Fill(
        0, 0, w, h,
        [&](float x, float y) { return Segment(x, y, w * 0.36f, h * 0.16f, w * 0.4f, h * 0.36f, w * 0.05f); },
        shine.WithAlpha(0.8f));
    // Stem and the two steps of the base.
    c.FillShaded(
        0, 0, w, h,
        [&](float x, float y) {
            return Sdf::RoundedBox(x, y, w * 0.45f, h * 0.48f, w * 0.55f, h * 0.68f, 4);
        },
        shade);
    c.FillShaded(
        0, 0, w, h,
        [&](float x, float y) {
            return Sdf::RoundedBox(x, y, w * 0.32f, h * 0.66f, w * 0.68f, h * 0.76f, 8);
        },
        shade);
    c.Fill(
        0, 0, w, h,
        [&](float x, float y) {
            return Sdf::RoundedBox(x, y, w * 0.24f, h * 0.76f, w * 0.76f, h * 0.92f, 10);
        },
        Rgba::Bytes(120, 40, 36));
    c.Fill(
        0, 0, w, h,
        [&](float x, float y) { return Sdf::RoundedBox(x, y, w * 0.38f, h * 0.8f, w * 0.62f, h * 0.88f, 4); },
        gold);
    // A star on the cup.
    std::array<float, 20> star{};
    // Ten corners alternate between the outer and inner radius, a fifth of pi apart, starting
    // straight up. On a 256 canvas the first is (128, 71.68 - 30.72) = (128, 40.96). Each corner
    // takes two floats, x then y, so the polygon below is given 10 points, not 20.
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0 ? 0.12f : 0.05f) * w;
        const float a = -1.5708f + static_cast<float>(i) * 0.6283f;
        star[static_cast<std::size_t>(2 * i)] = w * 0.5f + r * std::cos(a);
        star[static_cast<std::size_t>(2 * i + 1)] = h * 0.28f + r * std::sin(a);
    }
    c.Fill(
        0, 0, w, h, [&](float x, float y) { return Sdf::Polygon(x, y, star.data(), 10); }, shine);
}

// Cracks running out from a point of impact, drawn as thin white lines over a faint tint.
void PaintCracked(PixelCanvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float cx = w * 0.56f, cy = h * 0.44f;
    // A constant distance of -1 counts as inside everywhere, so the tint covers the whole picture.
    c.Fill(
        0, 0, w, h, [](float, float) { return -1.0f; }, Rgba::Bytes(200, 220, 255, 28));
    const Rgba line = Rgba::Bytes(255, 255, 255, 200);
    constexpr int kRays = 11;
    // Fixed angles and lengths: the same picture every time.
    constexpr std::array<float, kRays> kAngles = {0.1f, 0.62f, 1.15f, 1.6f, 2.2f, 2.75f,
                                                  3.3f, 3.9f,  4.5f,  5.1f, 5.7f};
    constexpr std::array<float, kRays> kLengths = {0.9f,  0.6f, 0.75f, 0.5f, 0.85f, 0.55f,
                                                   0.95f, 0.6f, 0.7f,  0.5f, 0.8f};
    // A length is a share of half the width: on 640 pixels 0.9 gives 288, split into two parts of
    // 144. Both tables must hold kRays entries, as one index reads them both.
    for (int i = 0; i < kRays; ++i) {
        const float a = kAngles[static_cast<std::size_t>(i)],
                    len = kLengths[static_cast<std::size_t>(i)] * w * 0.5f;
        // Each ray bends once halfway.
        const float mx = cx + std::cos(a) * len * 0.5f, my = cy + std::sin(a) * len * 0.5f;
        // The outer half turns by 0.25 radians and is drawn thinner, 2 against 3, so a crack
        // tapers as it runs out.
        const float ex = mx + std::cos(a + 0.25f) * len * 0.5f, ey = my + std::sin(a + 0.25f) * len * 0.5f;
        c.Fill(
            0, 0, w, h, [&](float x, float y) { return Segment(x, y, cx, cy, mx, my, 3.0f); }, line);
        c.Fill(
            0, 0, w, h, [&](float x, float y) { return Segment(x, y, mx, my, ex, ey, 2.0f); }, line);
    }
    // Rings of broken glass around the impact.
    for (float r : {0.06f, 0.13f, 0.22f})
        c.Fill(
            0, 0, w, h, [&](float x, float y) { return Sdf::Ring(Sdf::Circle(x, y, cx, cy, r * w), 2.0f); },
            line.WithAlpha(0.55f));
    c.Fill(
        0, 0, w, h, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, w * 0.015f); }, line);
}

}  // namespace

void RegisterAll() {
    RegisterOnce(kTrophy, 256, 256, 128.0f, PaintTrophy);
    RegisterOnce(kCracked, 640, 360, 32.0f, PaintCracked);
    // This painter and the next write their size out as numbers, so a change of the registered
    // size must be made inside them too. The corner radius of 46 is half the box's height of 92,
    // which makes a pill.
    RegisterOnce(kBadge, 192, 96, 96.0f, [](PixelCanvas& c) {
        c.Fill(
            0, 0, 192, 96, [](float x, float y) { return Sdf::RoundedBox(x, y, 2, 2, 190, 94, 46); },
            Rgba::Bytes(255, 255, 255));
    });
    // A strong frame with a faint fill inside it: the fill's box starts 4 pixels within the
    // frame's outline, and its low alpha lets the table show through.
    RegisterOnce(kShowArea, 240, 336, 140.0f, [](PixelCanvas& c) {
        c.Fill(
            0, 0, 240, 336,
            [](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, 6, 6, 234, 330, 22), 6); },
            Rgba::Bytes(255, 255, 255, 220));
        c.Fill(
            0, 0, 240, 336, [](float x, float y) { return Sdf::RoundedBox(x, y, 10, 10, 230, 326, 18); },
            Rgba::Bytes(255, 255, 255, 40));
    });
}

}  // namespace ResultsPicturesRummy
