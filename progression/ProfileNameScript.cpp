/*
 * Shows the player's name at start and after each profile update. A missing profile or one without
 * an id falls back to the stored player name, then to a guest name.
 */
#include "progression/ProfileNameScript.h"

#include "engine/widgets/Text.h"
#include "engine/widgets/Utf8.h"
#include "progression/Profile.h"

std::string ProfileNameScript::ShortName(const std::string& name) {
    if (Utf8::Length(name) <= kMaxCharacters) return name;
    std::string cut = name;
    const auto blank = cut.find(' ');
    // A blank at position 0 would leave nothing, so it is ignored. "Maximiliana Featherstone"
    // becomes "Maximiliana", 11 characters.
    if (blank != std::string::npos && blank > 0) cut = cut.substr(0, blank);
    if (Utf8::Length(cut) > kMaxCharacters) cut = Utf8::Prefix(cut, kMaxCharacters);
    return cut;
}

void ProfileNameScript::Start() {
    _updated =
        Profile::OnPlayerInfoUpdated.Subscribe([this](const ProfileFullData& profile) { Show(&profile); });
    Show(nullptr);
}

void ProfileNameScript::Show(const ProfileFullData* profile) {
    std::string name;
    if (!profile || profile->id.empty()) {
        name = Profile::GetPlayerName();
        if (name.empty()) name = "Guest_123";
    } else {
        name = profile->name;
    }
    _playerName = ShortName(name);
    if (NameText) NameText->SetText(_playerName);
}

void ProfileNameScript::OnDestroy() {
    _updated.Reset();
}
