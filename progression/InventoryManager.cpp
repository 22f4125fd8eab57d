/*
 * Keeps the inventory items, groups their identifiers by category and saves them as JSON. Init
 * must run before the stored state counts: it lays the saved items over the built-in ones, drops
 * unusable entries, builds the category lists and makes sure each non-empty category has an
 * equipped item. Later calls find items by identifier, change them in place, and then inform
 * listeners or write the file as each operation requires. The category lists hold identifiers
 * rather than pointers, so they are resolved through GetData on every query.
 */
#include "progression/InventoryManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "progression/FileCRUD.h"
#include "progression/JsonHelper.h"

// Without a built-in list the inventory starts empty and is filled from the stored file or by
// later adds.
InventoryManager::InventoryManager(std::optional<InventoryDataList> builtIn) {
    if (builtIn)
        for (auto& item : builtIn->InventoryList) _items.push_back(std::move(item));
}

void InventoryManager::Init(bool triggerUpdateEvents) {
    if (_init) return;
    _init = true;
    // A missing preference reads as 1, so the very first start counts as a reset: the stored file
    // is deleted and every item goes back to its initial state.
    const bool reset = Preferences::Current().GetInt(Key_Reset, 1) == 1;
    if (reset) FileCRUD::DeleteFile(KEY_Inventory_Data_store);

    std::string error;
    if (auto text = FileCRUD::LoadFromFile(KEY_Inventory_Data_store, &error); text && !text->empty()) {
        EngineLog::Info("InventoryData: " + *text);
        if (auto stored = JsonHelper::FromJsonWithObject<InventoryData>(*text, &error)) {
            for (auto& item : *stored) {
                auto it = std::find_if(_items.begin(), _items.end(), [&](const InventoryData& i) {
                    return i.identifier == item.identifier;
                });
                // A stored item replaces the built-in one whole, including title and unlock
                // condition; an unknown identifier is appended.
                if (it != _items.end()) {
                    *it = item;
                } else {
                    _items.push_back(item);
                }
            }
        }
    }
    // Parsing yields the full list or nothing, so after a bad text the built-in items are still
    // intact. A valid document without "Items" sets no error and its file stays in place.
    if (!error.empty()) {
        EngineLog::Error("Failed to get the saved inventory data: " + error);
        FileCRUD::MoveAside(KEY_Inventory_Data_store);
    }

    std::deque<InventoryData> merged;
    for (auto& item : _items) {
        if (item.identifier.empty()) continue;
        if (reset) item.Reset();
        // The first item with an identifier wins: for a, b, a the second a is dropped and the
        // order stays a, b.
        if (std::any_of(merged.begin(), merged.end(),
                        [&](const InventoryData& i) { return i.identifier == item.identifier; }))
            continue;
        merged.push_back(item);
    }
    _items = std::move(merged);
    for (const auto& item : _items) AddToCategory(item);

    // Every category starts with something on: its first item, unlocked.
    for (const auto& [category, ids] : _inventoryCategoryDictionary) {
        bool anyEquipped = false;
        for (const auto& id : ids)
            if (const InventoryData* item = GetData(id); item && item->IsEquipped()) anyEquipped = true;
        if (anyEquipped || ids.empty()) continue;
        // Lists follow item order, so this is the earliest item of the category. The change lives
        // in memory until some later operation stores the inventory.
        if (InventoryData* first = GetData(ids.front())) {
            first->isLock = false;
            first->SetEquipped(true);
        }
    }
    if (triggerUpdateEvents) Inform();
    // Cleared last, so a start that ends before this point resets again next time.
    if (reset) Preferences::Current().SetInt(Key_Reset, 0);
}

void InventoryManager::AddToCategory(const InventoryData& item) {
    // An item without a category is still found by GetData but belongs to no list, so the category
    // queries and SetItemSelection's equip loop pass it by.
    if (item.category.identifier.empty()) return;
    for (auto& [category, ids] : _inventoryCategoryDictionary) {
        if (category != item.category.identifier) continue;
        if (std::find(ids.begin(), ids.end(), item.identifier) == ids.end()) ids.push_back(item.identifier);
        return;
    }
    // Categories appear in the order of their first item: items of background, frontcard,
    // background give the list background, frontcard.
    _inventoryCategoryDictionary.push_back({item.category.identifier, {item.identifier}});
}

