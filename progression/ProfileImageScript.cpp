/*
 * Puts the player's picture on an image widget at start and, when the switch is on, again after
 * each update event, keeping the path it showed and using the default for a null picture.
 */
#include "progression/ProfileImageScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/Picture.h"
#include "engine/widgets/Image.h"
#include "progression/Profile.h"

void ProfileImageScript::Start() {
    if (!_image) _image = GetComponent<Image>();
    if (imageUpdateFromEvent)
        _updated =
            Profile::OnProfileImageUpdated.Subscribe([this](const Picture* picture) { Show(picture); });
    Show(Profile::MySprite());
}

void ProfileImageScript::Show(const Picture* picture) {
    _shownPath = picture ? picture->Path() : DefaultSprite;
    if (_image) _image->SetPicture(_shownPath);
}

void ProfileImageScript::OnDestroy() {
    _updated.Reset();
}
