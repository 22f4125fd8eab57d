#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class InputField;
class Transform;

// Moves a panel out of the on-screen keyboard's way while its text field is being edited, and back
// afterwards. On the desktop a field's focus stands for the keyboard; phones also report the
// application focus changes that come with their keyboard through OnApplicationFocus.
class PanelSlideOnTextFieldFocus : public Component {
public:
    WeakRef<Transform> finalPosition;  // where the panel goes while the keyboard shows
    float animationTime = 0.25f;
    Ease ease = Ease::OutQuad;
    void SetInputField(InputField* field);

    Vector3 InitialPosition() const { return initialPosition; }
    void OnApplicationFocus(bool hasFocus, bool keyboardVisible);
    void MoveToTarget();
    void MoveBack();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MoveTo(Vector3 world);

    Vector3 initialPosition;
    WeakRef<InputField> _inputField;
    Event<>::Subscription _focusGained;
    Event<>::Subscription _focusLost;
};
