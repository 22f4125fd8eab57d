#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;
class GameObject;
class Image;
class Transform;
struct AvatarData;

// One cell of the avatar picker: the face, a selection ring and a tap that picks it.
class AvatarView : public Component {
public:
    Image* ProfileImage = nullptr;
    GameObject* SelectionIndicator = nullptr;
    Button* ProfileButton = nullptr;

    void SetData(AvatarData* data, std::function<void(AvatarData&)> onSelectedAction);
    void SetSelection(bool selected);
    // Stops following the record (the list is about to show others).
    void Detach();
    AvatarData* Data() const { return _data; }
    bool SelectionShown() const { return _selectionShown; }
    void Tap();

    // A ready cell: round face, gold ring, tappable.
    static AvatarView& Create(Transform& parent);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    AvatarData* _data = nullptr;
    std::function<void(AvatarData&)> _onSelectedAction;
    bool _selectionShown = false;
    Event<bool>::Subscription _selected;
    Event<>::Subscription _click;
};
