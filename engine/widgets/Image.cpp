/*
 * Draws a picture or plain colour into a widget's rectangle. Draw maps the local rectangle to a
 * pixel box, lays the shadow and outline down first, then covers them according to the type.
 * Simple and Sliced finish inside the switch, while Filled goes on to cut out a wedge or a strip.
 * The helpers between work on plain rectangles and angles and keep no state. The picture is looked
 * up by path at each use, so the path is the only thing stored about it.
 */
#include "engine/widgets/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/render/Resources.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetPainter.h"

void Image::SetPicture(std::string path) {
    _path = std::move(path);
}

const Picture* Image::GetPicture() const {
    // Null means either no path or a path that did not load; Draw tells the two apart with
    // HasPicture.
    return _path.empty() ? nullptr : Resources::Instance().Load(_path);
}

void Image::SetShadow(Color color, Vector2 offset, float spread) {
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowSpread = spread;
}

void Image::SetOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = width < 0 ? 0 : width;
}

Vector2 Image::NativeSize() const {
    const Picture* picture = GetPicture();
    if (!picture) return {};
    return {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
}

void Image::SetNativeSize() {
    const Vector2 size = NativeSize();
    // Without a picture the size is zero, and the widget keeps the size it had.
    if (size.x > 0) GetRectTransform().SetSizeDelta(size);
}

namespace {

// A local rectangle on the screen as an unrotated pixel box about its mapped centre, plus the turn.
struct ScreenBox {
    Rect rect;
    float degrees = 0;
};

// The lengths of (a, b) and (c, d) are the scales along the local axes, so the box keeps its
// unrotated size and the turn is returned separately. A 100 by 40 rectangle under a plain scale of
// 2 becomes 200 by 80 about the mapped centre.
ScreenBox ToScreen(const Affine2& m, const Rect& local) {
    const Vector2 centre = m.Apply(local.Center());
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    const float w = local.width * sx, h = local.height * sy;
    return {{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, m.IsAxisAligned() ? 0.0f : m.RotationDegrees()};
}

Rect Inflate(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Shrinks `r` to the picture's proportions, centred.
Rect FitAspect(const Rect& r, float aspect) {
    // An aspect of 0 is AspectOf's answer for no usable picture, and leaves the rectangle as it
    // is; this also guards the divisions below.
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    // Too wide: keep the height and trim the sides. A 200 by 100 area with aspect 1 becomes 100 by
    // 100, moved in by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// Point where a ray from the centre of r at `radians` leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float radians) {
    const Vector2 c = r.Center();
    const float dx = std::cos(radians), dy = std::sin(radians);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // The nearer of the vertical and horizontal sides ends the ray. For 200 by 100 at 45 degrees
    // the distances are about 141 and 71, so the point lies (50, 50) from the centre. A nearly
    // zero component is skipped to avoid dividing by it; cosine and sine are never both that
    // small.
    float t = 1e30f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hx / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hy / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

// Convex pieces (each at most a quarter turn) of the rectangle swept from `start` by `sweep`
// radians (negative: clockwise), in local units.
// With `round`, the pieces follow the ellipse inside the rectangle (a ring timer on a round image).
std::vector<std::vector<Vector2>> RadialPieces(const Rect& r, float start, float sweep, bool round) {
    std::vector<std::vector<Vector2>> pieces;
    // A sweep of 216 degrees gives three pieces of 72. Neighbours compute their shared ray from
    // the same expression, so no gap opens between them.
    const int count = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (Mathf::Pi * 0.5f))));
    for (int i = 0; i < count; ++i) {
        const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(count);
        const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(count);
        if (round) {
            const Vector2 c = r.Center();
            // Chords of about 6 degrees or less pass for a curve: a 45 degree piece takes 8 steps,
            // which is 10 points with the centre.
            const int steps =
                std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (6 * Mathf::Deg2Rad))));
            std::vector<Vector2> piece{c};
            for (int k = 0; k <= steps; ++k) {
                const float a = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(steps);
                piece.push_back({c.x + std::cos(a) * r.width * 0.5f, c.y + std::sin(a) * r.height * 0.5f});
            }
            pieces.push_back(std::move(piece));
            continue;
        }
        std::vector<Vector2> piece{r.Center(), EdgePoint(r, a0)};
        // Corners crossed between the two rays keep the piece an exact cut of the rectangle.
        const float corners[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                                  std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
        std::vector<float> inside;
        for (float corner : corners) {
            // atan2 answers within one turn around zero, but the start plus a full sweep can lie
            // outside it, so each corner is also tried whole turns away. The comparisons are
            // strict because a corner exactly on a0 or a1 is already added as an end point.
            for (int k = -2; k <= 2; ++k) {
                const float a = corner + static_cast<float>(k) * 2 * Mathf::Pi;
                if ((a1 > a0 && a > a0 && a < a1) || (a1 < a0 && a < a0 && a > a1)) inside.push_back(a);
            }
        }
        std::sort(inside.begin(), inside.end());
        // The points must run from a0 to a1, or the outline would cross itself. From 90 down to 0
        // degrees on a square they are the centre, top middle, the 45 degree corner and right
        // middle.
        if (a1 < a0) std::reverse(inside.begin(), inside.end());
        for (float a : inside) piece.push_back(EdgePoint(r, a));
        piece.push_back(EdgePoint(r, a1));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

float AspectOf(const Picture* picture) {
    return picture && picture->Height() > 0 ? static_cast<float>(picture->Width()) / static_cast<float>(picture->Height())
                                            : 0;
}

}  // namespace

void Image::DrawSimplePicture(WidgetPainter& painter, const Picture& picture, const Affine2& m, const Rect& local,
                              bool preserveAspect, Color color) {
    const ScreenBox box = ToScreen(m, local);
    if (box.rect.width <= 0 || box.rect.height <= 0 || color.a <= 0) return;
    const Rect dest = preserveAspect ? FitAspect(box.rect, AspectOf(&picture)) : box.rect;
    painter.DrawPicture(picture, dest, {0, 0, 1, 1}, box.degrees, color);
}

void Image::Draw(WidgetPainter& painter, const DrawContext& context) {
    const Color color = FinalColor(context.alpha);
    const Picture* picture = GetPicture();
    // A Sliced image goes on without its picture and shows the bare panel.
    if (HasPicture() && !picture && _type != Type::Sliced) return;  // an unknown path shows nothing
    const Rect local = GetRectTransform().GetRect();
    const Affine2& m = context.localToScreen;
    // The square root of the area scale gives one factor for radius, spread and outline even when
    // the axes differ: scales of 2 and 8 give 4.
    const float unit = std::sqrt(std::fabs(m.Determinant()));  // pixels per local unit
    ScreenBox box = ToScreen(m, local);
    if (box.rect.width <= 0 || box.rect.height <= 0) return;
    // Half the shorter side is the limit, so a 200 by 60 box with a radius of 50 gets 30 and
    // becomes a pill.
    const float radius = std::min(_cornerRadius * unit, std::min(box.rect.width, box.rect.height) * 0.5f);

    // Drawn before the image so that it lies beneath. Its alpha is multiplied by the image's, so
    // both fade together: 0.5 under an image at 0.4 gives 0.2.
    if (_shadowColor.a > 0 && color.a > 0) {
        Rect shadow = Inflate(box.rect, _shadowSpread * unit);
        shadow.x += _shadowOffset.x * unit;
        shadow.y += _shadowOffset.y * unit;
        painter.FillRoundedRect(shadow, radius + _shadowSpread * unit,
                                _shadowColor.WithAlpha(_shadowColor.a * color.a));
    }
    // The outline is a larger filled shape that the body then covers, leaving a rim. The radius
    // grows by the same width to keep the rim even round the corners, and a translucent body lets
    // the outline show through.
    if (_outlineColor.a > 0 && _outlineWidth > 0 && color.a > 0) {
        const Color outline{_outlineColor.r * _tint.r, _outlineColor.g * _tint.g, _outlineColor.b * _tint.b,
                            _outlineColor.a * color.a};
        painter.FillRoundedRect(Inflate(box.rect, _outlineWidth * unit), radius + _outlineWidth * unit,
                                outline);
    }
    if (color.a <= 0) return;

    const float aspect = AspectOf(picture);
    switch (_type) {
        case Type::Sliced: {
            if (picture) {
                // The panel colour shows as a rounded frame round the picture.
                painter.FillRoundedRect(box.rect, radius, color);
                // Pulled in by half the radius on each side: a radius of 20 leaves a 10 pixel
                // frame.
                Rect inner = Inflate(box.rect, -radius * 0.5f);
                if (_preserveAspect) inner = FitAspect(inner, aspect);
                // White keeps the picture's own colours; the widget's colour and tint go to the
                // panel, and only the alpha is shared.
                painter.DrawPicture(*picture, inner, {0, 0, 1, 1}, box.degrees,
                                    Color::White().WithAlpha(color.a));
            } else {
                painter.FillRoundedRect(box.rect, radius, color);
            }
            return;
        }
        case Type::Simple: {
            if (picture) {
                const Rect dest = _preserveAspect ? FitAspect(box.rect, aspect) : box.rect;
                painter.DrawPicture(*picture, dest, {0, 0, 1, 1}, box.degrees, color);
            } else if (radius > 0) {
                painter.FillRoundedRect(box.rect, radius, color);
            } else if (box.degrees == 0) {
                painter.FillRect(box.rect, color);
            } else {
                // A turned rectangle is filled from its four mapped corners, since FillRect takes
                // no angle.
                const std::vector<Vector2> quad{m.Apply({local.x, local.y}), m.Apply({local.XMax(), local.y}),
                                                m.Apply({local.XMax(), local.YMax()}),
                                                m.Apply({local.x, local.YMax()})};
                painter.FillPolygon(quad, color);
            }
            return;
        }
        case Type::Filled:
            break;
    }

    if (_fillAmount <= 0) return;
    Rect localArea = local;
    if (_preserveAspect && picture) {
        // Fit in local units so the fill follows the visible picture.
        localArea = FitAspect(local, aspect);
    }
    if (_fillMethod == FillMethod::Radial360) {
        // Origins: 0 bottom, 1 right, 2 top, 3 left; clockwise turns toward negative angles (y up).
        static constexpr float kStart[4] = {-0.5f, 0.0f, 0.5f, 1.0f};
        // The double remainder brings any origin into 0 to 3, negative ones too: -1 becomes 3 and
        // 5 becomes 1.
        const float start = kStart[((_fillOrigin % 4) + 4) % 4] * Mathf::Pi;
        // A quarter fill turning clockwise sweeps -90 degrees.
        const float sweep = (_fillClockwise ? -1.0f : 1.0f) * _fillAmount * 2 * Mathf::Pi;
        // The box of the whole area, not of the wedge, so the picture stays in place while the
        // fill grows.
        const Rect dest = ToScreen(m, localArea).rect;
        // A plain image rounded into a circle or pill fills as an ellipse.
        const bool round =
            !picture && _cornerRadius * 2 >= std::min(localArea.width, localArea.height) - 0.01f;
        for (auto& piece : RadialPieces(localArea, start, sweep, round)) {
            // The pieces are cut in local units and mapped point by point, so they follow the
            // widget's rotation.
            for (Vector2& p : piece) p = m.Apply(p);
            if (picture)
                painter.DrawPicturePolygon(*picture, dest, piece, color);
            else
                painter.FillPolygon(piece, color);
        }
        return;
    }
    const bool horizontal = _fillMethod == FillMethod::Horizontal;
    const bool fromFar = _fillOrigin == 1;  // right or top
    // The strip and the picture's source region shrink together, so the picture is uncovered
    // rather than squeezed. With a width of 200 filled to 0.25 from the right, the strip is the
    // last 50 units and the source runs from 0.75 to 1.
    Rect part = localArea;
    Rect source{0, 0, 1, 1};
    if (horizontal) {
        part.width = localArea.width * _fillAmount;
        source.width = _fillAmount;
        if (fromFar) {
            part.x = localArea.XMax() - part.width;
            source.x = 1 - _fillAmount;
        }
    } else {
        part.height = localArea.height * _fillAmount;
        source.height = _fillAmount;
        if (fromFar) {
            part.y = localArea.YMax() - part.height;
            source.y = 1 - _fillAmount;
        }
    }
    const ScreenBox partBox = ToScreen(m, part);
    // For a plain strip the radius is limited again by the strip's own size: at 10 pixels wide it
    // can be no more than 5.
    if (picture)
        painter.DrawPicture(*picture, partBox.rect, source, partBox.degrees, color);
    else if (radius > 0)
        painter.FillRoundedRect(
            partBox.rect, std::min(radius, std::min(partBox.rect.width, partBox.rect.height) * 0.5f), color);
    else
        painter.FillRect(partBox.rect, color);
}
