#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class Picture;

// Sizes of text in pixels, for layout and wrapping.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Width(std::string_view utf8, int pixelSize, bool bold) = 0;
    // Distance from one line's top to the next line's top.
    virtual float LineHeight(int pixelSize, bool bold) = 0;
};

// What widgets draw with. Coordinates are screen pixels with the origin at the lower-left corner
// and y up, like pointer positions; the adapter to the renderer flips them. Colours come
// premultiplied by nothing: straight alpha, already including every canvas group's alpha.
class WidgetPainter {
public:
    virtual ~WidgetPainter() = default;

    virtual void FillRect(const Rect& rect, Color color) = 0;
    virtual void FillRoundedRect(const Rect& rect, float radius, Color color) = 0;
    // A convex polygon (radial fills).
    virtual void FillPolygon(const std::vector<Vector2>& points, Color color) = 0;
    // The part `source` (0..1 of the picture, y up) of a picture into `dest`, turned by
    // `degrees` about the destination's centre, multiplied by `tint`.
    virtual void DrawPicture(const Picture& picture, const Rect& dest, const Rect& source, float degrees,
                             Color tint) = 0;
    // A picture cut to a convex polygon given in screen pixels; texture coordinates follow `dest`.
    virtual void DrawPicturePolygon(const Picture& picture, const Rect& dest,
                                    const std::vector<Vector2>& points, Color tint) = 0;
    // One line of text whose line box has its upper-left corner at `topLeft`.
    virtual void DrawText(std::string_view utf8, Vector2 topLeft, int pixelSize, bool bold, Color color) = 0;

    // Clip rectangles nest: each push intersects with the current one.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;

    virtual TextMetrics& Metrics() = 0;
};

// Rough metrics for code that lays out without fonts (tests, the null back-end): every character
// is half the pixel size wide, lines are 1.2 sizes tall.
class ApproximateTextMetrics : public TextMetrics {
public:
    float Width(std::string_view utf8, int pixelSize, bool bold) override;
    float LineHeight(int pixelSize, bool bold) override;
};
