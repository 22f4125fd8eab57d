/*
 * Supplies the built-in progression content and lets a caller put another asset in its place. Each
 * asset has a slot in one shared static object; an accessor asks its slot, which returns the
 * replacement if one was set and otherwise builds the content afresh from the tables here.
 * Builders that need pictures go through LookUpPicture, so a replaced lookup has to be set before
 * the asset is requested: content already handed out keeps the pointers it was built with.
 */
#include "progression/ProgressionAssets.h"

#include <array>

#include "engine/render/Resources.h"

namespace {

// Holds one replaceable asset. The flag is separate from the value because an asset set to nullopt
// means "missing", which must not be mistaken for "not replaced".
template <typename T>
struct Slot {
    bool overridden = false;
    std::optional<T> value;

    // The builder runs only while nothing is set, and on every such call, so callers get a new
    // copy each time and pay for building it.
    std::optional<T> Get(T (*builtIn)()) const { return overridden ? value : std::optional<T>(builtIn()); }
    void Set(std::optional<T> asset) {
        overridden = true;
        value = std::move(asset);
    }
    void Reset() {
        overridden = false;
        value.reset();
    }
};

struct AssetSlots {
    Slot<ZeltoPluginOfflineConfig> config;
    Slot<AchievementList> achievements;
    Slot<RewardItemList> rewards;
    Slot<ImageItemListObj> images;
    Slot<InventoryDataList> inventory;
    Slot<AvatarDataListObj> avatars;
    // Pictures come from the engine's registry unless a test hands in its own.
    ProgressionAssets::PictureLookup lookup = [](const std::string& path) {
        return Resources::Instance().Load(path);
    };
};

AssetSlots& Slots() {
    // Created on the first call, so it is ready even when another static object asks for an asset
    // during start-up.
    static AssetSlots slots;
    return slots;
}

// One row of the built-in achievements: a goal on a statistic with its coin and XP reward.
struct AchievementRow {
    // Serves as both the achievement name and the item identifier, so it has to be unique among
    // the rows.
    const char* name;
    const char* title;
    const char* detail;
    // Becomes the identifier of the unlock condition, naming the statistic that is compared with
    // the target.
    const char* stat;
    int target;
    int coins;
    int xp;
};

// The coin reward is also spelled out in the detail text, so change both together. The array size
// has to follow the number of rows: too many rows do not compile, but too few leave trailing
// entries with null text.
constexpr std::array<AchievementRow, 24> kAchievementRows = {{
    {"first_game", "First Deal", "You played your first game! +100 coins", "games_played", 1, 100, 20},
    {"games_played_10", "Regular", "10 games played! +500 coins", "games_played", 10, 500, 50},
    {"games_played_50", "Table Friend", "50 games played! +2,000 coins", "games_played", 50, 2000, 150},
    {"games_played_100", "Card Lover", "100 games played! +5,000 coins", "games_played", 100, 5000, 300},
    {"games_played_500", "Rummy Veteran", "500 games played! +25,000 coins", "games_played", 500, 25000,
     1000},
    {"first_win", "First Victory", "You won your first game! +200 coins", "games_won", 1, 200, 30},
    {"games_won_10", "Winner", "10 games won! +1,000 coins", "games_won", 10, 1000, 100},
    {"games_won_50", "Champion", "50 games won! +5,000 coins", "games_won", 50, 5000, 300},
    {"games_won_100", "Rummy Master", "100 games won! +10,000 coins", "games_won", 100, 10000, 600},
    {"games_won_250", "Grand Master", "250 games won! +30,000 coins", "games_won", 250, 30000, 1500},
    {"games_completed_5", "Finisher", "5 games played to the end! +300 coins", "games_completed", 5, 300, 40},
    {"games_completed_25", "Stayer", "25 games played to the end! +1,500 coins", "games_completed", 25, 1500,
     120},
    {"games_completed_100", "Never Quits", "100 games played to the end! +6,000 coins", "games_completed",
     100, 6000, 400},
    {"point_won_100", "Point Collector", "100 points won! +300 coins", "point_won", 100, 300, 30},
    {"point_won_1000", "Point Hunter", "1,000 points won! +2,000 coins", "point_won", 1000, 2000, 150},
    {"point_won_10000", "Point Hoarder", "10,000 points won! +15,000 coins", "point_won", 10000, 15000, 800},
    {"point_lost_100", "Brave Heart", "100 points lost, keep going! +200 coins", "point_lost", 100, 200, 20},
    {"point_lost_1000", "Thick Skin", "1,000 points lost, never give up! +1,000 coins", "point_lost", 1000,
     1000, 100},
    {"xp_1000", "Rising Star", "1,000 XP earned! +500 coins", "xp", 1000, 500, 100},
    {"xp_10000", "Shining Star", "10,000 XP earned! +3,000 coins", "xp", 10000, 3000, 500},
    {"xp_100000", "Superstar", "100,000 XP earned! +20,000 coins", "xp", 100000, 20000, 2000},
    {"ad_watched_1", "Movie Night", "You watched your first video! +100 coins", "ad_watched", 1, 100, 10},
    {"ad_watched_10", "Film Fan", "10 videos watched! +500 coins", "ad_watched", 10, 500, 50},
    {"ad_watched_50", "Critic", "50 videos watched! +2,500 coins", "ad_watched", 50, 2500, 200},
}};

// Entry i names the avatar whose picture has index i, so the order has to stay in step with the
// pictures.
constexpr std::array<const char*, ProgressionAssets::kAvatarCount> kAvatarNames = {
    "Asha", "Ravi", "Meera", "Kabir", "Priya", "Arjun", "Zoya", "Vikram", "Nisha", "Dev", "Tara", "Rohan",
};

// These counts drive both the picture catalogue and the inventory, so a new design gets an entry
// in each. The title arrays in BuiltInInventoryList are sized by them and need a title added too.
constexpr int kFrontDesigns = 5;
constexpr int kBackDesigns = 4;
constexpr int kBackgrounds = 2;

std::string Number(int n) {
    return std::to_string(n);
}

// A picture that cannot be found still yields an item with its name, only without sprites, so the
// catalogue keeps its length and order.
ImageItem PictureItem(const std::string& name, const std::string& path) {
    ImageItem item;
    item.identifer = name;
    if (const Picture* picture = ProgressionAssets::LookUpPicture(path)) {
        item.sprites.push_back(picture);
        item.thumbnail = picture;
    }
    return item;
}

InventoryData LookItem(const std::string& categoryId, const std::string& categoryTitle, int number,
                       const std::string& title) {
    InventoryData item;
    // Gives names such as "frontcard_3", the same form the picture catalogue uses, so a look and
    // its picture share one identifier.
    item.identifier = categoryId + "_" + Number(number);
    item.title = title;
    item.detail = title;
    item.image.identifier = item.identifier;
    item.category.identifier = categoryId;
    item.category.title = categoryTitle;
    item.startingIndex = number;
    item.totalItems = 1;
    return item;
}

}  // namespace

