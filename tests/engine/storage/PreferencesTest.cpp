#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <map>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/AskFile.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Keys and values a player or a stored document could bring: quotes, SQL, NUL, non-ASCII.
const std::string kAwkwardKeys[] = {
    "coin",
    "Key_timer_'; DROP TABLE preferences; --",
    "PrivacyPolicyAccepted20240118",
    std::string("nul\0inside", 10),
    "नमस्ते ♠♥",
    "",
};

TEST(PreferencesTest, ValuesKeepTheirTypeAndAwkwardKeysStayApart) {
    auto store = Preferences::InMemory();
    int n = 0;
    for (const auto& key : kAwkwardKeys) store->SetString(key, "value of " + key + std::to_string(n++));
    n = 0;
    for (const auto& key : kAwkwardKeys) {
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(store->GetString(key), "value of " + key + std::to_string(n++));
    }

    store->SetInt("i", -2147483647 - 1);
    store->SetFloat("f", 0.1f);
    store->SetString("s", std::string("a\0b", 3));
    EXPECT_EQ(store->GetInt("i"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("f"), 0.1f);
    EXPECT_EQ(store->GetString("s"), std::string("a\0b", 3));

    // Asking for another type than the one stored gives the default, as for an absent key.
    EXPECT_EQ(store->GetInt("s", 7), 7);
    EXPECT_EQ(store->GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("absent", 9), 9);
    EXPECT_FALSE(store->HasKey("absent"));
    // A text is seen in place; anything else reads as no text.
    EXPECT_EQ(store->ViewString("s"), std::string_view("a\0b", 3));
    EXPECT_EQ(store->ViewString("i"), "");
    EXPECT_EQ(store->ViewString("absent"), "");

    // A set replaces whatever was there, of any type.
    store->SetInt("s", 5);
    EXPECT_EQ(store->GetInt("s"), 5);
    EXPECT_EQ(store->GetString("s", "gone"), "gone");
    EXPECT_EQ(store->ViewString("s"), "");
}

TEST(PreferencesTest, DeleteKeyAndDeleteAll) {
    auto store = Preferences::InMemory();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("a", 3);  // still usable afterwards
    EXPECT_EQ(store->GetInt("a"), 3);
}

// The file belongs to the store that opened it until it closes: a second opener (another game
// started on the same data folder) runs on memory and cannot overwrite what the first keeps.
TEST(PreferencesTest, ASecondOpenerOfAHeldFileKeepsItsChangesInMemory) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    auto first = Preferences::Open(file);
    first->SetInt("coin", 10);
    {
        LogCapture log;
        auto second = Preferences::Open(file);
        EXPECT_TRUE(log.HasErrors());
        EXPECT_EQ(second->GetInt("coin", -1), -1);
        second->SetInt("coin", 99);
        EXPECT_EQ(second->GetInt("coin"), 99);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.bad"));
    first->SetInt("gem", 5);
    first.reset();
    auto reopened = Preferences::Open(file);
    EXPECT_EQ(reopened->GetInt("coin"), 10);
    EXPECT_EQ(reopened->GetInt("gem"), 5);
}

// Setting what the file already holds commits nothing: the log beside it does not grow.
TEST(PreferencesTest, SettingTheStoredValueAgainWritesNothing) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    const auto log = folder / "prefs.db-wal";
    auto store = Preferences::Open(file);
    store->SetInt("coin", 10);
    store->SetFloat("speed", 1.5f);
    store->SetString("saved", "{}");
    const auto size = std::filesystem::file_size(log);
    store->SetInt("coin", 10);
    store->SetFloat("speed", 1.5f);
    store->SetString("saved", "{}");
    EXPECT_EQ(std::filesystem::file_size(log), size);
    store->SetString("coin", "10");  // another type is another value
    EXPECT_GT(std::filesystem::file_size(log), size);
    store.reset();
    EXPECT_EQ(Preferences::Open(file)->GetString("coin"), "10");
}

TEST(PreferencesTest, FileKeepsEverySetAcrossReopenAndUsesWal) {
    TempFolder folder;
    const auto file = folder / "sub" / "prefs.db";
    {
        auto store = Preferences::Open(file);
        store->SetInt("coin", 10000);
        store->SetFloat("gamespeedval", 1.5f);
        store->SetString("key_game_saved_data", R"({"a":1})");
        store->SetInt("gem", 200);
        store->DeleteKey("gem");
        // Written ahead: the journal beside the database holds the commits.
        EXPECT_TRUE(std::filesystem::exists(folder / "sub" / "prefs.db-wal"));
    }
    LogCapture log;
    auto reopened = Preferences::Open(file);
    EXPECT_EQ(reopened->GetInt("coin"), 10000);
    EXPECT_EQ(reopened->GetFloat("gamespeedval"), 1.5f);
    EXPECT_EQ(reopened->GetString("key_game_saved_data"), R"({"a":1})");
    EXPECT_FALSE(reopened->HasKey("gem"));
    EXPECT_FALSE(log.HasErrors());
}

