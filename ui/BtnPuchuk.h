#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Tween.h"

class Button;
class Image;

// The press squash: a button sinks while held and springs back with a wobble when let go. Both
// sequences are built once, kept and replayed, on real time.
class BtnPuchuk final : public Component {
public:
    const Tween& PressedSequence() const { return _pressed; }
    const Tween& ReleasedSequence() const { return _released; }
    Image* FoundImage() const { return _image.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPressed();
    void OnReleased();
    WeakRef<Button> _button;
    WeakRef<Image> _image;
    Tween _pressed;
    Tween _released;
    Event<>::Subscription _downSub;
    Event<>::Subscription _upSub;
};