// ProgressionArt registers its avatars under this same path, so registration and lookup stay in
// step when the format changes here.
std::string ProgressionAssets::AvatarPicturePath(int index) {
    return "Images/Avatars/avatar-" + Number(index);
}
std::string ProgressionAssets::BackgroundPicturePath(int index) {
    return "Images/Backgrounds/" + Number(index);
}

void ProgressionAssets::SetPictureLookup(PictureLookup lookup) {
    Slots().lookup = std::move(lookup);
}

const Picture* ProgressionAssets::LookUpPicture(const std::string& path) {
    // An empty std::function would throw when called, so without a lookup the answer is null, the
    // same as for an unknown picture in the builders.
    return Slots().lookup ? Slots().lookup(path) : nullptr;
}

// The builder is passed as a function and not called here, so a replaced asset never costs the
// building of the default one. The accessors below work the same way.
std::optional<ZeltoPluginOfflineConfig> ProgressionAssets::PluginConfigAsset() {
    return Slots().config.Get(&BuiltInPluginConfig);
}
std::optional<AchievementList> ProgressionAssets::AchievementListAsset() {
    return Slots().achievements.Get(&BuiltInAchievementList);
}
std::optional<RewardItemList> ProgressionAssets::RewardItemListAsset() {
    return Slots().rewards.Get(&BuiltInRewardItemList);
}
std::optional<ImageItemListObj> ProgressionAssets::ImageItemListAsset() {
    return Slots().images.Get(&BuiltInImageItemList);
}
std::optional<InventoryDataList> ProgressionAssets::InventoryListAsset() {
    return Slots().inventory.Get(&BuiltInInventoryList);
}
std::optional<AvatarDataListObj> ProgressionAssets::AvatarListAsset() {
    return Slots().avatars.Get(&BuiltInAvatarList);
}

// Passing nullopt makes the asset missing; it does not bring the built-in one back. That takes a
// Reset of the slot.
void ProgressionAssets::SetPluginConfig(std::optional<ZeltoPluginOfflineConfig> a) {
    Slots().config.Set(std::move(a));
}
void ProgressionAssets::SetAchievementList(std::optional<AchievementList> a) {
    Slots().achievements.Set(std::move(a));
}
void ProgressionAssets::SetRewardItemList(std::optional<RewardItemList> a) {
    Slots().rewards.Set(std::move(a));
}
void ProgressionAssets::SetImageItemList(std::optional<ImageItemListObj> a) {
    Slots().images.Set(std::move(a));
}
void ProgressionAssets::SetInventoryList(std::optional<InventoryDataList> a) {
    Slots().inventory.Set(std::move(a));
}
void ProgressionAssets::SetAvatarList(std::optional<AvatarDataListObj> a) {
    Slots().avatars.Set(std::move(a));
}

void ProgressionAssets::ResetForTests() {
    auto& s = Slots();
    s.config.Reset();
    s.achievements.Reset();
    s.rewards.Reset();
    s.images.Reset();
    s.inventory.Reset();
    s.avatars.Reset();
}

ZeltoPluginOfflineConfig ProgressionAssets::BuiltInPluginConfig() {
    // There is no table for the switches: the defaults come from the type itself.
    return ZeltoPluginOfflineConfig{};
}

