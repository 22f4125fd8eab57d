#pragma once

#include <optional>
#include <vector>

#include "engine/widgets/WidgetPainter.h"

class IRenderer;

// Widgets drawing through the engine's renderer (the SDL window or the headless surface).
class RendererPainter final : public WidgetPainter {
public:
    explicit RendererPainter(IRenderer& renderer);
    ~RendererPainter() override;

    void FillRect(const Rect& rect, Color color) override;
    void FillRoundedRect(const Rect& rect, float radius, Color color) override;
    void FillPolygon(const std::vector<Vector2>& points, Color color) override;
    void DrawPicture(const Picture& picture, const Rect& dest, const Rect& source, float degrees,
                     Color tint) override;
    void DrawPicturePolygon(const Picture& picture, const Rect& dest, const std::vector<Vector2>& points,
                            Color tint) override;
    void DrawText(std::string_view utf8, Vector2 topLeft, int pixelSize, bool bold, Color color) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;
    // The renderer measures with the same fonts; one shared instance keeps text layouts cached.
    TextMetrics& Metrics() override;

private:
    IRenderer& _renderer;
    std::optional<Rect> _outerClip;  // what the renderer had before the widgets drew
    std::vector<Rect> _clips;
};

// Text sizes from the bundled fonts without a renderer (layout outside drawing: carets,
// preferred sizes). Falls back to rough sizes when the font cannot be opened.
class FontTextMetrics final : public TextMetrics {
public:
    static FontTextMetrics& Instance();
    float Width(std::string_view utf8, int pixelSize, bool bold) override;
    float LineHeight(int pixelSize, bool bold) override;
};
