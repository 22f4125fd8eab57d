/*
 * Reports changes of an avatar's selection mark and builds the records of the built-in list from
 * its parallel lists of pictures and names.
 */
#include "progression/AvatarData.h"

void AvatarData::SetSelected(bool selected) {
    if (selected == _isIsSelected) return;
    _isIsSelected = selected;
    OnSelected.Invoke(selected);
}

void AvatarDataListObj::RefreshList() {
    if (!AvatarDataList.empty()) return;
    // The lists may differ in length: 3 sprites and 5 picture names give 5 slots. A skipped slot
    // still uses up its number, so ids can have gaps.
    const std::size_t count = std::max(avatarSprites.size(), avatarPictureNames.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Picture* sprite = i < avatarSprites.size() ? avatarSprites[i] : nullptr;
        const bool named = i < avatarPictureNames.size() && !avatarPictureNames[i].empty();
        // A slot with neither a picture nor a picture name is a missing picture.
        if (!sprite && !named) continue;
        AvatarData record;
        record.id = "avatar-" + std::to_string(i);
        record.name = i < avatarNames.size() && !avatarNames[i].empty() ? avatarNames[i] : record.id;
        record.avatarSprite = sprite;
        AvatarDataList.push_back(record);
    }
}
