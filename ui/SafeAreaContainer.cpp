#include "ui/SafeAreaContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/widgets/RectTransform.h"

void SafeAreaContainer::Start() {
    ApplySafeArea(Screen::SafeArea());
}

void SafeAreaContainer::Update() {
    const Rect safe = Screen::SafeArea();
    if (!_applied || !(safe == _lastSafeArea)) ApplySafeArea(safe);
}

// The rectangle that spans the screen: the one above the container (the container itself is being
// inset, so its own width would shrink the ratio at every change), else its own.
RectTransform* SafeAreaContainer::Reference() const {
    if (const Transform* parent = GetTransform().Parent())
        if (auto* rect = parent->GetGameObject().GetComponentInParent<RectTransform>()) return rect;
    return GetComponent<RectTransform>();
}

void SafeAreaContainer::ApplySafeArea(Rect safe) {
    auto* rect = GetComponent<RectTransform>();
    RectTransform* reference = Reference();
    const float screenWidth = static_cast<float>(std::max(1, Screen::Width()));
    const float screenHeight = static_cast<float>(std::max(1, Screen::Height()));
    if (!rect || !reference) return;
    // Canvas units per pixel.
    const float ratio = reference->Size().x / screenWidth;
    const float left = safe.x;
    const float right = screenWidth - safe.XMax();
    const float bottom = safe.y;
    const float top = screenHeight - safe.YMax();
    Vector2 offsetMin = rect->OffsetMin();
    Vector2 offsetMax = rect->OffsetMax();
    if (IgnoreHorizontalSafeArea) {
        offsetMin.x = 0;
        offsetMax.x = 0;
    } else {
        offsetMin.x = ratio * left;
        offsetMax.x = -ratio * right;
    }
    if (IgnoreVerticalSafeArea) {
        offsetMin.y = 0;
        offsetMax.y = 0;
    } else {
        // Safe-area y runs up from the bottom: the bottom inset raises the lower edge.
        offsetMin.y = ratio * bottom;
        offsetMax.y = -ratio * top;
    }
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    _lastSafeArea = safe;
    _applied = true;
}
