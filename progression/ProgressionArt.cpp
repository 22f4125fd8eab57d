/*
 * Paints pictures from simple shapes: a shape is a function giving a signed distance, negative
 * inside, which the canvas fills with one colour or a shaded one. An avatar is built in layers
 * from back to front, so the order of the fills decides what covers what. Its sizes are fractions
 * of the canvas width, so the drawing scales with the canvas. RegisterAll paints nothing itself;
 * it hands the resource registry a path, a size and a painter for each picture.
 */
#include "progression/ProgressionArt.h"

#include <array>
#include <cmath>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Resources.h"
#include "progression/ProgressionAssets.h"

namespace ProgressionArt {
namespace {

// What makes each face its own: backdrop, skin, hair colour and cut, and a few extras.
struct Face {
    Rgba backdrop;
    Rgba skin;
    Rgba hair;
    int hairStyle;  // 0 short, 1 long, 2 bun, 3 bald with beard
    bool glasses;
    bool blush;
};

// The row number is the avatar index, so reordering rows gives existing avatars another face.
const std::array<Face, ProgressionAssets::kAvatarCount>& Faces() {
    static const std::array<Face, ProgressionAssets::kAvatarCount> faces = {{
        {Rgba::Bytes(255, 183, 77), Rgba::Bytes(241, 194, 158), Rgba::Bytes(40, 28, 20), 1, false, true},
        {Rgba::Bytes(100, 181, 246), Rgba::Bytes(198, 134, 90), Rgba::Bytes(25, 20, 18), 0, false, false},
        {Rgba::Bytes(186, 104, 200), Rgba::Bytes(224, 172, 130), Rgba::Bytes(90, 50, 30), 2, true, true},
        {Rgba::Bytes(129, 199, 132), Rgba::Bytes(160, 106, 70), Rgba::Bytes(30, 24, 20), 3, false, false},
        {Rgba::Bytes(240, 98, 146), Rgba::Bytes(236, 188, 150), Rgba::Bytes(120, 60, 30), 1, true, true},
        {Rgba::Bytes(77, 182, 172), Rgba::Bytes(205, 145, 100), Rgba::Bytes(50, 35, 25), 0, true, false},
        {Rgba::Bytes(255, 138, 101), Rgba::Bytes(150, 98, 66), Rgba::Bytes(20, 16, 14), 2, false, true},
        {Rgba::Bytes(121, 134, 203), Rgba::Bytes(232, 180, 140), Rgba::Bytes(160, 110, 60), 0, false, false},
        {Rgba::Bytes(174, 213, 129), Rgba::Bytes(190, 128, 86), Rgba::Bytes(60, 30, 20), 1, false, true},
        {Rgba::Bytes(255, 213, 79), Rgba::Bytes(176, 116, 78), Rgba::Bytes(35, 30, 28), 3, true, false},
        {Rgba::Bytes(79, 195, 247), Rgba::Bytes(246, 206, 172), Rgba::Bytes(200, 120, 50), 2, false, true},
        {Rgba::Bytes(161, 136, 127), Rgba::Bytes(212, 156, 110), Rgba::Bytes(15, 12, 10), 0, false, false},
    }};
    return faces;
}

const Rgba kInk = Rgba::Bytes(45, 35, 35);
const Rgba kWhite = Rgba::Bytes(255, 255, 255);

}  // namespace

void PaintAvatar(PixelCanvas& c, int index) {
    const auto& faces = Faces();
    // Wraps any index into the table, negative ones too: -1 % 12 is -1 in C++, adding 12 gives 11,
    // and the second remainder keeps it 11. Index 12 comes back to 0.
    const Face& f = faces[static_cast<std::size_t>(
        ((index % static_cast<int>(faces.size())) + static_cast<int>(faces.size())) %
        static_cast<int>(faces.size()))];
    const float s = static_cast<float>(c.Width());
    // The centre serves for x and y alike, and only the width is read, so the canvas has to be
    // square.
    const float cx = s * 0.5f;
    const float all = 0, end = s;

    // A round badge with a soft lighter centre.
    c.FillShaded(
        all, all, end, end, [&](float x, float y) { return Sdf::Circle(x, y, cx, cx, s * 0.48f); },
        [&](float x, float y) {
            // The glow is centred a little above the middle. White makes up 35% there and fades to
            // nothing at a distance of 0.6 of the width; the max keeps the share from going
            // negative beyond that.
            const float d = Sdf::Length(x - cx, y - s * 0.4f) / (s * 0.6f);
            return f.backdrop.Mix(kWhite, std::max(0.0f, 0.35f - d * 0.35f));
        });
    // Clips a shape to the same circle as the backdrop, so hair and shoulders cannot spill over
    // the rim of the badge.
    auto insideBadge = [&](float x, float y, float d) {
        return Sdf::Intersect(d, Sdf::Circle(x, y, cx, cx, s * 0.48f));
    };

    const float faceY = s * 0.47f, faceR = s * 0.25f;
    // Long hair falls behind the shoulders.
    if (f.hairStyle == 1)
        c.Fill(
            all, all, end, end,
            [&](float x, float y) {
                return insideBadge(x, y,
                                   Sdf::RoundedBox(x, y, cx - faceR * 1.2f, faceY - faceR, cx + faceR * 1.2f,
                                                   faceY + faceR * 1.45f, faceR * 0.6f));
            },
            f.hair);
    // Shoulders.
    c.Fill(
        all, all, end, end,
        [&](float x, float y) {
            // The box reaches down to 1.2 times the canvas size, so its rounded lower corners stay
            // out of sight and the badge rim forms the bottom edge.
            return insideBadge(
                x, y, Sdf::RoundedBox(x, y, cx - s * 0.32f, s * 0.76f, cx + s * 0.32f, s * 1.2f, s * 0.16f));
        },
        f.backdrop.Mix(kInk, 0.45f));
    // Neck and face.
    c.Fill(
        all, all, end, end,
        [&](float x, float y) {
            // The neck starts at the middle of the face, and the face is painted over it next, so
            // no gap shows at the chin. The darker tone sets it apart from the face.
            return Sdf::RoundedBox(x, y, cx - s * 0.07f, faceY, cx + s * 0.07f, s * 0.8f, s * 0.03f);
        },
        f.skin.Mix(kInk, 0.12f));
    c.Fill(
        all, all, end, end, [&](float x, float y) { return Sdf::Circle(x, y, cx, faceY, faceR); }, f.skin);
    // Ears.
    for (float side : {-1.0f, 1.0f})
        c.Fill(
            all, all, end, end,
            [&](float x, float y) {
                // Centred just inside the edge of the face, so the ear joins it and sticks out by
                // about 0.035 of the width.
                return Sdf::Circle(x, y, cx + side * faceR * 0.98f, faceY + s * 0.02f, s * 0.04f);
            },
            f.skin);

    // Hair on top: a cap cut by a lower circle.
    if (f.hairStyle != 3) {
        c.Fill(
            all, all, end, end,
            [&](float x, float y) {
                // On a canvas of width 1 the cap starts at y 0.185, above the top of the face at
                // 0.22, and the cut starts at 0.335, so the hair between them forms the fringe.
                // The cut sits 0.03 to the right, which makes the fringe lopsided.
                const float cap = Sdf::Circle(x, y, cx, faceY - s * 0.02f, faceR * 1.06f);
                const float cut = Sdf::Circle(x, y, cx + s * 0.03f, faceY + s * 0.12f, faceR * 1.02f);
                return Sdf::Subtract(cap, cut);
            },
            f.hair);
    }
    if (f.hairStyle == 2)
        c.Fill(
            all, all, end, end,
            [&](float x, float y) { return Sdf::Circle(x, y, cx, faceY - faceR * 1.12f, s * 0.08f); },
            f.hair);
    if (f.hairStyle == 3)  // a beard round the chin
        c.Fill(
            all, all, end, end,
            [&](float x, float y) {
                // Two circles of equal radius, shifted by 0.075 of the width, leave a crescent
                // that is thickest at the bottom. It is painted before the mouth, which would
                // otherwise be covered.
                const float beard = Sdf::Circle(x, y, cx, faceY + s * 0.03f, faceR * 1.0f);
                return Sdf::Subtract(beard, Sdf::Circle(x, y, cx, faceY - s * 0.045f, faceR * 1.0f));
            },
            f.hair);

    // Eyes with a glint.
    const float eyeY = faceY + s * 0.005f, eyeDx = s * 0.09f;
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(
            all, all, end, end,
            [&](float x, float y) { return Sdf::Circle(x, y, cx + side * eyeDx, eyeY, s * 0.027f); }, kInk);
        c.Fill(
            all, all, end, end,
            [&](float x, float y) {
                // The shift to the right is not multiplied by side, so both glints sit on the same
                // side of their pupils, as from one light.
                return Sdf::Circle(x, y, cx + side * eyeDx + s * 0.008f, eyeY - s * 0.009f, s * 0.008f);
            },
            kWhite);
        if (f.blush)
            c.Fill(
                all, all, end, end,
                [&](float x, float y) {
                    return Sdf::Circle(x, y, cx + side * s * 0.14f, faceY + s * 0.08f, s * 0.035f);
                },
                Rgba::Bytes(240, 120, 120, 90));
        if (f.glasses)
            c.Fill(
                all, all, end, end,
                [&](float x, float y) {
                    return Sdf::Ring(Sdf::Circle(x, y, cx + side * eyeDx, eyeY, s * 0.055f), s * 0.012f);
                },
                kInk);
    }
    if (f.glasses)
        c.Fill(
            all, all, end, end,
            [&](float x, float y) {
                // The bridge ends where the lenses begin: eye offset 0.09 less lens radius 0.055
                // gives 0.035 on either side of the centre.
                return Sdf::RoundedBox(x, y, cx - s * 0.035f, eyeY - s * 0.006f, cx + s * 0.035f,
                                       eyeY + s * 0.006f, s * 0.004f);
            },
            kInk);

