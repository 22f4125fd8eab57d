#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Renderer2D.h"

// Text in the world: centred on its object (or aligned inside a box of world units around it),
// turned with it and sized in world units so it scales with the camera like sprites.
class TextMeshRenderer final : public Renderer2D {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _style.color; }
    void SetColor(Color color) { _style.color = color; }
    // Height of the font in world units.
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float worldUnits) { _fontSize = worldUnits; }
    void SetBold(bool bold) { _style.bold = bold; }
    void SetAlignment(TextAlign align) { _style.align = align; }
    // Box in world units centred on the object; text aligns and wraps inside it. Zero: unbounded.
    void SetBoxSize(Vector2 size) { _box = size; }
    void SetWrap(bool wrap) { _style.wrap = wrap; }

    bool MayBeVisible(const WorldView& view) const override;
    void Draw(IRenderer& renderer, const WorldView& view) override;

private:
    std::string _text;
    float _fontSize = 0.5f;
    TextStyle _style;
    Vector2 _box;
};
