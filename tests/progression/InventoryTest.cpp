/*
 * Checks the inventory of card fronts, backs and backgrounds, where one item per category is
 * equipped, and the stepping through card designs. The items come from a built-in list merged with
 * a stored file. The reset_inventory preference decides whether that file is dropped, so tests
 * that need their own file read set it to 0 before the first Inventory call. Later tests cover
 * selection, unlocking and bad input through item events, callbacks, the log and the file.
 */
#include <gtest/gtest.h>

#include "progression/CardDesignSelection.h"
#include "progression/FileCRUD.h"
#include "progression/Inventory.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

class InventoryTest : public ProgressionTest {
protected:
    // Collects the equipped identifiers in inventory order, so comparing with a full vector also
    // catches a second equipped item in a category or a missing one.
    static std::vector<std::string> Equipped() {
        std::vector<std::string> out;
        for (const auto& item : Inventory::GetAllInventoryInList())
            if (item.IsEquipped()) out.push_back(item.identifier);
        return out;
    }
};

TEST_F(InventoryTest, FirstLaunchStartsAfreshWithTheFirstItemOfEachCategoryOn) {
    // The stored file claims backcard_2 is equipped. A first launch must discard it, which is why
    // backcard_0 is expected below.
    FileCRUD::SaveToFile(
        R"({"Items":[{"identifier":"backcard_2","category":{"identifier":"backcard"},"EquippedValue":true}]})",
        InventoryManager::KEY_Inventory_Data_store);
    Inventory::Init(true);
    EXPECT_FALSE(
        std::filesystem::exists(FileCRUD::GetPathOfFile(InventoryManager::KEY_Inventory_Data_store)));
    // The stored 0 marks the reset as done; the default of 1 would make a missing key fail the
    // check.
    EXPECT_EQ(Prefs().GetInt("reset_inventory", 1), 0);
    EXPECT_EQ(Equipped(), (std::vector<std::string>{"frontcard_0", "backcard_0", "background_0"}));
    for (const char* category : {"frontcard", "backcard", "background"}) {
        InventoryData* first = Inventory::GetSelectedItemOfCategory(category);
        ASSERT_NE(first, nullptr) << category;
        EXPECT_FALSE(first->isLock);
    }
    EXPECT_EQ(Inventory::GetInventoryDataOfACategory("frontcard").size(), 5u);
    EXPECT_EQ(Inventory::GetInventoryDataOfACategory("backcard").size(), 4u);
    EXPECT_GE(Inventory::GetInventoryDataOfACategory("background").size(), 2u);
    EXPECT_EQ(Inventory::GetCategories(), (std::vector<std::string>{"frontcard", "backcard", "background"}));
}

TEST_F(InventoryTest, TheChoiceIsStoredAndReadBack) {
    std::vector<bool> frontZero, frontThree;
    // These pointers are used again after the selection, so changing the equipped item must not
    // move the items in memory.
    auto* zero = Inventory::GetData("frontcard_0");
    auto* three = Inventory::GetData("frontcard_3");
    auto s0 = zero->OnEquipped.Subscribe([&](bool on) { frontZero.push_back(on); });
    auto s3 = three->OnEquipped.Subscribe([&](bool on) { frontThree.push_back(on); });
    Inventory::SetItemSelection("frontcard_3", InventoryCategory::frontcard);
    // The item taken off hears one false and the one put on hears one true. An extra notification
    // would lengthen a vector and fail the comparison.
    EXPECT_EQ(frontZero, std::vector<bool>{false});
    EXPECT_EQ(frontThree, std::vector<bool>{true});
    EXPECT_TRUE(three->IsEquipped());

    Relaunch();
    EXPECT_EQ(Inventory::GetSelectedItemOfCategory(InventoryCategory::frontcard)->identifier, "frontcard_3");
    // Choosing a front leaves the back at its default, also after the relaunch.
    EXPECT_EQ(Inventory::GetSelectedItemOfCategory(InventoryCategory::backcard)->identifier, "backcard_0");
}

TEST_F(InventoryTest, AStoredItemUnknownToTheBuiltInListIsKept) {
    // Without this the first launch would delete the file written below before reading it.
    Prefs().SetInt("reset_inventory", 0);
    FileCRUD::SaveToFile(
        R"({"Items":[{"identifier":"frontcard_gold","title":"Gold","category":{"identifier":"frontcard"},"EquippedValue":true}]})",
        InventoryManager::KEY_Inventory_Data_store);
    ASSERT_NE(Inventory::GetData("frontcard_gold"), nullptr);
    // The stored item is equipped, so it takes the place of the default frontcard_0. The five
    // built-in fronts are kept, giving six.
    EXPECT_EQ(Inventory::GetSelectedItemOfCategory("frontcard")->identifier, "frontcard_gold");
    EXPECT_EQ(Inventory::GetInventoryDataOfACategory("frontcard").size(), 6u);
}

