#pragma once

#include <string>

#include "engine/core/Component.h"

class TextMeshRenderer;

namespace table {

// "Arranging" with dots that come one by one, shown on a seat while its hand is revealed.
class ArrangingCardsAnimationRummy final : public Component {
public:
    std::string TextToAnimate = "Arranging";
    int _dotCount = 3;
    double DelayTime = 0.3;  // seconds of real time per dot
    TextMeshRenderer* Label = nullptr;

    const std::string& CurrentText() const { return _current; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Animate();
    std::string _current;
};

}  // namespace table
