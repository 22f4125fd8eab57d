/*
 * Owns the avatar records and gives access to them in place, so the references and pointers it
 * returns lead into its own deque, not to copies. The selection lives in two places, as a mark on
 * the record and as an id in the preferences; Init carries the stored one over to the records.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "progression/AvatarData.h"

// The avatar list and the player's choice, remembered in the preferences store.
class AvatarManager {
public:
    // Names the stored id of the chosen avatar. Changing either key string would lose the choices
    // already saved under it.
    static constexpr const char* KEY_AVATAR_SELECTED = "key_avatar_selected";
    static constexpr const char* KEY_Avatar_In_Use_Status = "KEY_Avatar_In_Use_Status";

    using SuccessCallback = std::function<void(const AvatarData&)>;
    using FailureCallback = std::function<void(const std::string&)>;

    explicit AvatarManager(std::optional<AvatarDataListObj> builtIn);

    Event<const AvatarData&> OnAvatarSelected;
    Event<const std::deque<AvatarData>&> OnAvatarListUpdated;

    void Init(bool triggerUpdateEvents);
    void SetAvatarSelection(const std::string& avatarId, const SuccessCallback& onSuccess = {},
                            const FailureCallback& onFailed = {});
    void InformAvatarListUpdated() { OnAvatarListUpdated.Invoke(_dataHolder.AvatarDataList); }
    // The list is writable, but records put in directly bypass the duplicate check and its id set;
    // AddAvatarOnce keeps both in step.
    std::deque<AvatarData>& GetAvatarDataList() { return _dataHolder.AvatarDataList; }
    void AddAvatar(const AvatarData& avatarData);
    void AddAsNewAvatarData(const Picture* sprite, const std::string& avatarId);
    void AddAvatar(const std::vector<AvatarData>& avatarDataList);
    bool AddAvatarOnce(const AvatarData& dataToAdd);
    void RemoveAvatarData(const AvatarData& dataToRemove);
    void RemoveAvatarInUse();
    void SetAvatarInUseStatus(bool avatarIsInUse);
    bool AvatarIsInUse() const;
    AvatarData* GetSelectedAvatar();
    void SetDefaultAvatarInUse();
    void RemoveAllListener();

private:
    AvatarDataListObj _dataHolder;
    // Ids of the listed records, so that a duplicate is refused without a search through the list.
    std::set<std::string> _addedAvatarIdHashSet;
    bool _initialized = false;
};