    // A smile: the lower half of a thin ring.
    c.Fill(
        all, all, end, end,
        [&](float x, float y) {
            const float ring = Sdf::Ring(Sdf::Circle(x, y, cx, faceY + s * 0.06f, s * 0.075f), s * 0.016f);
            // The second shape is negative below its line, because y grows downwards. It keeps the
            // part of the ring more than 0.085 of the width below the face centre, so the corners
            // of the mouth turn up.
            return Sdf::Intersect(ring, (faceY + s * 0.085f) - y);
        },
        f.hairStyle == 3 ? Rgba::Bytes(250, 235, 225) : kInk);  // light on a beard
}

void PaintGem(PixelCanvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Pairs of x and y, going round the gem from its left corner. The count passed to Polygon is
    // in points, not floats.
    const float outline[] = {w * 0.2f,  h * 0.35f, w * 0.35f, h * 0.15f, w * 0.65f,
                             h * 0.15f, w * 0.8f,  h * 0.35f, w * 0.5f,  h * 0.88f};
    const Rgba deep = Rgba::Bytes(0, 150, 136), light = Rgba::Bytes(128, 255, 230);
    c.FillShaded(
        0, 0, w, h, [&](float x, float y) { return Sdf::Polygon(x, y, outline, 5); },
        [&](float x, float y) {
            // Brightest at the top centre and darker downwards and to the sides. At the left
            // corner, x 0.2 and y 0.35, the share of light is 1 - 0.35 - 0.3 = 0.35.
            return deep.Mix(light, std::clamp(1.0f - (y / h) - std::abs(x - w * 0.5f) / w, 0.0f, 1.0f));
        });
    const float table[] = {w * 0.35f, h * 0.15f, w * 0.65f, h * 0.15f,
                           w * 0.58f, h * 0.35f, w * 0.42f, h * 0.35f};
    c.Fill(
        0, 0, w, h, [&](float x, float y) { return Sdf::Polygon(x, y, table, 4); }, light.WithAlpha(0.8f));
}

