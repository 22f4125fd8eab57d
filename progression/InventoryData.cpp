/*
 * Implements the state changes of one inventory item and the lookup by identifier in the built-in
 * list. Setters store the new value before raising their event, so a listener that reads the item
 * sees the new state.
 */
#include "progression/InventoryData.h"

#include <algorithm>

const char* InventoryCategoryName(InventoryCategory category) {
    switch (category) {
        case InventoryCategory::frontcard:
            return "frontcard";
        case InventoryCategory::backcard:
            return "backcard";
        case InventoryCategory::background:
            return "background";
    }
    // Reached only by a value outside the enumerators, such as a cast from 3.
    return "";
}

void InventoryData::SetEquipped(bool value) {
    // A fresh item holds false, yet its first SetEquipped(false) still raises the event; a second
    // one is silent.
    if (value == EquippedValue && !_firstTimeSet) return;
    EquippedValue = value;
    _firstTimeSet = false;
    OnEquipped.Invoke(value);
}

void InventoryData::SetSelected(bool value) {
    if (value == _selected) return;
    _selected = value;
    OnSelectionChanged.Invoke(value);
}

void InventoryData::Reset() {
    unlockCondition.valueObtained.clear();
    // An item without an unlock condition starts out open.
    isLock = !unlockCondition.identifier.empty();
    claimed = false;
    if (image.identifier.empty()) image.identifier = identifier;
    if (_selected) SetSelected(false);
    if (EquippedValue || _firstTimeSet) SetEquipped(false);
}

bool InventoryData::CheckIfCanClaim(const std::string& value) {
    if (!unlockCondition.Reached(value, true)) return false;
    // Only ever opens the lock: a failed test leaves isLock as it was, and claimed is not touched.
    isLock = false;
    return true;
}

bool InventoryDataList::AddOnce(const InventoryData& data) {
    if (GetInventoryData(data.identifier)) return false;
    InventoryList.push_back(data);
    return true;
}

void InventoryDataList::Remove(const InventoryData& data) {
    auto it = std::find_if(InventoryList.begin(), InventoryList.end(),
                           [&](const InventoryData& i) { return i.identifier == data.identifier; });
    if (it != InventoryList.end()) InventoryList.erase(it);
}

bool InventoryDataList::Replace(const InventoryData& data) {
    if (InventoryData* found = GetInventoryData(data.identifier)) {
        *found = data;
        return true;
    }
    return false;
}

void InventoryDataList::ReplaceOrAddAsNew(const InventoryData& data) {
    // A known identifier keeps its place in the list; a new one goes to the end.
    if (!Replace(data)) InventoryList.push_back(data);
}

// The pointer leads into a vector, so a later add may invalidate it.
InventoryData* InventoryDataList::GetInventoryData(const std::string& identifier) {
    for (auto& item : InventoryList)
        if (item.identifier == identifier) return &item;
    return nullptr;
}
