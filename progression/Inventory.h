/*
 * Exposes the inventory as static functions over a single lazily created InventoryManager.
 * Returned item pointers lead into the manager's own storage, so edits through them change the
 * live inventory but are not saved by themselves.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progression/InventoryManager.h"

// The static door to the inventory.
class Inventory {
public:
    static void Init(bool triggerUpdateEvents = false);
    static void RemoveAllListeners();
    static std::deque<InventoryData>& GetAllInventoryInList();
    static std::vector<InventoryData*> GetInventoryDataOfACategory(const std::string& categoryIdentfier);
    static void AddInventory(const InventoryData& dataToAdd, bool informOther);
    static void ReplaceInventory(const InventoryData& dataToAdd, bool inform);
    static void AddInventoryList(const std::vector<InventoryData>& inventoryDataList);
    static void RemoveFromInventory(const InventoryData& data);
    // Gives nullptr for an unknown identifier. Do not keep the pointer across RemoveFromInventory,
    // since erasing from a deque can invalidate references to the other items too.
    static InventoryData* GetData(const std::string& identifier);
    static void SetItemSelection(const std::string& itemIdentifier, const std::string& category);
    static void SetItemSelection(const std::string& itemIdentifier, InventoryCategory category);
    static InventoryData* GetSelectedItemOfCategory(const std::string& category);
    static InventoryData* GetSelectedItemOfCategory(InventoryCategory category);
    static std::vector<std::string> GetCategories();
    static void IncreaseUnlockValue(const std::string& itemIdentifier, const std::string& unlockIdetifier);
    // Neither callback runs when the item is unknown or its unlock condition is not an integer
    // one.
    static void UnlockTheItem(const std::string& itemIdentifier, const std::string& valueToUnlock,
                              const std::function<void(const InventoryData&)>& onSuccess,
                              const std::function<void(const std::string&)>& onFalied);
    static std::string GetTitleOfTheCategory(const std::string& categoryIdentifier);
    static void AddOrUpdateInventory(const std::string& inventoryData);

    static InventoryManager& Manager();
    static bool IsInitialized() { return static_cast<bool>(_manager); }
    // Leaves the stored file and the reset preference alone, so the next access loads from them
    // again. Item pointers obtained earlier dangle afterwards.
    static void ResetForTests() { _manager.reset(); }

private:
    static inline std::unique_ptr<InventoryManager> _manager;
};