InventoryData* InventoryManager::GetData(const std::string& identifier) {
    for (auto& item : _items)
        if (item.identifier == identifier) return &item;
    return nullptr;
}

std::vector<InventoryData*> InventoryManager::GetInventoryDataOfTheCategory(
    const std::string& categoryIdentifier) {
    std::vector<InventoryData*> out;
    for (const auto& [category, ids] : _inventoryCategoryDictionary) {
        if (category != categoryIdentifier) continue;
        for (const auto& id : ids)
            if (InventoryData* item = GetData(id)) out.push_back(item);
    }
    return out;
}

// A category stays listed after its last item is removed, since removal takes out only the item
// identifiers; its title then reads as empty.
std::vector<std::string> InventoryManager::GetTheCategoryList() const {
    std::vector<std::string> out;
    for (const auto& [category, ids] : _inventoryCategoryDictionary) out.push_back(category);
    return out;
}

std::string InventoryManager::GetTitleOfTheCategory(const std::string& categoryIdentifier) {
    auto items = GetInventoryDataOfTheCategory(categoryIdentifier);
    // The title comes from the category record of the first item; the other items' titles are not
    // compared.
    return items.empty() ? std::string() : items.front()->category.title;
}

bool InventoryManager::AddInventoryItemOnce(const InventoryData& data) {
    if (data.identifier.empty() || GetData(data.identifier)) return false;
    _items.push_back(data);
    // Grouping reads the stored copy, after the checks have ruled out an empty or duplicate
    // identifier.
    AddToCategory(_items.back());
    return true;
}

void InventoryManager::AddInventoryItem(const InventoryData& data, bool informOthers) {
    AddInventoryItemOnce(data);
    if (informOthers) Inform();
}

void InventoryManager::AddInventoryItems(const std::vector<InventoryData>& list) {
    for (const auto& item : list) AddInventoryItemOnce(item);
    Inform();
}

// Neither informs listeners nor writes the file; the caller has to do both if they are wanted. An
// unknown identifier is ignored.
void InventoryManager::RemoveInventoryItem(const InventoryData& data) {
    auto it = std::find_if(_items.begin(), _items.end(),
                           [&](const InventoryData& i) { return i.identifier == data.identifier; });
    if (it == _items.end()) return;
    _items.erase(it);
    for (auto& [category, ids] : _inventoryCategoryDictionary) std::erase(ids, data.identifier);
}

void InventoryManager::ReplaceInventoryData(const InventoryData& data, bool informOthers) {
    if (InventoryData* found = GetData(data.identifier)) *found = data;
    // Informs on request even when no item matched and nothing was replaced.
    if (informOthers) Inform();
}

void InventoryManager::SetItemSelection(const std::string& itemIdentifier, const std::string& category) {
    const InventoryData* chosen = GetData(itemIdentifier);
    // Refuses an unknown item or a wrong category before anything changes, so the current choice
    // stays equipped.
    if (!chosen || chosen->category.identifier != category) {
        EngineLog::Warning(itemIdentifier + " is not of " + category + " so not updating.");
        return;
    }
    // Every item of the category is set, which keeps exactly one equipped. OnEquipped fires only
    // for items whose value changes or was never set.
    for (InventoryData* item : GetInventoryDataOfTheCategory(category))
        item->SetEquipped(item->identifier == itemIdentifier);
    Inform();
    // Stored after Inform, so changes that listeners make to items reach the file as well.
    StoreInventoryData();
}

InventoryData* InventoryManager::GetSelectedItemOfCategory(const std::string& category) {
    for (InventoryData* item : GetInventoryDataOfTheCategory(category)) {
        if (!item->IsEquipped()) continue;
        // Fills a missing picture name in the item itself, so the lookup can modify the inventory.
        if (item->image.identifier.empty()) item->image.identifier = item->identifier;
        return item;
    }
    return nullptr;
}

