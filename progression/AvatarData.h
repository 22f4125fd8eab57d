#pragma once

#include <deque>
#include <string>
#include <vector>

#include "progression/OwnEvent.h"

class Picture;

// One avatar the player can pick: "avatar-<n>" with a name and a picture.
struct AvatarData {
    std::string id;
    std::string name;
    bool itemIsLocked = false;  // carried, not used
    const Picture* avatarSprite = nullptr;
    bool _isIsSelected = false;
    OwnEvent<bool> OnSelected;

    bool IsSelected() const { return _isIsSelected; }
    // Raises OnSelected when the mark changes.
    void SetSelected(bool selected);
};

// The built-in avatar asset: ready records, or pictures and names to make them from.
struct AvatarDataListObj {
    std::deque<AvatarData> AvatarDataList;
    std::vector<const Picture*> avatarSprites;
    std::vector<std::string> avatarNames;
    // Picture names beside avatarSprites (the catalogue and resource path of each picture).
    std::vector<std::string> avatarPictureNames;

    // Makes one record per picture when the list is empty; a filled list is left alone.
    void RefreshList();
};
