#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "progression/ItemData.h"
#include "progression/OwnEvent.h"
#include "progression/UnlockCondition.h"

class Picture;

enum class InventoryCategory { frontcard = 0, backcard = 1, background = 2 };

const char* InventoryCategoryName(InventoryCategory category);

// Base of an inventory item.
struct Data {
    bool _selected = false;  // not stored
    OwnEvent<bool> OnSelectionChanged;
    int startingIndex = 0;
    int totalItems = 0;
};

// One unlockable look (a card front or back design, a table background).
struct InventoryData : Data {
    std::string identifier;
    std::string title;
    std::string detail;
    int is_currency = 0;
    ImageData image;
    CategoryData category;
    bool claimed = false;
    bool isLock = false;
    UnlockCondition unlockCondition;
    const Picture* sprite = nullptr;  // never stored
    bool EquippedValue = false;
    bool _firstTimeSet = true;  // not stored
    OwnEvent<bool> OnEquipped;

    bool IsEquipped() const { return EquippedValue; }
    // Raises OnEquipped when the value changes or was never set.
    void SetEquipped(bool value);
    void SetSelected(bool value);
    void Reset();
    // The unlock test without game modes; an empty integer counts as 0.
    bool CheckIfCanClaim(const std::string& value);
};

JSON_RECORD(InventoryData, startingIndex, totalItems, identifier, title, detail, is_currency, image, category,
            claimed, isLock, unlockCondition, EquippedValue)

// The built-in inventory: items kept unique by identifier.
struct InventoryDataList {
    std::vector<InventoryData> InventoryList;

    bool AddOnce(const InventoryData& data);
    void Remove(const InventoryData& data);
    bool Replace(const InventoryData& data);
    void ReplaceOrAddAsNew(const InventoryData& data);
    InventoryData* GetInventoryData(const std::string& identifier);
};

JSON_RECORD(InventoryDataList, InventoryList)
