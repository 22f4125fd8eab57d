/*
 * Keeps the avatar list together with its selection marks, a set of known ids and the choice
 * stored in the preferences. Init builds the records, restores the mark and fills the id set.
 * SetAvatarSelection moves the mark, stores the id and then tells the caller and the listeners.
 * AddAvatar and the removals end by announcing the list, while AddAvatarOnce changes it silently.
 */
#include "progression/AvatarManager.h"

#include <algorithm>

#include "engine/storage/Preferences.h"

AvatarManager::AvatarManager(std::optional<AvatarDataListObj> builtIn)
    : _dataHolder(builtIn ? std::move(*builtIn) : AvatarDataListObj{}) {}

// Runs once, and should come before avatars are added: RefreshList builds nothing when the list
// already holds a record.
void AvatarManager::Init(bool triggerUpdateEvents) {
    if (_initialized) return;
    _initialized = true;
    _dataHolder.RefreshList();
    auto& prefs = Preferences::Current();
    std::string selected = prefs.GetString(KEY_AVATAR_SELECTED, "");
    auto& list = _dataHolder.AvatarDataList;
    // An avatar marked as in use but without a stored id falls back to the first record. This
    // choice is only marked, not written back.
    if (selected.empty() && prefs.GetInt(KEY_Avatar_In_Use_Status, 0) == 1 && !list.empty())
        selected = list.front().id;
    for (auto& avatar : list) {
        // A stored id that matches no record leaves all of them unmarked.
        avatar.SetSelected(!selected.empty() && avatar.id == selected);
        _addedAvatarIdHashSet.insert(avatar.id);
    }
    if (triggerUpdateEvents) InformAvatarListUpdated();
}

void AvatarManager::SetAvatarSelection(const std::string& avatarId, const SuccessCallback& onSuccess,
                                       const FailureCallback& onFailed) {
    auto& list = _dataHolder.AvatarDataList;
    if (list.empty()) {
        if (onFailed) onFailed("There is no avatar data to update");
        return;
    }
    AvatarData* chosen = nullptr;
    for (auto& avatar : list) {
        const bool match = avatar.id == avatarId;
        // Visiting every record clears the old mark in the same pass that sets the new one, and
        // SetSelected raises its event only for records that change.
        avatar.SetSelected(match);
        if (match && !chosen) chosen = &avatar;
    }
    if (!chosen) {
        if (onFailed) onFailed("Provided avatar id " + avatarId + " not found.");
        return;
    }
    // Stored before the callbacks run, so code called from them already reads the new choice.
    Preferences::Current().SetString(KEY_AVATAR_SELECTED, avatarId);
    if (onSuccess) onSuccess(*chosen);
    OnAvatarSelected.Invoke(*chosen);
}

bool AvatarManager::AddAvatarOnce(const AvatarData& dataToAdd) {
    if (dataToAdd.id.empty() || _addedAvatarIdHashSet.count(dataToAdd.id)) return false;
    // Appending to a deque keeps pointers to existing records valid, which matters because the
    // picker's cells hold such pointers.
    _dataHolder.AvatarDataList.push_back(dataToAdd);
    _addedAvatarIdHashSet.insert(dataToAdd.id);
    return true;
}

void AvatarManager::AddAvatar(const AvatarData& avatarData) {
    AddAvatarOnce(avatarData);
    InformAvatarListUpdated();
}

void AvatarManager::AddAvatar(const std::vector<AvatarData>& avatarDataList) {
    for (const auto& avatar : avatarDataList) AddAvatarOnce(avatar);
    InformAvatarListUpdated();
}

void AvatarManager::AddAsNewAvatarData(const Picture* sprite, const std::string& avatarId) {
    if (!sprite) return;
    AvatarData record;
    if (avatarId.empty()) {
        record.id = "avatar-" + std::to_string(_dataHolder.AvatarDataList.size());
    } else {
        // Tests for the prefix at position 0: "7" becomes "avatar-7", while "avatar-7" stays as it
        // is.
        record.id = avatarId.rfind("avatar-", 0) == 0 ? avatarId : "avatar-" + avatarId;
    }
    record.name = record.id;
    record.avatarSprite = sprite;
    AddAvatar(record);
}

void AvatarManager::RemoveAvatarData(const AvatarData& dataToRemove) {
    auto& list = _dataHolder.AvatarDataList;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const AvatarData& a) { return a.id == dataToRemove.id; });
    // Erasing from a deque can invalidate pointers to the other records too, so callers must fetch
    // theirs again afterwards.
    if (it != list.end()) list.erase(it);
    _addedAvatarIdHashSet.erase(dataToRemove.id);
    InformAvatarListUpdated();
}

// Clears the status as well as the id: with the status left at 1 and no id, the next start would
// select the first avatar.
void AvatarManager::RemoveAvatarInUse() {
    for (auto& avatar : _dataHolder.AvatarDataList) avatar.SetSelected(false);
    Preferences::Current().DeleteKey(KEY_AVATAR_SELECTED);
    SetAvatarInUseStatus(false);
    InformAvatarListUpdated();
}

void AvatarManager::SetAvatarInUseStatus(bool avatarIsInUse) {
    Preferences::Current().SetInt(KEY_Avatar_In_Use_Status, avatarIsInUse ? 1 : 0);
}

bool AvatarManager::AvatarIsInUse() const {
    return Preferences::Current().GetInt(KEY_Avatar_In_Use_Status, 0) == 1;
}

AvatarData* AvatarManager::GetSelectedAvatar() {
    for (auto& avatar : _dataHolder.AvatarDataList)
        if (avatar.IsSelected()) return &avatar;
    return nullptr;
}

void AvatarManager::SetDefaultAvatarInUse() {
    if (!_dataHolder.AvatarDataList.empty()) SetAvatarSelection(_dataHolder.AvatarDataList.front().id);
}

void AvatarManager::RemoveAllListener() {
    OnAvatarSelected.Clear();
    OnAvatarListUpdated.Clear();
}
