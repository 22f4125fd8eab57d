/*
 * Checks the storage layer: JSON texts, records kept in preferences, and files in the data folder.
 * JsonHelper turns records into text and back, LocalData keeps such text under preference keys,
 * and FileCRUD keeps it in one file per key. The tests tell three outcomes apart: a value, nothing
 * stored, and text that cannot be read. The last is logged, and for a file it also moves the
 * content aside. The data folder and the current preferences are global, so the fixture sets both
 * before each test.
 */
#include "progression/LocalData.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/storage/DataFolder.h"
#include "progression/FileCRUD.h"
#include "progression/JsonHelper.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempFolder.h"

namespace local_data_test {

struct Item {
    std::string identifier;
    int value = 0;
};
// The names listed here become the JSON keys, in this order, as the exact texts below show.
JSON_RECORD(Item, identifier, value)

struct Accepted {
    bool isAccepted = false;
    std::string version = "0";
};
JSON_RECORD(Accepted, isAccepted, version)

// Each test gets its own data folder and a fresh preferences store.
class LocalDataTest : public ::testing::Test {
protected:
    // An in-memory store keeps preference values from reaching the next test, and the path must
    // point at the temporary folder before any file call.
    void SetUp() override {
        DataFolder::SetPath(_folder.Path());
        Preferences::SetCurrent(Preferences::InMemory());
    }
    // The current store is global, so it is dropped here instead of staying in place after the
    // test.
    void TearDown() override { Preferences::SetCurrent(nullptr); }

    // Counts the direct entries of the data folder, directories included. It shows that reading
    // creates nothing and that a save leaves no extra file behind.
    std::size_t FilesInFolder() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_folder.Path())) ++n;
        return n;
    }

    TempFolder _folder;
};

TEST_F(LocalDataTest, WrapperTextsAreExact) {
    // Two text forms exist: ToJson wraps the list in an object under Items, while
    // ToJsonForNonClassArray writes a bare array.
    EXPECT_EQ(JsonHelper::ToJson<std::string>({"coin", "gem"}), R"({"Items":["coin","gem"]})");
    EXPECT_EQ(JsonHelper::ToJson<Item>({{"a", 1}, {"b", 2}}),
              R"({"Items":[{"identifier":"a","value":1},{"identifier":"b","value":2}]})");
    EXPECT_EQ(JsonHelper::ToJsonForNonClassArray<std::string>({"coin", "gem"}), R"(["coin","gem"])");
    EXPECT_EQ(JsonHelper::ToJsonForNonClassArray<int>({3, -1}), "[3,-1]");
    EXPECT_EQ(JsonHelper::ToJsonForNonClassArray<int>({}), "[]");

    const std::string pretty = JsonHelper::ToJson<Item>({{"a", 1}}, true);
    // The pretty form puts Items on its own line, indented by four spaces, and is still readable
    // by the same reader.
    EXPECT_NE(pretty.find("\n    \"Items\""), std::string::npos);
    EXPECT_EQ(JsonHelper::FromJsonWithObject<Item>(pretty)->at(0).identifier, "a");
}

