/*
 * Gives widgets a rectangle that is created when absent, a colour mixed from several sources, and
 * a default hit test over that rectangle.
 */
#include "engine/widgets/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::GetRectTransform() const {
    // Adding it here covers calls made before Awake has run.
    auto* rect = GetComponent<RectTransform>();
    return rect ? *rect : GetGameObject().AddComponent<RectTransform>();
}

Color Graphic::FinalColor(float groupAlpha) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * groupAlpha};
}

bool Graphic::HitTest(Vector2 local) const {
    return GetRectTransform().GetRect().Contains(local);
}
