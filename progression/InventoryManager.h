#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "progression/InventoryData.h"

// The unlockable looks in categories, one equipped item per category, kept in a file.
// Items live in a deque so references handed out stay valid while items are added.
class InventoryManager {
public:
    static constexpr const char* Key_Reset = "reset_inventory";
    static constexpr const char* KEY_Inventory_Data_store = "KEY_store_inventory_data";

    explicit InventoryManager(std::optional<InventoryDataList> builtIn);

    Event<const std::deque<InventoryData>&> OnInventoryListUpdated;

    void Init(bool triggerUpdateEvents);
    bool IsInitialized() const { return _init; }

    std::deque<InventoryData>& GetAllInventoryInList() { return _items; }
    std::vector<InventoryData*> GetInventoryDataOfTheCategory(const std::string& categoryIdentifier);
    std::vector<std::string> GetTheCategoryList() const;
    std::string GetTitleOfTheCategory(const std::string& categoryIdentifier);
    InventoryData* GetData(const std::string& identifier);

    bool AddInventoryItemOnce(const InventoryData& data);
    void AddInventoryItem(const InventoryData& data, bool informOthers);
    void AddInventoryItems(const std::vector<InventoryData>& list);
    void RemoveInventoryItem(const InventoryData& data);
    void ReplaceInventoryData(const InventoryData& data, bool informOthers);

    void SetItemSelection(const std::string& itemIdentifier, const std::string& category);
    InventoryData* GetSelectedItemOfCategory(const std::string& category);
    void IncreaseUnlockValue(const std::string& itemIdentifier, const std::string& unlockIdentifier);
    void UnlockTheItem(const std::string& itemIdentifier, const std::string& valueToUnlock,
                       const std::function<void(const InventoryData&)>& onSuccess,
                       const std::function<void(const std::string&)>& onFailed);
    // A bare JSON array of items from outside; a bad text is logged and changes nothing.
    void AddOrUpdateInventory(const std::string& inventoryData);
    void AddOrUpdateInformation(const std::vector<InventoryData>& list);

    void StoreInventoryData();
    void RemoveAllListeners() { OnInventoryListUpdated.Clear(); }

private:
    void AddToCategory(const InventoryData& item);
    void Inform() { OnInventoryListUpdated.Invoke(_items); }

    std::deque<InventoryData> _items;
    // Category identifier -> item identifiers, in the order they were grouped.
    std::vector<std::pair<std::string, std::vector<std::string>>> _inventoryCategoryDictionary;
    bool _init = false;
};
