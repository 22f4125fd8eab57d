/*
 * Forwards inventory calls to one shared InventoryManager, created from the built-in list on first
 * use. Manager() is the common path: it runs Init(false), which loads the stored state once, and
 * then hands out the instance. The overloads that take an InventoryCategory turn it into its text
 * name first, because the manager knows categories only by string.
 */
#include "progression/Inventory.h"

#include "progression/ProgressionAssets.h"

void Inventory::Init(bool triggerUpdateEvents) {
    // The first call decides whether startup informs listeners; later calls, whatever their flag,
    // end here.
    if (_manager) return;
    _manager = std::make_unique<InventoryManager>(ProgressionAssets::InventoryListAsset());
    _manager->Init(triggerUpdateEvents);
}

InventoryManager& Inventory::Manager() {
    Init(false);
    return *_manager;
}

void Inventory::RemoveAllListeners() {
    // Goes through Manager(), so a call before any other use builds and loads the inventory.
    Manager().RemoveAllListeners();
}
std::deque<InventoryData>& Inventory::GetAllInventoryInList() {
    // This is the manager's live deque, not a copy. Adding or erasing through it would leave the
    // category lists out of step.
    return Manager().GetAllInventoryInList();
}
std::vector<InventoryData*> Inventory::GetInventoryDataOfACategory(const std::string& id) {
    return Manager().GetInventoryDataOfTheCategory(id);
}
void Inventory::AddInventory(const InventoryData& data, bool informOther) {
    Manager().AddInventoryItem(data, informOther);
}
void Inventory::ReplaceInventory(const InventoryData& data, bool inform) {
    Manager().ReplaceInventoryData(data, inform);
}
void Inventory::AddInventoryList(const std::vector<InventoryData>& list) {
    // Listeners are informed once after the whole list, even when no item was new.
    Manager().AddInventoryItems(list);
}
void Inventory::RemoveFromInventory(const InventoryData& data) {
    Manager().RemoveInventoryItem(data);
}
InventoryData* Inventory::GetData(const std::string& identifier) {
    return Manager().GetData(identifier);
}
void Inventory::SetItemSelection(const std::string& itemIdentifier, const std::string& category) {
    Manager().SetItemSelection(itemIdentifier, category);
}
void Inventory::SetItemSelection(const std::string& itemIdentifier, InventoryCategory category) {
    // Matches only items whose category identifier is spelled exactly like the enumerator, for
    // example "frontcard".
    Manager().SetItemSelection(itemIdentifier, InventoryCategoryName(category));
}
InventoryData* Inventory::GetSelectedItemOfCategory(const std::string& category) {
    return Manager().GetSelectedItemOfCategory(category);
}
InventoryData* Inventory::GetSelectedItemOfCategory(InventoryCategory category) {
    return Manager().GetSelectedItemOfCategory(InventoryCategoryName(category));
}
std::vector<std::string> Inventory::GetCategories() {
    return Manager().GetTheCategoryList();
}
void Inventory::IncreaseUnlockValue(const std::string& itemIdentifier, const std::string& unlockIdetifier) {
    Manager().IncreaseUnlockValue(itemIdentifier, unlockIdetifier);
}
void Inventory::UnlockTheItem(const std::string& itemIdentifier, const std::string& valueToUnlock,
                              const std::function<void(const InventoryData&)>& onSuccess,
                              const std::function<void(const std::string&)>& onFalied) {
    Manager().UnlockTheItem(itemIdentifier, valueToUnlock, onSuccess, onFalied);
}
std::string Inventory::GetTitleOfTheCategory(const std::string& id) {
    return Manager().GetTitleOfTheCategory(id);
}
void Inventory::AddOrUpdateInventory(const std::string& inventoryData) {
    Manager().AddOrUpdateInventory(inventoryData);
}
