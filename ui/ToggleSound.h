#pragma once

#include "ui/IconToggle.h"

// The sound switch of the settings panel.
class ToggleSound final : public IconToggle {
protected:
    bool ReadSetting() const override;
    void WriteSetting(bool on) override;
    void MuteButtonFeedback(ClickSoundScript& click) override;
};
