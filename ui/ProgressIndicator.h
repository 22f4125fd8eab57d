#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Image;
class Slider;
class Text;

// Progress towards a goal: a filled picture, "current" and "total" texts, a percentage and an
// optional slider, all fed by SetProgressValues.
class ProgressIndicator : public Component {
public:
    void SetProgressValues(float total, float current);
    void RefreshProgressValue();
    float Fraction() const;

    WeakRef<Image> ProgressIndicatorImage;
    WeakRef<Text> TotalValueText;
    WeakRef<Text> CurrentValueText;
    WeakRef<Text> ProgressInPercentText;
    WeakRef<Slider> ProgressSlider;

    // "0%", "50%", "33.3%" (one decimal at most).
    static std::string PercentText(float fraction);

protected:
    void Start() override;

private:
    float _totalValue = 0;
    float _currentValueToDetermineProgress = 0;
};