TEST_F(LocalDataTest, WrapperReadsBackAndTellsMissingItemsFromBadText) {
    EXPECT_EQ(JsonHelper::FromJson<std::string>(R"(["coin","gem"])"),
              (std::vector<std::string>{"coin", "gem"}));
    EXPECT_EQ(JsonHelper::FromJson<int>("[]"), std::vector<int>{});
    // Unknown keys such as extra are skipped and absent ones keep the default of the field, so an
    // empty object still counts as an item.
    auto items = JsonHelper::FromJsonWithObject<Item>(R"({"Items":[{"value":4,"extra":true},{}]})");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].value, 4);
    EXPECT_EQ((*items)[1].identifier, "");

    // Both kinds of case give an empty optional, so the error text is the only thing that
    // separates a parse failure from a document without Items.
    struct Case {
        const char* text;
        bool failed;  // a parse failure, as opposed to a document without Items
    };
    const Case cases[] = {
        {"{}", false},
        {R"({"Other":[1]})", false},
        {R"({"Items":null})", false},
        {"", true},
        {"[1,2]", true},
        {R"({"Items":[{"value":"x"}]})", true},
        {R"({"Items":{"value":1}})", true},
    };
    // The error string is new for each case, so text from an earlier failure cannot leak into the
    // next check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(JsonHelper::FromJsonWithObject<Item>(c.text, &error), std::nullopt);
        EXPECT_EQ(!error.empty(), c.failed);
    }
    std::string error;
    EXPECT_EQ(JsonHelper::FromJson<int>("not json", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST_F(LocalDataTest, PreferenceRecordsAndStrings) {
    const Accepted fallback{false, "fallback"};
    EXPECT_EQ(LocalData::GetObject("PrivacyPolicyAccepted20240118", fallback).version, "fallback");
    // An empty stored string counts as nothing stored and gives the fallback.
    LocalData::SaveString("PrivacyPolicyAccepted20240118", "");
    EXPECT_EQ(LocalData::GetObject("PrivacyPolicyAccepted20240118", fallback).version, "fallback");

    LocalData::SaveObject("PrivacyPolicyAccepted20240118", Accepted{true, "20240118"});
    EXPECT_EQ(LocalData::GetString("PrivacyPolicyAccepted20240118"),
              R"({"isAccepted":true,"version":"20240118"})");
    EXPECT_TRUE(LocalData::GetObject("PrivacyPolicyAccepted20240118", fallback).isAccepted);

    // SaveList writes the form wrapped under Items, not the bare array.
    LocalData::SaveList<std::string>("key_saved_currency_data", {"coin", "gem"});
    EXPECT_EQ(LocalData::GetString("key_saved_currency_data"), R"({"Items":["coin","gem"]})");

    LocalData::DeleteData("key_saved_currency_data");
    // A missing key reads as an empty string, so HasKey is needed to show that the entry is really
    // gone.
    EXPECT_EQ(LocalData::GetString("key_saved_currency_data"), "");
    EXPECT_FALSE(Preferences::Current().HasKey("key_saved_currency_data"));
}

TEST_F(LocalDataTest, UnreadableStoredRecordGivesTheDefaultAndIsLogged) {
    // The record is cut short after its first key. Reading it must give the default and log an
    // error that names the key.
    LocalData::SaveString("k", "{\"isAccepted\":");
    LogCapture log;
    EXPECT_EQ(LocalData::GetObject("k", Accepted{false, "d"}).version, "d");
    EXPECT_TRUE(log.Contains("k", EngineLog::Level::Error));
    EXPECT_EQ(LocalData::GetString("k"), "{\"isAccepted\":");  // not overwritten by reading
}

TEST_F(LocalDataTest, FilesAreNamedAfterTheirKeyInTheDataFolder) {
    EXPECT_EQ(FileCRUD::GetPathOfFile("Key_player_info_save"), _folder / "Key_player_info_save.txt");
    // The folder in force names them, whatever names were asked for before it changed.
    DataFolder::SetPath(_folder / "other");
    EXPECT_EQ(FileCRUD::GetPathOfFile("Key_player_info_save"), _folder / "other" / "Key_player_info_save.txt");
    EXPECT_EQ(FileCRUD::GetPathOfFile("KEY_store_inventory_data"), _folder / "other" / "KEY_store_inventory_data.txt");
    DataFolder::SetPath(_folder.Path());
    EXPECT_EQ(FileCRUD::GetPathOfFile("Key_player_info_save"), _folder / "Key_player_info_save.txt");
    // The file count below includes directories, so this one has to be gone before the folder can
    // be expected to hold 0 entries.
    std::filesystem::remove(_folder / "other");

    EXPECT_EQ(FileCRUD::LoadFromFile("KEY_store_inventory_data"), std::nullopt);
    EXPECT_EQ(FilesInFolder(), 0u);  // reading creates nothing

    std::optional<bool> result;
    // The callback has run by the time SaveToFile returns, since the result is checked on the next
    // line. The optional tells a reported false from no report at all.
    FileCRUD::SaveToFile(R"({"Items":[]})", "KEY_store_inventory_data", [&](bool ok) { result = ok; });
    EXPECT_EQ(result, true);
    FileCRUD::SaveToFile("second", "KEY_store_inventory_data");  // no callback
    EXPECT_EQ(FileCRUD::LoadFromFile("KEY_store_inventory_data"), "second");
    // Two saves under one key leave one file: the second replaced the first, and no temporary file
    // remains.
    EXPECT_EQ(FilesInFolder(), 1u);

    LogCapture log;
    FileCRUD::DeleteFile("KEY_store_inventory_data");
    // Deleting a missing file only logs that it was not found. The exact count of two lines below
    // also shows that loading a missing file logs nothing.
    FileCRUD::DeleteFile("KEY_store_inventory_data");
    EXPECT_EQ(FileCRUD::LoadFromFile("KEY_store_inventory_data"), std::nullopt);
    const std::string path = FileCRUD::GetPathOfFile("KEY_store_inventory_data").string();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "File of name " + path + " deleted");
    EXPECT_EQ(log.Lines()[1].text, "File of name " + path + " not found");
}

TEST_F(LocalDataTest, FailedSaveReportsFalseAndKeepsThePreviousContent) {
    // This content must exist first, so that its survival can be checked after the failed save.
    // The directory made below contains x because a plain remove cannot delete a directory that is
    // not empty.
    FileCRUD::SaveToFile("previous", "Key_player_info_save");
    // The temporary file's place is taken, so the save cannot even start its write.
    std::filesystem::create_directories(_folder / "Key_player_info_save.txt.tmp" / "x");
    LogCapture log;
    std::optional<bool> result;
    FileCRUD::SaveToFile("next", "Key_player_info_save", [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
    EXPECT_TRUE(
        log.Contains("Error saving to file with name :Key_player_info_save ::: ", EngineLog::Level::Error));
    // The new text goes to a temporary file first, so a write that fails there never touches the
    // real one.
    EXPECT_EQ(FileCRUD::LoadFromFile("Key_player_info_save"), "previous");
}

TEST_F(LocalDataTest, UnreadableFileIsMovedAsideAndGivesDefaults) {
    // Only text that cannot be read as the wanted records is moved aside. Empty text and a
    // document without Items give no value either, but their file stays where it is.
    struct Case {
        const char* stored;
        bool movedAside;
    };
    const Case cases[] = {
        {R"({"Items":[{"identifier":"a","value":1}]})", false},
        {"", false},                                // empty: nothing stored yet
        {R"({"Other":1})", false},                  // no Items: nothing to read, nothing wrong
        {R"({"Items":[{"identifier":"a",)", true},  // cut short
        {R"({"Items":[{"value":"one"}]})", true},   // wrong type
        {"\xff\xfe garbage", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto bad = _folder / "KEY_store_achievement_data.txt.bad";
        // The cases share one key, so a .bad file left by an earlier case would make the existence
        // check below pass or fail wrongly.
        std::filesystem::remove(bad);
        FileCRUD::SaveToFile(c.stored, "KEY_store_achievement_data");
        LogCapture log;
        auto items = FileCRUD::LoadItems<Item>("KEY_store_achievement_data",
                                               "Failed to load the achievement data from file ",
                                               EngineLog::Level::Warning);
        // A value is expected only for text that has Items and can be read, which here is the
        // first case alone.
        EXPECT_EQ(items.has_value(),
                  !c.movedAside && std::string(c.stored).find("Items") != std::string::npos);
        EXPECT_EQ(std::filesystem::exists(bad), c.movedAside);
        EXPECT_EQ(log.Contains("Failed to load the achievement data from file ", EngineLog::Level::Warning),
                  c.movedAside);
        if (c.movedAside) {
            // The moved file keeps the stored bytes unchanged, and the original name is free
            // again, so the next load finds nothing instead of failing a second time.
            EXPECT_EQ(DataFolder::ReadFile(bad), c.stored);
            EXPECT_EQ(FileCRUD::LoadFromFile("KEY_store_achievement_data"), std::nullopt);
        }
    }

    // LoadObject reads a single record without the Items wrapper. An array is valid JSON but the
    // wrong shape, so it is moved aside just like broken text.
    FileCRUD::SaveToFile(R"({"identifier":"x","value":2})", "one");
    EXPECT_EQ(FileCRUD::LoadObject<Item>("one", "failed: ")->value, 2);
    FileCRUD::SaveToFile("[1]", "one");
    EXPECT_EQ(FileCRUD::LoadObject<Item>("one", "failed: "), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(_folder / "one.txt.bad"));
}

}  // namespace local_data_test