// Files made by earlier builds (a key-ordered table on 4, 8 or 16 KB pages, a plain one on 4 KB
// pages) keep every value and are rebuilt once in the layout of new files; the rebuilt file still
// opens as a plain SQLite file with the same table, as older builds read it.
TEST(PreferencesTest, AFileInAnEarlierLayoutKeepsItsValuesAndIsRebuilt) {
    const std::string saved(2500, 's');  // spills past a quarter of a 4 or 8 KB page
    struct Layout {
        int pageSize;
        bool keyOrdered;
    };
    for (const Layout layout : {Layout{4096, true}, Layout{8192, true}, Layout{16384, true}, Layout{4096, false}}) {
        const int pageSize = layout.pageSize;
        SCOPED_TRACE(std::to_string(pageSize) + (layout.keyOrdered ? " key-ordered" : " plain"));
        TempFolder folder;
        const auto file = folder / "prefs.db";
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            const std::string make =
                "PRAGMA page_size=" + std::to_string(pageSize) +
                ";PRAGMA journal_mode=WAL;"
                "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value)" +
                std::string(layout.keyOrdered ? " WITHOUT ROWID;" : ";") +
                "INSERT INTO preferences VALUES ('coin', 10000), ('gamespeedval', 1.5),"
                "('key_game_saved_data', '" + saved + "');";
            ASSERT_EQ(sqlite3_exec(db, make.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        LogCapture log;
        {
            auto store = Preferences::Open(file);
            EXPECT_EQ(store->GetInt("coin"), 10000);
            EXPECT_EQ(store->GetFloat("gamespeedval"), 1.5f);
            EXPECT_EQ(store->GetString("key_game_saved_data"), saved);
            store->SetInt("gem", 200);
            store->SetInt("coin", 9000);
        }
        EXPECT_FALSE(log.HasErrors());
        EXPECT_EQ(AskFile(file, "PRAGMA page_size"), "2048");
        EXPECT_EQ(AskFile(file, "PRAGMA journal_mode"), "wal");
        EXPECT_EQ(AskFile(file, "SELECT sql FROM sqlite_schema WHERE name = 'preferences'").find("WITHOUT"),
                  std::string::npos);
        EXPECT_EQ(AskFile(file, "SELECT group_concat(pair) FROM (SELECT key || '=' || value AS pair FROM preferences "
                                "WHERE key <> 'key_game_saved_data' ORDER BY key)"),
                  "coin=9000,gamespeedval=1.5,gem=200");
        EXPECT_EQ(AskFile(file, "SELECT value FROM preferences WHERE key = 'key_game_saved_data'"), saved);
        EXPECT_EQ(AskFile(file, "PRAGMA quick_check"), "ok");
        // Written as older builds write, the rebuilt file gives the new value back.
        AskFile(file, "INSERT OR REPLACE INTO preferences (key, value) VALUES ('coin', 8000)");
        EXPECT_EQ(Preferences::Open(file)->GetInt("coin"), 8000);
    }
}

// A save of the game in progress over the one before, at the size it is stored at, commits only
// the pages whose bytes changed: its second half (the piles, a bot's hand) one 2 KB page, a change
// at its start too the row's page. A save of another size is written whole and reads back.
TEST(PreferencesTest, ASavedGameWrittenOverTheLastCommitsOnlyItsChangedPages) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    const auto log = folder / "prefs.db-wal";
    auto store = Preferences::Open(file);
    for (const char* key : {"coin", "gem", "playerNUmber", "Use_joker_card", "VeryFirstGame"}) store->SetInt(key, 7);
    constexpr std::size_t kFrame = 24 + 2048;  // a frame of the log: its header and page
    for (const std::size_t size : {2304u, 4096u}) {  // one page of its own, or two
        SCOPED_TRACE(size);
        std::string record(size, 'a');
        store->SetString("key_game_saved_data", record);
        struct Change {
            std::size_t at;
            std::size_t frames;
        };
        for (const Change change : {Change{size - 10, 1}, Change{size / 2 + 500, 1}, Change{20, 1}, Change{size - 1, 1}}) {
            const auto before = std::filesystem::file_size(log);
            record[change.at] = static_cast<char>(record[change.at] + 1);
            store->SetString("key_game_saved_data", record);
            EXPECT_EQ(std::filesystem::file_size(log) - before, change.frames * kFrame) << "a byte at " << change.at;
        }
        const auto before = std::filesystem::file_size(log);
        record[20] = record[size - 10] = 'z';  // the start and the end together
        store->SetString("key_game_saved_data", record);
        EXPECT_EQ(std::filesystem::file_size(log) - before, 2 * kFrame);
    }
    store->SetString("key_game_saved_data", std::string(2301, 'b'));
    store.reset();
    EXPECT_EQ(Preferences::Open(file)->GetString("key_game_saved_data"), std::string(2301, 'b'));
}

// A key set again is written in its own row, whatever came and went meanwhile: a deleted key's
// row number taken by another key, a key deleted and set again, everything deleted, a value of
// another type. A reopen reads every key as last set.
TEST(PreferencesTest, WritesOverKnownRowsKeepEveryKeyApart) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    auto store = Preferences::Open(file);
    std::map<std::string, std::string> expected;
    auto set = [&](const std::string& key, const std::string& value) {
        store->SetString(key, value);
        expected[key] = value;
    };
    auto drop = [&](const std::string& key) {
        store->DeleteKey(key);
        expected.erase(key);
    };
    set("a", "1");
    set("b", "2");
    set("c", "3");
    set("c", "3'");       // the last row, written over
    drop("c");            // its row number is free again...
    set("d", "4");        // ...and taken by another key
    set("c", "5");        // the deleted key in a new row
    set("d", "6");
    set("c", "7");
    set("a", std::string(3000, 'x'));
    store->SetInt("b", 8);  // another type in the same row
    expected.erase("b");
    store->DeleteAll();
    expected.clear();
    set("d", "9");
    set("e", "10");
    set("d", "11");
    for (const auto& [key, value] : expected) EXPECT_EQ(store->GetString(key), value) << key;
    store.reset();
    auto reopened = Preferences::Open(file);
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(reopened->HasKey(key)) << key;
    for (const auto& [key, value] : expected) EXPECT_EQ(reopened->GetString(key), value) << key;
    reopened.reset();  // it holds the file
    EXPECT_EQ(AskFile(file, "SELECT count(*) FROM preferences"), std::to_string(expected.size()));
}