void InventoryManager::IncreaseUnlockValue(const std::string& itemIdentifier,
                                           const std::string& unlockIdentifier) {
    InventoryData* item = GetData(itemIdentifier);
    // The condition's identifier must match, so progress of one kind cannot advance an item that
    // waits for another.
    if (!item || item->unlockCondition.identifier != unlockIdentifier ||
        item->unlockCondition.valueType != EValueType::integer)
        return;
    int previous = 0;
    // Progress is kept as text: "" becomes "1" and "4" becomes "5". Text that does not start with
    // a number, or is out of range for int, restarts at "1".
    try {
        if (!item->unlockCondition.valueObtained.empty())
            previous = std::stoi(item->unlockCondition.valueObtained);
    } catch (const std::exception&) {
        previous = 0;
    }
    item->unlockCondition.valueObtained = std::to_string(previous + 1);
    // The result is ignored because progress is stored whether or not the item unlocks; the call
    // opens the lock once the condition is reached.
    item->CheckIfCanClaim(item->unlockCondition.valueObtained);
    Inform();
    StoreInventoryData();
}

void InventoryManager::UnlockTheItem(const std::string& itemIdentifier, const std::string& valueToUnlock,
                                     const std::function<void(const InventoryData&)>& onSuccess,
                                     const std::function<void(const std::string&)>& onFailed) {
    InventoryData* item = GetData(itemIdentifier);
    if (!item || item->unlockCondition.valueType != EValueType::integer) return;
    if (!item->isLock) {
        if (onFailed) onFailed(itemIdentifier + " is already unlocked.");
        // Leaves without informing, since nothing changed.
        return;
    }
    // The value is only tested, not recorded as progress. On success the file is written before
    // the callback runs, and listeners are informed after either callback.
    if (item->CheckIfCanClaim(valueToUnlock)) {
        StoreInventoryData();
        if (onSuccess) onSuccess(*item);
    } else if (onFailed) {
        onFailed("Failed to unlock the item " + itemIdentifier);
    }
    Inform();
}

void InventoryManager::AddOrUpdateInventory(const std::string& inventoryData) {
    std::string error;
    auto list = JsonHelper::FromJson<InventoryData>(inventoryData, &error);
    // The error text is empty when the input parsed but held no array, as with the text null.
    if (!list) {
        EngineLog::Error("Failed to add or update the inventory: " +
                         (error.empty() ? std::string("no items") : error));
        return;
    }
    AddOrUpdateInformation(*list);
}

void InventoryManager::AddOrUpdateInformation(const std::vector<InventoryData>& list) {
    for (const auto& incoming : list) {
        if (incoming.identifier.empty()) continue;
        // For a known item only the picture and, while it is locked, the condition's identifier
        // and target are taken over. Progress survives: with "3" obtained and the target raised
        // from 5 to 10, the item still has 3. Title, equipped state and value type stay as they
        // are.
        if (InventoryData* existing = GetData(incoming.identifier)) {
            if (!incoming.image.identifier.empty() && incoming.image.identifier != existing->image.identifier)
                existing->image = incoming.image;
            if (existing->isLock && !incoming.unlockCondition.identifier.empty()) {
                existing->unlockCondition.identifier = incoming.unlockCondition.identifier;
                existing->unlockCondition.valueToUnlock = incoming.unlockCondition.valueToUnlock;
            }
            continue;
        }
        InventoryData item = incoming;
        // The incoming lock flag is overruled: a new item is locked exactly when it names an
        // unlock condition.
        item.isLock = !item.unlockCondition.identifier.empty();
        AddInventoryItemOnce(item);
    }
}

void InventoryManager::StoreInventoryData() {
    // ToJson takes a vector, so the deque is copied first. It writes the "Items" wrapper that Init
    // reads back.
    std::vector<InventoryData> all(_items.begin(), _items.end());
    FileCRUD::SaveToFile(JsonHelper::ToJson(all), KEY_Inventory_Data_store, [](bool saved) {
        if (!saved) EngineLog::Error("Failed to store the inventory data: the file could not be written");
    });
}
