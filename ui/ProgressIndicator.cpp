/*
 * Turns a total and a current value into the fill, texts and slider of a progress display.
 * SetProgressValues stores the pair and RefreshProgressValue pushes it to whichever widgets are
 * still there; each one is optional.
 */
#include "ui/ProgressIndicator.h"

#include <cmath>
#include <string>

#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "ui/NumberFormatter.h"

namespace {
std::string ValueText(float value) {
    // The cast drops the fraction, so 12.9 shows as 12. Values up to 99,999 are written in full
    // and larger ones go through the formatter.
    const auto whole = static_cast<std::int64_t>(value);
    return value > 99'999 ? NumberFormatter::FormatNumberToMillion(whole) : std::to_string(whole);
}
}  // namespace

void ProgressIndicator::Start() {
    if (auto* image = ProgressIndicatorImage.Get()) image->SetType(Image::Type::Filled);
}

void ProgressIndicator::SetProgressValues(float total, float current) {
    // The total is raised to the current value when it is smaller: 120 of 100 is stored as 120 of
    // 120, which keeps the fraction from passing 1.
    _totalValue = total < current ? current : total;
    _currentValueToDetermineProgress = current;
    RefreshProgressValue();
}

float ProgressIndicator::Fraction() const {
    return _totalValue > 0 ? _currentValueToDetermineProgress / _totalValue : 0.0f;
}

std::string ProgressIndicator::PercentText(float fraction) {
    // Works in whole tenths of a percent: a third gives 333, split into 33 and 3 for "33.3%",
    // while a half gives 500 and no decimal. Anything that rounds to 0 tenths, such as 0.0004,
    // reads "0%".
    const double tenths = std::round(static_cast<double>(fraction) * 1000.0);
    if (tenths == 0) return "0%";
    const auto value = static_cast<std::int64_t>(tenths);
    std::string text = std::to_string(value / 10);
    if (value % 10 != 0) {
        text += '.';
        text += std::to_string(std::llabs(value % 10));
    }
    text += '%';
    return text;
}

void ProgressIndicator::RefreshProgressValue() {
    const float fraction = Fraction();
    if (auto* image = ProgressIndicatorImage.Get()) image->SetFillAmount(fraction);
    if (auto* text = ProgressInPercentText.Get()) text->SetText(PercentText(fraction));
    if (auto* text = TotalValueText.Get()) text->SetText(ValueText(_totalValue));
    if (auto* text = CurrentValueText.Get()) text->SetText(ValueText(_currentValueToDetermineProgress));
    if (auto* slider = ProgressSlider.Get()) {
        // The range goes first so that the new value is not held to the old limits.
        slider->SetRange(0, _totalValue);
        slider->SetValueWithoutNotify(_currentValueToDetermineProgress);
    }
}
