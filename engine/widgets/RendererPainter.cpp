/*
 * Forwards widget drawing to the renderer, converting widget coordinates, which have y pointing
 * up, where the two differ. Clips nest: each push stores its rectangle already cut to the clip
 * around it, so the top of the stack is the one the renderer needs. The clip found at construction
 * bounds them all and is put back on destruction. Text widths come from the shared font cache,
 * with an estimate when a font cannot be used.
 */
#include "engine/widgets/RendererPainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/render/FontCache.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Picture.h"

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not meet give zero size, never a negative one: spans 0..10 and 20..30
    // give x 20 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

RendererPainter::RendererPainter(IRenderer& renderer) : _renderer(renderer), _outerClip(renderer.Clip()) {}

RendererPainter::~RendererPainter() {
    _renderer.SetClip(_outerClip);
}

void RendererPainter::FillRect(const Rect& rect, Color color) {
    _renderer.FillRect(rect, color);
}

void RendererPainter::FillRoundedRect(const Rect& rect, float radius, Color color) {
    if (radius <= 0.5f)
        _renderer.FillRect(rect, color);
    else
        _renderer.FillRoundedRect(rect, radius, color);
}

void RendererPainter::FillPolygon(const std::vector<Vector2>& points, Color color) {
    _renderer.FillPolygon(points, color);
}

void RendererPainter::DrawPicture(const Picture& picture, const Rect& dest, const Rect& source, float degrees,
                                  Color tint) {
    DrawOptions options;
    options.tint = tint;
    options.rotationDegrees = degrees;
    if (source == Rect{0, 0, 1, 1}) {
        _renderer.DrawPicture(&picture, dest, options);
        return;
    }
    // Our source is 0..1 with y up; the renderer's is in pixels from the top-left.
    const float w = static_cast<float>(picture.Width()), h = static_cast<float>(picture.Height());
    // The flip starts from the source's top edge: in a picture 200 pixels high, y 0.5 with height
    // 0.25 has its top at 0.75, so the region begins at row 50 and is 50 high.
    const Rect pixels{source.x * w, (1 - source.YMax()) * h, source.width * w, source.height * h};
    _renderer.DrawPictureRegion(&picture, pixels, dest, options);
}

void RendererPainter::DrawPicturePolygon(const Picture& picture, const Rect& dest,
                                         const std::vector<Vector2>& points, Color tint) {
    _renderer.DrawPicturePolygon(&picture, dest, points, tint);
}

void RendererPainter::DrawText(std::string_view utf8, Vector2 topLeft, int pixelSize, bool bold,
                               Color color) {
    TextStyle style;
    style.pixelSize = static_cast<float>(pixelSize);
    style.bold = bold;
    style.color = color;
    style.align = TextAlign::Left;
    style.verticalAlign = TextVerticalAlign::Top;
    const float height = _renderer.LineHeight(static_cast<float>(pixelSize), bold);
    const float width = FontTextMetrics::Instance().Width(utf8, pixelSize, bold) + 2;
    // The rectangle starts at its lower edge, so it is placed one line height below topLeft: a top
    // of 100 with height 24 gives y 76.
    _renderer.DrawText(utf8, {topLeft.x, topLeft.y - height, width, height}, style);
}

void RendererPainter::PushClip(const Rect& rect) {
    // The first clip is cut to the outer one, if there is one; later clips need only the top of
    // the stack, which already carries the rest.
    Rect clip =
        _clips.empty() ? (_outerClip ? Intersect(*_outerClip, rect) : rect) : Intersect(_clips.back(), rect);
    _clips.push_back(clip);
    _renderer.SetClip(clip);
}

void RendererPainter::PopClip() {
    // A pop with nothing pushed just sets the outer clip again.
    if (!_clips.empty()) _clips.pop_back();
    _renderer.SetClip(_clips.empty() ? _outerClip : std::optional<Rect>(_clips.back()));
}

TextMetrics& RendererPainter::Metrics() {
    return FontTextMetrics::Instance();
}

FontTextMetrics& FontTextMetrics::Instance() {
    static FontTextMetrics metrics;
    return metrics;
}

float FontTextMetrics::Width(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* font = FontCache::Instance().Get(bold, pixelSize);
    int w = 0, h = 0;
    // The copy adds the terminating null that SDL_ttf needs and a string_view may lack. A nonzero
    // result means failure, and w is then not used.
    if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0)
        return ApproximateTextMetrics().Width(utf8, pixelSize, bold);
    return static_cast<float>(w);
}

float FontTextMetrics::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = FontCache::Instance().Get(bold, pixelSize);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixelSize) * 1.2f;
}