void PaintBackground(PixelCanvas& c, int index) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Index 0 is green; every other index gives the blue table.
    const Rgba centre = index == 0 ? Rgba::Bytes(46, 125, 50) : Rgba::Bytes(21, 101, 192);
    const Rgba edge = centre.Mix(Rgba::Bytes(0, 0, 0), 0.55f);
    // A constant negative distance counts as inside everywhere, so the whole canvas is filled.
    c.FillShaded(
        0, 0, w, h, [](float, float) { return -1.0f; },
        [&](float x, float y) {
            // Dividing by width and height makes the glow follow the canvas shape. The middle of a
            // side gets 0.5 * 1.6 = 0.8, a corner about 1.13, which the clamp below brings to 1.
            // The weave can also push the centre below 0.
            const float d = Sdf::Length((x - w * 0.5f) / w, (y - h * 0.5f) / h) * 1.6f;
            // A faint weave so the felt does not look flat.
            const float weave = 0.04f * std::sin(x * 0.9f) * std::sin(y * 0.9f);
            return centre.Mix(edge, std::clamp(d + weave, 0.0f, 1.0f));
        });
}

void RegisterAll(Resources& resources) {
    // The index is captured by value, so each painter keeps its own number after the loop has
    // moved on.
    for (int i = 0; i < ProgressionAssets::kAvatarCount; ++i)
        resources.Register(ProgressionAssets::AvatarPicturePath(i), kAvatarSize, kAvatarSize, 100.0f,
                           [i](PixelCanvas& c) { PaintAvatar(c, i); });
    resources.Register("gem", 128, 128, 100.0f, PaintGem);
    // This count has to match the backgrounds listed in the built-in catalogue, which looks them
    // up by the same paths.
    for (int b = 0; b < 2; ++b)
        resources.Register(ProgressionAssets::BackgroundPicturePath(b), kBackgroundWidth, kBackgroundHeight,
                           100.0f, [b](PixelCanvas& c) { PaintBackground(c, b); });
}

}  // namespace ProgressionArt
