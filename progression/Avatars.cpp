/*
 * Keeps a single AvatarManager behind static calls and creates it on first use. The calls go
 * through Manager(), which runs Init(false) when needed. The manager's two events are passed on to
 * static ones, so a listener can subscribe before the manager exists.
 */
#include "progression/Avatars.h"

#include "progression/ProgressionAssets.h"

void Avatars::Init(bool triggerUpdateAvatar) {
    // Later calls do nothing, whatever their flag: Init(true) after GetAvatars raises no list
    // update.
    if (_manager) return;
    _manager = std::make_unique<AvatarManager>(ProgressionAssets::AvatarListAsset());
    // Both forwards are in place before the manager's Init, so that its first list update reaches
    // the static listeners.
    _forwardList = _manager->OnAvatarListUpdated.Subscribe(
        [](const std::deque<AvatarData>& list) { OnAvatarListUpdated.Invoke(list); });
    _forwardSelected = _manager->OnAvatarSelected.Subscribe(
        [](const AvatarData& avatar) { OnAvatarSelected.Invoke(avatar); });
    _manager->Init(triggerUpdateAvatar);
}

AvatarManager& Avatars::Manager() {
    Init(false);
    return *_manager;
}

void Avatars::RemoveAllListeners() {
    OnAvatarListUpdated.Clear();
    OnAvatarSelected.Clear();
    if (_manager) _manager->RemoveAllListener();
}

std::deque<AvatarData>& Avatars::GetAvatars() {
    return Manager().GetAvatarDataList();
}

void Avatars::SetAvatarSelection(const std::string& avatarId, const AvatarManager::SuccessCallback& onSuccess,
                                 const AvatarManager::FailureCallback& onFailed) {
    Manager().SetAvatarSelection(avatarId, onSuccess, onFailed);
}

void Avatars::AddAvatars(const std::vector<AvatarData>& avatarList) {
    Manager().AddAvatar(avatarList);
}
void Avatars::AddNewAvatar(const AvatarData& newData) {
    Manager().AddAvatar(newData);
}
void Avatars::AddNewAvatar(const Picture* avatarSprite, const std::string& avatarId) {
    Manager().AddAsNewAvatarData(avatarSprite, avatarId);
}
void Avatars::AvatarIsNotInUse() {
    Manager().RemoveAvatarInUse();
}
AvatarData* Avatars::GetSelectedAvatar() {
    return Manager().GetSelectedAvatar();
}
void Avatars::SetDefaultAvatarInUse() {
    Manager().SetDefaultAvatarInUse();
}

void Avatars::ResetForTests() {
    // The subscriptions are released while the manager that owns their events is still alive.
    _forwardList.Reset();
    _forwardSelected.Reset();
    _manager.reset();
    OnAvatarListUpdated.Clear();
    OnAvatarSelected.Clear();
}
