/*
 * Draws each particle of the sibling AttractorParticles as a picture, or a round dot when no
 * picture loads, over a tail of its recent positions. The tails are kept in screen coordinates
 * from one Draw to the next, and _trails[i] belongs to particle i, so both lists must have the
 * same length. Drawing therefore changes state: each call may add one point per tail.
 */
#include "ui/UIParticleGraphic.h"

#include <cstddef>

#include "engine/core/AttractorParticles.h"
#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetPainter.h"

void UIParticleGraphic::Awake() {
    Graphic::Awake();
    SetRaycastTarget(false);
}

void UIParticleGraphic::Draw(WidgetPainter& painter, const DrawContext& context) {
    auto* effect = GetComponent<AttractorParticles>();
    Canvas* canvas = GetRectTransform().GetCanvas();
    if (!effect || !canvas) return;
    const auto& particles = effect->Particles();
    if (particles.empty() || !effect->IsPlaying()) {
        _trails.clear();
        return;
    }
    // A new flight (another particle list) starts its trails afresh.
    if (_flight != particles.data() || _trails.size() != particles.size()) {
        _trails.assign(particles.size(), {});
        _flight = particles.data();
    }
    const Picture* picture = Resources::Instance().Load(effect->TexturePath);
    const Transform& canvasTransform = canvas->GetTransform();
    const float size = effect->ParticleSize * context.scale;
    const Color tint = FinalColor(context.alpha);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const auto& particle = particles[i];
        auto& trail = _trails[i];
        if (particle.arrived) {
            trail.clear();
            continue;
        }
        // World position to the canvas's local space, then to screen, where the painter's
        // rectangles are given.
        const Vector2 screen =
            canvas->CanvasToScreen(canvasTransform.InverseTransformPoint(particle.position).XY());
        // The newest point is at the front. Moves of 0.5 or less add nothing, so a slow particle
        // doesn't fill its tail with near-identical points.
        if (trail.empty() || Vector2::Distance(trail.front(), screen) > 0.5f) trail.push_front(screen);
        while (trail.size() > TrailLength) trail.pop_back();
        // Oldest first, so the coin itself lands on top.
        for (std::size_t k = trail.size(); k-- > 1;) {
            // Index 0 is skipped, as the picture covers it, so k runs from 5 to 1 on a full tail.
            // With size 50, k = 1 gives fade 0.86 and radius about 10.4, and k = 5 gives 0.29 and
            // about 4.1. The + 1 keeps the smallest dots visible.
            const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(TrailLength + 1);
            const float r = size * 0.22f * fade + 1;
            const Color c = effect->TrailColor.WithAlpha(effect->TrailColor.a * fade * 0.8f * context.alpha);
            painter.FillRoundedRect({trail[k].x - r, trail[k].y - r, 2 * r, 2 * r}, r, c);
        }
        const Rect dest{screen.x - size / 2, screen.y - size / 2, size, size};
        if (picture)
            painter.DrawPicture(*picture, dest, {0, 0, 1, 1}, 0, tint);
        else
            painter.FillRoundedRect(dest, size / 2, effect->TrailColor.WithAlpha(tint.a));
    }
}