TEST_F(InventoryTest, AnUnreadableFileIsLoggedKeptAsideAndTheBuiltInsUsed) {
    Prefs().SetInt("reset_inventory", 0);
    // The object in the list is never closed, so the text cannot be parsed.
    FileCRUD::SaveToFile("{\"Items\":[{]}", InventoryManager::KEY_Inventory_Data_store);
    EXPECT_EQ(Inventory::GetSelectedItemOfCategory("frontcard")->identifier, "frontcard_0");
    EXPECT_TRUE(Logged("Failed to get the saved inventory data: "));
    // The unreadable text is moved to the same path with .bad added, so it is not lost when the
    // built-in items take over.
    EXPECT_TRUE(std::filesystem::exists(
        FileCRUD::GetPathOfFile(InventoryManager::KEY_Inventory_Data_store).string() + ".bad"));
}

TEST_F(InventoryTest, SelectingAcrossCategoriesChangesNothing) {
    Inventory::SetItemSelection("backcard_1", "frontcard");
    EXPECT_TRUE(LoggedAt(EngineLog::Level::Warning, "backcard_1 is not of frontcard so not updating."));
    EXPECT_EQ(Equipped(), (std::vector<std::string>{"frontcard_0", "backcard_0", "background_0"}));
    // A refused selection does not write the inventory file either.
    EXPECT_FALSE(
        std::filesystem::exists(FileCRUD::GetPathOfFile(InventoryManager::KEY_Inventory_Data_store)));
}

TEST_F(InventoryTest, UnlockingByACountedCondition) {
    InventoryData locked;
    locked.identifier = "backcard_vip";
    locked.category.identifier = "backcard";
    locked.unlockCondition.identifier = "games_won";
    // The target is held as text, and two counted steps are needed to reach it.
    locked.unlockCondition.valueToUnlock = "2";
    Inventory::AddOrUpdateInventory(Json(std::vector<InventoryData>{locked}).dump());
    InventoryData* item = Inventory::GetData("backcard_vip");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isLock);

    std::vector<std::string> failures;
    int unlocked = 0;
    auto ok = [&](const InventoryData&) { ++unlocked; };
    auto fail = [&](const std::string& t) { failures.push_back(t); };
    // A value of 1 is below the target of 2, so this fails. It also adds nothing to the count:
    // otherwise the first increase below would already open the item.
    Inventory::UnlockTheItem("backcard_vip", "1", ok, fail);
    Inventory::IncreaseUnlockValue("backcard_vip", "games_won");
    EXPECT_TRUE(item->isLock);
    Inventory::IncreaseUnlockValue("backcard_vip", "games_won");
    EXPECT_FALSE(item->isLock);
    Inventory::UnlockTheItem("backcard_vip", "5", ok, fail);
    // The item opened through the second increase, which takes no callback here, so ok never ran.
    // Both direct attempts failed, one for too low a value and one because the item was already
    // open.
    EXPECT_EQ(unlocked, 0);
    EXPECT_EQ(failures, (std::vector<std::string>{"Failed to unlock the item backcard_vip",
                                                  "backcard_vip is already unlocked."}));

    Inventory::AddOrUpdateInventory("not json");
    // Eleven built-in items and backcard_vip make 12; the unreadable text added and removed
    // nothing.
    EXPECT_EQ(Inventory::GetAllInventoryInList().size(), 12u);
}

TEST_F(InventoryTest, CardDesignButtonsStepAndWrap) {
    Prefs().SetInt("CardBackNum", 2);
    CardDesignSelection back(CardDesignSelection::Side::back, 4);
    std::vector<int> visited;
    // With four designs and a start at 2, the steps give 3, then wrap to 0, 1 and 2. The last one
    // visited is also the stored one.
    for (int i = 0; i < 4; ++i) visited.push_back(back.Next());
    EXPECT_EQ(visited, (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(Prefs().GetInt("CardBackNum", -1), 2);
    EXPECT_EQ(back.SamplePicturePath(3), "Images/CardsBack/3");

    CardDesignSelection front(CardDesignSelection::Side::front, 5);
    Prefs().SetInt("CardFrontNum", 9);  // a design that does not exist reads as the first
    EXPECT_EQ(front.Current(), 0);
    // Show both stores the design number and returns the path of its sample picture.
    EXPECT_EQ(front.Show(4), "Images/cards/4/0");
    EXPECT_EQ(Prefs().GetInt("CardFrontNum", -1), 4);
}

}  // namespace
