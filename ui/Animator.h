#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The small state holder our hand-made animations read: named flags and a playback speed.
// Animation code subscribes to OnChanged or polls the flags.
class Animator final : public Component {
public:
    float Speed = 1;

    void SetBool(const std::string& name, bool value) {
        _flags[name] = value;
        _changed.Invoke(name, value);
    }
    bool GetBool(const std::string& name) const {
        auto it = _flags.find(name);
        return it != _flags.end() && it->second;
    }
    Event<const std::string&, bool>& OnChanged() { return _changed; }

private:
    std::map<std::string, bool> _flags;
    Event<const std::string&, bool> _changed;
};
