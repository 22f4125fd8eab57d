#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class Picture;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text is drawn. pixelSize is the font's size in screen pixels.
struct TextStyle {
    float pixelSize = 24;
    bool bold = false;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;  // break lines to the box's width
};

// How a picture is drawn.
struct DrawOptions {
    Color tint = Color::White();  // multiplies the picture's colour and alpha
    float rotationDegrees = 0;    // counter-clockwise about the rectangle's centre
    bool flipX = false;
    bool flipY = false;
};

// The drawing surface components and widgets draw on. Every rectangle is in screen pixels with
// the origin at the lower-left corner, like pointer positions; the back-end turns it the other
// way up. Implementations batch nothing visible: calls draw in the order made.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual Vector2Int OutputSize() const = 0;
    virtual void Clear(Color color) = 0;

    // A picture stretched over the rectangle. A null picture draws nothing.
    virtual void DrawPicture(const Picture* picture, const Rect& screenRect, const DrawOptions& options = {}) = 0;
    // Part of a picture: source is in the picture's pixels with the origin at its top-left.
    virtual void DrawPictureRegion(const Picture* picture, const Rect& source, const Rect& screenRect,
                                   const DrawOptions& options = {}) = 0;
    // A picture cut in nine so its corners keep their size (panels, buttons): border in the
    // picture's pixels, drawn at `scale` screen pixels per picture pixel.
    virtual void DrawPictureSliced(const Picture* picture, float border, const Rect& screenRect, float scale = 1,
                                   const DrawOptions& options = {}) = 0;

    virtual void FillRect(const Rect& screenRect, Color color) = 0;
    // Anti-aliased rounded rectangle; radius in pixels (clamped to half the shorter side).
    virtual void FillRoundedRect(const Rect& screenRect, float radius, Color color) = 0;
    virtual void DrawLine(Vector2 from, Vector2 to, float width, Color color) = 0;
    // A convex polygon (points in order, either winding).
    virtual void FillPolygon(const std::vector<Vector2>& points, Color color) = 0;
    // A picture cut to a convex polygon: the picture spans `dest`, and only what lies inside
    // the points shows (radial and partial fills).
    virtual void DrawPicturePolygon(const Picture* picture, const Rect& dest, const std::vector<Vector2>& points,
                                    Color tint) = 0;

    // Text laid out in the box by the style's alignment (wrapped to the box when asked).
    virtual void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style, float rotationDegrees = 0) = 0;
    // Size in pixels of the text's lines; wrapWidth > 0 breaks lines at that width.
    virtual Vector2 MeasureText(std::string_view utf8, float pixelSize, bool bold, float wrapWidth = 0) = 0;
    // Distance from one line's top to the next line's top.
    virtual float LineHeight(float pixelSize, bool bold) = 0;

    // Drawing outside the rectangle is cut off (scroll views); nullopt removes the cut.
    virtual void SetClip(std::optional<Rect> screenRect) = 0;
    virtual std::optional<Rect> Clip() const = 0;
};
