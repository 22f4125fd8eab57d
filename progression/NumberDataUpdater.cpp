/*
 * Counts a displayed number towards its target over several frames and reports each change of the
 * shown text. SetValue stops a running count and starts CountTo, which moves _currentValue by
 * GetAppendingCount each frame and shows it through UpdateDisplayValue. A nonzero _routine marks a
 * count in progress, so whatever ends one must also clear it.
 */
#include "progression/NumberDataUpdater.h"

#include <cstdlib>

#include "engine/widgets/Text.h"
#include "progression/ZeltoUtil.h"

// A gap of 250 gives a step of 100, so counting from 0 shows 100, 200, then 210 to 250 by tens:
// seven frames in total.
int NumberDataUpdater::GetAppendingCount(int finalValue, int currentValue) {
    // Widened before subtracting, because the gap between two ints of opposite sign may not fit an
    // int.
    long long d = std::llabs(static_cast<long long>(finalValue) - currentValue);
    if (d <= 0) return 1;
    long long step = 1;
    while (d >= 10) {
        d /= 10;
        step *= 10;
    }
    return static_cast<int>(step);
}

std::string NumberDataUpdater::FormatValue(int value, bool shortFormat) {
    if (value <= 0) return "0";
    if (!shortFormat) return std::to_string(value);
    return value > 9999 ? ZeltoUtil::FormatNumberToMillion(value) : ZeltoUtil::AddComma(value);
}

void NumberDataUpdater::UpdateDisplayValue(int value) {
    std::string text = FormatValue(value, ShowValueInShortFormat);
    if (ValueTextWidget) ValueTextWidget->SetText(text);
    // Different values can share one text, such as 0 and -5, and listeners hear nothing then. The
    // widget is written regardless.
    if (text == _valueText) return;
    _valueText = std::move(text);
    OnValueTextChanged.Invoke(_valueText);
}

void NumberDataUpdater::SetLabel(const std::string& labelName) {
    _labelText = labelName;
    if (LabelTextWidget) LabelTextWidget->SetText(labelName);
    OnLabelTextChanged.Invoke(_labelText);
}

void NumberDataUpdater::StopCounting() {
    if (_routine != 0) StopRoutine(_routine);
    _routine = 0;
}

void NumberDataUpdater::SetValue(int numberValue) {
    StopCounting();
    _finalValue = numberValue;
    if (numberValue == _currentValue) {
        UpdateDisplayValue(numberValue);
        return;
    }
    _routine = StartRoutine(CountTo(numberValue));
    if (_routine == 0 && _currentValue != numberValue) {
        // Nothing can animate (inactive or no scheduler): show the target at once.
        _currentValue = numberValue;
        UpdateDisplayValue(numberValue);
    }
}

Routine NumberDataUpdater::CountTo(int value) {
    _finalValue = value;
    while (_currentValue != value) {
        co_await Wait::NextFrame();
        // Recomputed each frame from the remaining gap, which is what keeps the last steps from
        // overshooting and lets the loop end on equality.
        const int step = GetAppendingCount(_finalValue, _currentValue);
        _currentValue += _currentValue < value ? step : -step;
        UpdateDisplayValue(_currentValue);
    }
    _routine = 0;
}

// A counter switched off mid-count shows its target when it comes back.
void NumberDataUpdater::OnDisable() {
    if (_routine != 0) {
        _routine = 0;
        _currentValue = _finalValue;
        UpdateDisplayValue(_finalValue);
    }
}
