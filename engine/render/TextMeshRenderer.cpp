/*
 * Draws a text at its object's place, turning world units into pixels. MayBeVisible only rules out
 * text that could not show at all; it does not test the position against the screen.
 */
#include "engine/render/TextMeshRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

bool TextMeshRenderer::MayBeVisible(const WorldView& view) const {
    return !_text.empty() && _style.color.a > 0 && _fontSize > 0 && view.pixelsPerUnit > 0;
}

void TextMeshRenderer::Draw(IRenderer& renderer, const WorldView& view) {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const float pixels = _fontSize * std::fabs(scale.y) * view.pixelsPerUnit;
    if (pixels < 1) return;
    const Vector3 centre = view.WorldToScreen(t.Position());
    const float bw = _box.x > 0 ? _box.x * std::fabs(scale.x) * view.pixelsPerUnit : 0;
    const float bh = _box.y > 0 ? _box.y * std::fabs(scale.y) * view.pixelsPerUnit : 0;
    TextStyle style = _style;
    style.pixelSize = pixels;
    Rect box{centre.x - bw / 2, centre.y - bh / 2, bw, bh};
    if (bw <= 0) {
        // no box: the alignment is about the object's position
        style.wrap = false;
        // The box is fitted to the measured text. With a span of 80 and the object at 200, it
        // starts at 200 for left, 120 for right and 160 for centre.
        const float span = renderer.MeasureText(_text, pixels, style.bold).x;
        box.width = span;
        box.x = style.align == TextAlign::Left ? centre.x : style.align == TextAlign::Right ? centre.x - span : centre.x - span / 2;
    }
    renderer.DrawText(_text, box, style, t.EulerAngles().z);
}
