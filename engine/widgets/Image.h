#pragma once

#include <string>

#include "engine/widgets/Graphic.h"

class Picture;

// A picture by resource path, or a plain colour, drawn into the widget's rectangle.
//
//   Simple     the picture stretched over the rectangle (or kept in proportion, PreserveAspect)
//   Sliced     a panel: rounded corners of CornerRadius, coloured, the picture drawn inside
//   Filled     only FillAmount (0..1) of it: horizontally, vertically or radially (a clock hand
//              sweeping from FillOrigin, clockwise or not)
//
// CornerRadius also rounds a Simple plain-colour image. A shadow (offset, colour) and an outline
// make buttons and panels stand out from the table.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    // Empty path: plain colour. A path nobody registered draws nothing (the game's "no picture").
    void SetPicture(std::string path);
    const std::string& PicturePath() const { return _path; }
    bool HasPicture() const { return !_path.empty(); }
    const Picture* GetPicture() const;

    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    // Not-a-number counts as empty.
    void SetFillAmount(float amount) { _fillAmount = amount == amount ? Mathf::Clamp01(amount) : 0.0f; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on) { _fillClockwise = on; }

    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius < 0 ? 0 : radius; }

    // Shadow drawn below the image, offset in canvas units (y up); alpha 0 switches it off.
    void SetShadow(Color color, Vector2 offset = {0, -6}, float spread = 0);
    void SetOutline(Color color, float width);
    Color OutlineColor() const { return _outlineColor; }
    float OutlineWidth() const { return _outlineWidth; }

    // The natural size of the picture in canvas units (its pixels), zero without one.
    Vector2 NativeSize() const;
    void SetNativeSize();

    void Draw(WidgetPainter& painter, const DrawContext& context) override;

    // What a Simple image of `picture` without shadow or outline draws over `local` (its
    // rectangle, in the space `m` maps to the screen) in `color`, the groups' alpha and tint in:
    // for widgets that draw several pictures of their own.
    static void DrawSimplePicture(WidgetPainter& painter, const Picture& picture, const Affine2& m, const Rect& local,
                                  bool preserveAspect, Color color);

private:
    std::string _path;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _cornerRadius = 0;
    Color _shadowColor = Color::Clear();
    Vector2 _shadowOffset{0, -6};
    float _shadowSpread = 0;
    Color _outlineColor = Color::Clear();
    float _outlineWidth = 0;
};
