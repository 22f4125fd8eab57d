#pragma once

#include <functional>
#include <optional>
#include <string>

#include "progression/AchievementData.h"
#include "progression/AvatarData.h"
#include "progression/ImageManager.h"
#include "progression/InventoryData.h"
#include "progression/ItemData.h"
#include "progression/ZeltoPluginOfflineConfig.h"

class Picture;

// The built-in content of the progression layer: module switches, achievements, reward items,
// the picture catalogue, the inventory and the avatars. Each asset can be replaced or taken
// away (nullopt = missing) for tests; ResetForTests brings the built-in ones back.
class ProgressionAssets {
public:
    static std::optional<ZeltoPluginOfflineConfig> PluginConfigAsset();
    static std::optional<AchievementList> AchievementListAsset();
    static std::optional<RewardItemList> RewardItemListAsset();
    static std::optional<ImageItemListObj> ImageItemListAsset();
    static std::optional<InventoryDataList> InventoryListAsset();
    static std::optional<AvatarDataListObj> AvatarListAsset();

    // Picture names as registered with the resources ("coin", "Images/Avatars/avatar-0").
    using PictureLookup = std::function<const Picture*(const std::string& path)>;
    static void SetPictureLookup(PictureLookup lookup);
    static const Picture* LookUpPicture(const std::string& path);

    static void SetPluginConfig(std::optional<ZeltoPluginOfflineConfig> asset);
    static void SetAchievementList(std::optional<AchievementList> asset);
    static void SetRewardItemList(std::optional<RewardItemList> asset);
    static void SetImageItemList(std::optional<ImageItemListObj> asset);
    static void SetInventoryList(std::optional<InventoryDataList> asset);
    static void SetAvatarList(std::optional<AvatarDataListObj> asset);
    static void ResetForTests();

    // The built-in content itself.
    static ZeltoPluginOfflineConfig BuiltInPluginConfig();
    static AchievementList BuiltInAchievementList();
    static RewardItemList BuiltInRewardItemList();
    static ImageItemListObj BuiltInImageItemList();
    static InventoryDataList BuiltInInventoryList();
    static AvatarDataListObj BuiltInAvatarList();

    static constexpr int kAvatarCount = 12;
    static std::string AvatarPicturePath(int index);      // "Images/Avatars/avatar-<index>"
    static std::string BackgroundPicturePath(int index);  // "Images/Backgrounds/<index>"
};