// Turns each table row into an achievement. "first_game" becomes a condition on "games_played"
// with target "1" and two rewards, 100 coins followed by 20 XP.
AchievementList ProgressionAssets::BuiltInAchievementList() {
    AchievementList list;
    for (const auto& row : kAchievementRows) {
        AchievementData data;
        data.achievementName = row.name;
        data.item.title = row.title;
        data.item.identifier = row.name;
        data.item.detail = row.detail;
        data.item.active = 1;
        // An amount of zero adds no reward entry, so a row can grant coins or XP alone.
        if (row.coins > 0) data.rewards.push_back({row.coins, "coin", {}});
        if (row.xp > 0) data.rewards.push_back({row.xp, "xp", {}});
        data.unlockCondition.identifier = row.stat;
        // The target is stored as text, and the integer type makes UnlockCondition compare it as a
        // number: as text, "9" would rank above "10".
        data.unlockCondition.valueToUnlock = Number(row.target);
        data.unlockCondition.valueType = EValueType::integer;
        list.AchievementDataList.push_back(std::move(data));
    }
    return list;
}

RewardItemList ProgressionAssets::BuiltInRewardItemList() {
    RewardItemList list;
    // One id serves as item identifier, image identifier, image path and lookup path, so the
    // picture has to be registered under exactly that name.
    auto add = [&](const char* id, const char* title, const char* detail, int isCurrency) {
        ItemData item;
        item.title = title;
        item.identifier = id;
        item.detail = detail;
        item.is_currency = isCurrency;
        item.image.identifier = id;
        item.image.path = id;
        item.sprite = LookUpPicture(id);
        list.rewardItemsList.push_back(std::move(item));
    };
    add("coin", "Coins", "Coins to play at the tables", 1);
    add("gem", "Gems", "Precious gems", 1);
    // XP is the one reward here not flagged as a currency.
    add("xp", "XP", "Experience points that raise your level", 0);
    return list;
}

ImageItemListObj ProgressionAssets::BuiltInImageItemList() {
    ImageItemListObj list;
    for (const char* name : {"coin", "coin_small_heap", "coin_multiple", "xp", "gem"})
        list.ImageItemList.push_back(PictureItem(name, name));
    for (int i = 0; i < kAvatarCount; ++i)
        list.ImageItemList.push_back(PictureItem("avatar-" + Number(i), AvatarPicturePath(i)));
    // A front design is represented by picture 0 of its folder, for example "Images/cards/2/0" for
    // design 2.
    for (int d = 0; d < kFrontDesigns; ++d)
        list.ImageItemList.push_back(
            PictureItem("frontcard_" + Number(d), "Images/cards/" + Number(d) + "/0"));
    for (int d = 0; d < kBackDesigns; ++d)
        list.ImageItemList.push_back(PictureItem("backcard_" + Number(d), "Images/CardsBack/" + Number(d)));
    for (int b = 0; b < kBackgrounds; ++b)
        list.ImageItemList.push_back(PictureItem("background_" + Number(b), BackgroundPicturePath(b)));
    // Taken after all items are added: 5 reward pictures, 12 avatars, 5 fronts, 4 backs and 2
    // backgrounds make 28.
    list.DefaultItems = static_cast<int>(list.ImageItemList.size());
    return list;
}

InventoryDataList ProgressionAssets::BuiltInInventoryList() {
    InventoryDataList list;
    const std::array<const char*, kFrontDesigns> fronts = {"Classic", "Bold", "Royal", "Modern", "Festive"};
    const std::array<const char*, kBackDesigns> backs = {"Ruby", "Sapphire", "Emerald", "Midnight"};
    const std::array<const char*, kBackgrounds> grounds = {"Green Felt", "Blue Felt"};
    // Numbering starts again at 0 in each category; the category prefix keeps the identifiers
    // distinct.
    for (int d = 0; d < kFrontDesigns; ++d)
        list.InventoryList.push_back(
            LookItem("frontcard", "Card Fronts", d, fronts[static_cast<std::size_t>(d)]));
    for (int d = 0; d < kBackDesigns; ++d)
        list.InventoryList.push_back(
            LookItem("backcard", "Card Backs", d, backs[static_cast<std::size_t>(d)]));
    for (int b = 0; b < kBackgrounds; ++b)
        list.InventoryList.push_back(
            LookItem("background", "Table Backgrounds", b, grounds[static_cast<std::size_t>(b)]));
    return list;
}

AvatarDataListObj ProgressionAssets::BuiltInAvatarList() {
    AvatarDataListObj list;
    for (int i = 0; i < kAvatarCount; ++i) {
        const std::string path = AvatarPicturePath(i);
        // A null picture is added as well. The three lists are parallel, and skipping an entry
        // would pair later names with the wrong pictures.
        list.avatarSprites.push_back(LookUpPicture(path));
        list.avatarPictureNames.push_back(path);
        list.avatarNames.emplace_back(kAvatarNames[static_cast<std::size_t>(i)]);
    }
    return list;
}
