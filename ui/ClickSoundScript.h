#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The click of every button: a sound, a light buzz and (unless switched off) the press squash.
class ClickSoundScript final : public Component {
public:
    bool GiveHapticVibration = true;
    bool EnablePuchuk = true;
    bool DontPlayClickSound = false;

    void OnClicked();

protected:
    void Start() override;

private:
    Event<>::Subscription _clickSub;
};
