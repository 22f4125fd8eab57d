#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/Haptics.h"

class Button;
class GameObject;
class Transform;

// A tryout panel for the vibration patterns: one button shows or hides it, a list offers every
// preset of the haptics library (choosing one makes it current and plays it), another button
// plays the current one again.
class HapticCheckPanel final : public Component {
public:
    GameObject* Panel = nullptr;  // starts hidden
    Button* ShowHideButton = nullptr;
    Button* PlayButton = nullptr;
    Transform* PresetListParent = nullptr;  // a button per preset is made here

    HapticPreset CurrentPreset() const { return _current; }
    void Choose(HapticPreset preset);
    void PlayCurrent();

protected:
    void Start() override;

private:
    HapticPreset _current = HapticPreset::LightImpact;
    std::vector<Event<>::Subscription> _subs;
};
