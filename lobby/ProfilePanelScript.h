#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "progression/ProfileFullData.h"

class Button;
class GameObject;
class InputField;
class ProgressIndicator;
class Text;

// The profile panel: the player's name with its editor, the avatar picker's button, and how many
// games were completed and won.
class ProfilePanelScript final : public Component {
public:
    static constexpr int kNameCharacterLimit = 20;
    Button* ProfileAvatarEditButton = nullptr;
    GameObject* NameEditPanel = nullptr;
    InputField* UserNameInputField = nullptr;
    Button* NameEditButton = nullptr;
    Button* NameEditDoneButton = nullptr;
    ProgressIndicator* GameCompleteIndicator = nullptr;
    ProgressIndicator* GameWinIndicator = nullptr;
    Text* TxtWinCount = nullptr;
    Text* NameText = nullptr;  // the name as shown while not editing

    void OpenNameEditor();
    // Takes the typed name unless it is empty or only blanks; true when taken (the editor closes).
    bool SubmitName(const std::string& text);
    void UpdateStats();
    bool NameEditorOpen() const;
    static bool IsBlank(const std::string& text);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind();
    ProfileFullData _myInfo;
    bool _bound = false;
    Event<const ProfileFullData&>::Subscription _profileUpdated;
    Event<>::Subscription _editClick, _doneClick, _avatarClick;
    Event<const std::string&>::Subscription _endEdit;
};
