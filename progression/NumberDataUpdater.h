#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Text;

// An animated number: a new value is counted towards one step per frame, the step shrinking
// digit by digit so the count never passes its target. Coin counters and statistics use it.
class NumberDataUpdater : public Component {
public:
    bool ShowValueInShortFormat = false;
    // The widgets showing the number and the optional label (either may be missing).
    Text* ValueTextWidget = nullptr;
    Text* LabelTextWidget = nullptr;

    // Raised whenever the shown text or label changes; the text widget follows it.
    Event<const std::string&> OnValueTextChanged;
    Event<const std::string&> OnLabelTextChanged;

    void SetValue(int numberValue);
    void SetLabel(const std::string& labelName);
    void UpdateDisplayValue(int value);

    const std::string& ValueText() const { return _valueText; }
    const std::string& LabelText() const { return _labelText; }
    int CurrentValue() const { return _currentValue; }
    int FinalValue() const { return _finalValue; }
    bool Animating() const { return _routine != 0; }

    // 10^(digits of |final - current| - 1), at least 1.
    static int GetAppendingCount(int finalValue, int currentValue);
    // "0" for 0 and below; the short format above 9,999 or separators when asked; else plain.
    static std::string FormatValue(int value, bool shortFormat);

protected:
    void OnDisable() override;

private:
    Routine CountTo(int value);
    void StopCounting();

    int _currentValue = 0;
    int _finalValue = 0;
    RoutineId _routine = 0;
    std::string _valueText = "0";
    std::string _labelText;
};
