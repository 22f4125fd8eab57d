#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Image;

// The sound switch of the settings panel: a button whose icon shows on or off.
class ToggleSound final : public Component {
public:
    Image* IconImage = nullptr;
    std::string OnIcon;
    std::string OffIcon;

    void Toggle();
    bool IsOn() const { return _on; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void RefreshIcon();
    bool _on = false;
    bool _firstEnable = true;
    Event<>::Subscription _clickSub;
};
