#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Image;
class Picture;

// Shows the player's avatar picture, or the default one while there is none.
class ProfileImageScript : public Component {
public:
    std::string DefaultSprite;  // resource path
    Image* _image = nullptr;
    bool imageUpdateFromEvent = true;

    const std::string& ShownPath() const { return _shownPath; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const Picture* picture);
    std::string _shownPath;
    Event<const Picture*>::Subscription _updated;
};
