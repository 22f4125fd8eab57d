#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// An animation calls TriggerAnimationEnd at its last frame; whoever waits for it joins
// OnAnimationEnded (the splash screen starts loading from it).
class AnimationTriggerHandler final : public Component {
public:
    Event<>& OnAnimationEnded() { return _ended; }
    void TriggerAnimationEnd() { _ended.Invoke(); }

protected:
    void OnDestroy() override { _ended.Clear(); }

private:
    Event<> _ended;
};
