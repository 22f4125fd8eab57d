#pragma once

#include <string>
#include <vector>

#include "engine/storage/Json.h"

class Picture;

// Where a picture comes from: a catalogue name, a resource path or a remote address.
struct ImageData {
    std::string identifier;
    std::string path;
    std::string file_url;
};

JSON_RECORD(ImageData, identifier, path, file_url)

// A category shown on screen (achievements by statistic, inventory by kind).
struct CategoryData {
    std::string identifier;
    std::string title;
    std::string detail;
    ImageData image;
};

JSON_RECORD(CategoryData, identifier, title, detail, image)

// A reward item: a currency ("coin", "gem") or experience ("xp").
struct ItemData {
    std::string title;
    std::string identifier;
    std::string detail;
    int is_currency = 0;
    ImageData image;
    const Picture* sprite = nullptr;  // never stored
};

JSON_RECORD(ItemData, title, identifier, detail, is_currency, image)

// The built-in list of reward items.
struct RewardItemList {
    std::vector<ItemData> rewardItemsList;

    const ItemData* Find(const std::string& identifier) const {
        for (const auto& item : rewardItemsList)
            if (item.identifier == identifier) return &item;
        return nullptr;
    }
};

JSON_RECORD(RewardItemList, rewardItemsList)
