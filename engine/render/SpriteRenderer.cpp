/*
 * Places a picture on the screen from its object's transform, and answers cheaply whether drawing
 * it could matter. Size flows from GetSize, through the object's scale, to pixels in Draw and to
 * world units in WorldBounds, which MayBeVisible uses. The picture is held by plain pointer and is
 * not freed here.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Resources.h"

void SpriteRenderer::SetSprite(std::string_view path) { _picture = Resources::Instance().Load(path); }

Vector2 SpriteRenderer::GetSize() const {
    if (_size) return *_size;
    if (_picture) return {_picture->WorldWidth(), _picture->WorldHeight()};
    return {};
}

Rect SpriteRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const Vector2 size = GetSize();
    // A mirrored object has a negative scale; the bounds must still have positive sides.
    const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
    const Vector3 p = t.Position();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

void SpriteRenderer::CollectPictures(std::vector<const Picture*>& out) const {
    if (_picture && _color.a > 0) out.push_back(_picture);
}

bool SpriteRenderer::MayBeVisible(const WorldView& view) const {
    if (!_picture || _color.a <= 0) return false;
    const Rect b = WorldBounds();
    if (b.width <= 0 || b.height <= 0) return false;
    const Vector3 centre = view.WorldToScreen(Vector3{b.Center().x, b.Center().y, GetTransform().Position().z});
    // the circle around the (possibly rotated) rectangle
    const float reach = 0.5f * std::sqrt(b.width * b.width + b.height * b.height) * view.pixelsPerUnit;
    return centre.x + reach >= 0 && centre.y + reach >= 0 && centre.x - reach <= static_cast<float>(view.screen.x) &&
           centre.y - reach <= static_cast<float>(view.screen.y);
}

void SpriteRenderer::Draw(IRenderer& renderer, const WorldView& view) {
    if (!_picture) return;
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const Vector2 size = GetSize();
    // The signs are kept here because they decide the mirroring below; two mirrorings, flag and
    // negative scale, cancel out.
    const float w = size.x * scale.x * view.pixelsPerUnit, h = size.y * scale.y * view.pixelsPerUnit;
    if (w == 0 || h == 0) return;
    const Vector3 centre = view.WorldToScreen(t.Position());
    DrawOptions options;
    options.tint = _color;
    options.rotationDegrees = t.EulerAngles().z;
    // a negative scale mirrors, like flipping
    options.flipX = _flipX != (w < 0);
    options.flipY = _flipY != (h < 0);
    const float aw = std::fabs(w), ah = std::fabs(h);
    renderer.DrawPicture(_picture, Rect{centre.x - aw / 2, centre.y - ah / 2, aw, ah}, options);
}
