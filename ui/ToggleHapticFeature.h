#pragma once

#include "ui/IconToggle.h"

// The vibration switch of the settings panel.
class ToggleHapticFeature final : public IconToggle {
protected:
    bool ReadSetting() const override;
    void WriteSetting(bool on) override;
    void MuteButtonFeedback(ClickSoundScript& click) override;
};