// A game saves again and again: the log is copied back into the file now and then and starts
// over, so it stays a small part of a thousand saves, and the last one is what a reopen reads.
TEST(PreferencesTest, ManySavesKeepTheLogSmallAndTheLastOneStays) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    auto store = Preferences::Open(file);
    store->SetInt("coin", 7);
    for (int i = 0; i < 1000; ++i) store->SetString("key_game_saved_data", std::string(2000 + i % 300, 'a' + i % 26));
    EXPECT_LT(std::filesystem::file_size(folder / "prefs.db-wal"), 200u * (24 + 4096));
    store.reset();
    auto reopened = Preferences::Open(file);
    EXPECT_EQ(reopened->GetString("key_game_saved_data"), std::string(2000 + 999 % 300, 'a' + 999 % 26));
    EXPECT_EQ(reopened->GetInt("coin"), 7);
}

TEST(PreferencesTest, DamagedFileIsMovedAsideAndReplacedByAnEmptyStore) {
    TempFolder folder;
    // A real database whose pages were overwritten, so it opens but fails its check.
    const auto damagedDb = folder / "damaged.db";
    {
        auto store = Preferences::Open(damagedDb);
        for (int i = 0; i < 400; ++i) store->SetString("k" + std::to_string(i), std::string(200, 'x'));
    }
    std::string bytes = ReadBytes(damagedDb);
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(damagedDb, bytes);

    struct Case {
        std::string name;
        std::string bytes;
    };
    const Case cases[] = {
        {"text.db", "this is not a database at all, just some text that happens to be long enough"},
        {"damaged.db", bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder / c.name;
        WriteBytes(file, c.bytes);
        LogCapture log;
        auto store = Preferences::Open(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(log.HasErrors());
        EXPECT_EQ(ReadBytes(folder / (c.name + ".bad")), c.bytes);  // kept, byte for byte
        EXPECT_FALSE(store->HasKey("k1"));
        store->SetInt("fresh", 1);
        store.reset();
        EXPECT_EQ(Preferences::Open(file)->GetInt("fresh"), 1);  // the replacement is a real file
    }
}

TEST(PreferencesTest, FileThatCannotBeOpenedIsLeftAloneAndStoreLivesInMemory) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    std::filesystem::create_directories(file / "inside");  // a folder where the file should be
    LogCapture log;
    auto store = Preferences::Open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.HasErrors());
    EXPECT_TRUE(std::filesystem::exists(file / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.bad"));
    store->SetInt("a", 4);
    EXPECT_EQ(store->GetInt("a"), 4);
}

TEST(PreferencesTest, CurrentIsAFreshMemoryStoreUntilOneIsSet) {
    Preferences::SetCurrent(nullptr);
    Preferences::Current().SetInt("x", 1);
    EXPECT_EQ(Preferences::Current().GetInt("x"), 1);

    TempFolder folder;
    DataFolder::SetPath(folder.Path());
    Preferences::SetCurrent(Preferences::OpenInDataFolder());
    EXPECT_FALSE(Preferences::Current().HasKey("x"));
    Preferences::Current().SetInt("y", 2);
    Preferences::SetCurrent(nullptr);
    EXPECT_FALSE(Preferences::Current().HasKey("y"));
    EXPECT_EQ(Preferences::Open(folder / "preferences.db")->GetInt("y"), 2);
    Preferences::SetCurrent(nullptr);
}

}  // namespace
