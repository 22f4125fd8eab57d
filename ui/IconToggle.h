#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Image;
class ClickSoundScript;

// A settings switch: a button whose icon shows whether a stored setting is on. Each switch says
// how to read and write its setting and how to keep its button's own feedback quiet.
class IconToggle : public Component {
public:
    Image* IconImage = nullptr;
    std::string OnIcon;
    std::string OffIcon;

    void Toggle();
    bool IsOn() const { return _on; }

protected:
    void Start() override;
    void OnEnable() override;

    virtual bool ReadSetting() const = 0;
    // Stores the new value and gives the switch's own feedback (a click, a buzz).
    virtual void WriteSetting(bool on) = 0;
    // The switch gives its feedback itself after switching, so the button's generic one is muted.
    virtual void MuteButtonFeedback(ClickSoundScript& click) = 0;

private:
    void RefreshIcon();
    bool _on = false;
    bool _firstEnable = true;
    Event<>::Subscription _clickSub;
};
