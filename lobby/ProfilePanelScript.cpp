/*
 * Runs the profile panel: it shows the player's name, lets it be edited and displays completion
 * and win progress. Start connects the widgets once through Bind and then performs the first
 * showing; later showings go through OnEnable, which reloads the profile and listens for updates
 * until OnDisable. A new name arrives from the done button or from the end of text input, and both
 * lead to SubmitName, which stores it and closes the editor.
 */
#include "lobby/ProfilePanelScript.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "lobby/MainSceneUiManager.h"
#include "progression/Profile.h"
#include "ui/ProgressIndicator.h"

// Only ASCII whitespace counts as blank, and an empty string is blank too because the loop finds
// nothing to reject.
bool ProfilePanelScript::IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

void ProfilePanelScript::Bind() {
    // The flag does two jobs: it keeps the handlers from being connected twice and tells OnEnable
    // that the widget fields are ready.
    if (_bound) return;
    _bound = true;
    if (UserNameInputField) UserNameInputField->SetCharacterLimit(kNameCharacterLimit);
    if (NameEditButton) _editClick = NameEditButton->OnClick().Subscribe([this] { OpenNameEditor(); });
    if (NameEditDoneButton)
        _doneClick = NameEditDoneButton->OnClick().Subscribe([this] {
            if (UserNameInputField) SubmitName(UserNameInputField->GetText());
        });
    if (UserNameInputField)
        _endEdit = UserNameInputField->OnEndEdit().Subscribe([this](const std::string& text) {
            // SubmitName hides the edit panel, so an end of editing reported after the done button
            // has already submitted is ignored here.
            if (NameEditorOpen()) SubmitName(text);
        });
    if (ProfileAvatarEditButton)
        _avatarClick = ProfileAvatarEditButton->OnClick().Subscribe([] {
            if (auto* menu = MainSceneUiManager::GetInstance()) menu->ShowAvatarPanel();
        });
}

void ProfilePanelScript::Start() {
    Bind();
    // An OnEnable that came before Start returned early because nothing was bound, so the first
    // showing has to be done here.
    OnEnable();
}

void ProfilePanelScript::OnEnable() {
    // Fields are set after AddComponent; the first showing waits for Start.
    if (!_bound) return;
    _myInfo = Profile::GetProfileData();
    _profileUpdated = Profile::OnPlayerInfoUpdated.Subscribe([this](const ProfileFullData& profile) {
        _myInfo = profile;
        if (UserNameInputField) UserNameInputField->SetTextWithoutNotify(profile.name);
        if (NameText) NameText->SetText(profile.name);
    });
    if (NameText) NameText->SetText(_myInfo.name);
    // Each showing begins with the editor closed, even if the panel was hidden in the middle of an
    // edit.
    if (NameEditPanel) NameEditPanel->SetActive(false);
    UpdateStats();
}

void ProfilePanelScript::OnDisable() {
    _profileUpdated.Reset();
}

bool ProfilePanelScript::NameEditorOpen() const {
    return NameEditPanel && NameEditPanel->ActiveSelf();
}

void ProfilePanelScript::OpenNameEditor() {
    if (NameEditPanel) NameEditPanel->SetActive(true);
    if (UserNameInputField) {
        // The field is loaded with the stored name, discarding text left from an abandoned edit,
        // and without raising its change event.
        UserNameInputField->SetTextWithoutNotify(Profile::GetPlayerName());
        UserNameInputField->ActivateInputField();
    }
}

bool ProfilePanelScript::SubmitName(const std::string& text) {
    // A refused name changes nothing: the stored name stays and the editor remains open for
    // another try.
    if (IsBlank(text)) return false;
    if (UserNameInputField) UserNameInputField->SetTextWithoutNotify(text);
    Profile::SetPlayerName(text);
    if (NameText) NameText->SetText(text);
    if (NameEditPanel) NameEditPanel->SetActive(false);
    return true;
}

void ProfilePanelScript::UpdateStats() {
    int completed = Profile::GetPlayerStats(EPlayerStats::games_completed);
    const int played = Profile::GetPlayerStats(EPlayerStats::games_played);
    const int won = Profile::GetPlayerStats(EPlayerStats::games_won);
    // A game won is a game completed: an older count that says fewer is corrected.
    if (completed < won) {
        // The correction is written back to the profile as well as used below. With 3 completed
        // but 5 won, both become 5, so the win indicator never gets more wins than completed
        // games.
        Profile::SetPlayerStats(EPlayerStats::games_completed, won);
        completed = won;
    }
    if (GameCompleteIndicator)
        GameCompleteIndicator->SetProgressValues(static_cast<float>(played), static_cast<float>(completed));
    if (GameWinIndicator)
        GameWinIndicator->SetProgressValues(static_cast<float>(completed), static_cast<float>(won));
    if (TxtWinCount) TxtWinCount->SetText(std::to_string(won));
}
