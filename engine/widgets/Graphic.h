#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/widgets/Affine2.h"

class RectTransform;
class WidgetPainter;

// How a widget is being drawn this frame.
struct DrawContext {
    Affine2 localToScreen;  // the widget's local space to screen pixels
    float alpha = 1;        // canvas groups' alpha above it
    float scale = 1;        // pixels per canvas unit
};

// Base of everything a canvas draws (images, texts). Its colour is multiplied by a tint that
// buttons and toggles set for their pressed and disabled looks. RaycastTarget makes the widget
// catch pointer events (and stop them from reaching what lies below).
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // For fades: Tween::Fade(&graphic, [&]() -> Color& { return graphic.ColorRef(); }, 0, 0.25f).
    Color& ColorRef() { return _color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // Colour times tint times the groups' alpha.
    Color FinalColor(float groupAlpha) const;

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    RectTransform& GetRectTransform() const;

    virtual void Draw(WidgetPainter& painter, const DrawContext& context) = 0;
    // Whether a point in local units hits the widget (its rectangle by default).
    virtual bool HitTest(Vector2 local) const;

protected:
    void Awake() override;

    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};
