#pragma once

#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/widgets/Graphic.h"

class AttractorParticles;

// Draws the AttractorParticles on the same object as pictures on its canvas, each with a short
// fading trail. The particles fly in the object's world space, which for a widget is the canvas's
// own units, so ParticleSize and Speed are in canvas units there.
class UIParticleGraphic final : public Graphic {
public:
    static constexpr int TrailLength = 6;

    void Draw(WidgetPainter& painter, const DrawContext& context) override;
    bool HitTest(Vector2) const override { return false; }

protected:
    void Awake() override;

private:
    std::vector<std::deque<Vector2>> _trails;
    const void* _flight = nullptr;
};
