#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"

// A picture in the world, centred on its object's position, turned by its z rotation and scaled
// by its world scale. Its size is the picture's natural size (pixels over pixels-per-unit)
// unless set. A missing picture draws nothing.
class SpriteRenderer final : public Renderer2D {
public:
    void SetSprite(const Picture* picture) { _picture = picture; }
    // By resource path; an unknown path leaves no picture.
    void SetSprite(std::string_view path);
    const Picture* GetSprite() const { return _picture; }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool GetFlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool GetFlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // Size in world units before the object's scale; nullopt: the picture's natural size.
    void SetSize(std::optional<Vector2> size) { _size = size; }
    Vector2 GetSize() const;

    // Where it lands in the world, ignoring rotation (the centre and the scaled size).
    Rect WorldBounds() const;

    void CollectPictures(std::vector<const Picture*>& out) const override;
    bool MayBeVisible(const WorldView& view) const override;
    void Draw(IRenderer& renderer, const WorldView& view) override;

private:
    const Picture* _picture = nullptr;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    std::optional<Vector2> _size;
};
