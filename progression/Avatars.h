/*
 * Lets code reach the avatars without holding a manager. Its events belong to the class, so they
 * exist before the manager does and are raised from within the manager's events of the same name.
 */
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "progression/AvatarManager.h"

// The static door to the avatars.
class Avatars {
public:
    static inline Event<const std::deque<AvatarData>&> OnAvatarListUpdated;
    static inline Event<const AvatarData&> OnAvatarSelected;

    static void Init(bool triggerUpdateAvatar = false);
    static void RemoveAllListeners();
    static std::deque<AvatarData>& GetAvatars();
    static void SetAvatarSelection(const std::string& avatarId,
                                   const AvatarManager::SuccessCallback& onSuccess = {},
                                   const AvatarManager::FailureCallback& onFailed = {});
    static void AddAvatars(const std::vector<AvatarData>& avatarList);
    static void AddNewAvatar(const AvatarData& newData);
    static void AddNewAvatar(const Picture* avatarSprite, const std::string& avatarId);
    static void AvatarIsNotInUse();
    // Points into the manager's list, or is null when no avatar is marked.
    static AvatarData* GetSelectedAvatar();
    static void SetDefaultAvatarInUse();

    static AvatarManager& Manager();
    // Only looks; unlike GetAvatars, it does not create the manager.
    static bool IsInitialized() { return static_cast<bool>(_manager); }
    static void ResetForTests();

private:
    // Declared ahead of the subscriptions, so at program end it is destroyed after them.
    static inline std::unique_ptr<AvatarManager> _manager;
    static inline Event<const std::deque<AvatarData>&>::Subscription _forwardList;
    static inline Event<const AvatarData&>::Subscription _forwardSelected;
};
