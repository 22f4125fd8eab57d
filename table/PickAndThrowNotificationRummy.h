#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

class Text;
class GameObject;

namespace table {

// The short prompts of the human's turn ("Pick a Card", "Throw a Card", ...).
class PickAndThrowNotificationRummy final : public Component,
                                            public SceneInstance<PickAndThrowNotificationRummy> {
public:
    static constexpr const char* PickACard = "Pick a Card";
    static constexpr const char* ThrowACard = "Throw a Card";

    Text* MessageText = nullptr;   // the prompt's text
    GameObject* Bubble = nullptr;  // what is shown and hidden
    bool ShowingNotification = false;

    void NotificationShow(bool toShow, const std::string& message);
    const std::string& CurrentMessage() const { return _message; }

    Routine StartPickMessage();
    Routine StartThrowMessage();
    void StopPickMessage();
    // Start the two routines above on this component.
    void StartPickPrompt();
    void StartThrowPrompt();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _message;
};

}  // namespace table
