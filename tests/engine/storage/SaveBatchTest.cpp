#include "engine/storage/SaveBatch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// Each case works on its own data folder with the game's store opened in it, as at start-up.
class SaveBatchTest : public ::testing::Test {
protected:
    void SetUp() override { Reopen(); }
    void TearDown() override { Preferences::SetCurrent(nullptr); }
    void Reopen() {
        Preferences::SetCurrent(nullptr);
        DataFolder::SetPath(_folder.Path());
        Preferences::SetCurrent(Preferences::OpenInDataFolder());
    }
    std::filesystem::path File(const std::string& name) const { return _folder / name; }

    TempFolder _folder;
    TempFolder _elsewhere;
};

TEST_F(SaveBatchTest, ChangesAreHeldUntilTheBatchClosesThenAllLand) {
    DataFolder::WriteFileAtomic(File("profile.txt"), "old");
    Preferences::Current().SetInt("coin", 10);
    Preferences::Current().SetString("saved game", "{...}");
    {
        SaveBatch batch;
        {
            SaveBatch inner;  // nested: only the outer one commits
            Preferences::Current().SetInt("coin", 20);
        }
        EXPECT_TRUE(SaveBatch::Open());
        EXPECT_TRUE(DataFolder::WriteFileAtomic(File("profile.txt"), "first"));
        EXPECT_TRUE(DataFolder::WriteFileAtomic(File("profile.txt"), "new"));
        EXPECT_TRUE(DataFolder::WriteFileAtomic(_elsewhere / "outside.txt", "at once"));
        Preferences::Current().DeleteKey("saved game");
        // This process sees the batch; the disk does not yet.
        EXPECT_EQ(DataFolder::ReadFile(File("profile.txt")), "new");
        EXPECT_EQ((std::stringstream() << std::ifstream(File("profile.txt")).rdbuf()).str(), "old");
        EXPECT_EQ(Preferences::Current().GetInt("coin"), 20);
        // The store's file is this process's alone; a copy of it and its log shows what a kill
        // now would leave.
        for (const char* part : {"preferences.db", "preferences.db-wal"})
            if (std::filesystem::exists(File(part))) std::filesystem::copy_file(File(part), _elsewhere / part);
        auto onDisk = Preferences::Open(_elsewhere / "preferences.db");
        EXPECT_EQ(onDisk->GetInt("coin"), 10);
        EXPECT_TRUE(onDisk->HasKey("saved game"));
        onDisk.reset();
        EXPECT_EQ(DataFolder::ReadFile(_elsewhere / "outside.txt"), "at once");
    }
    EXPECT_FALSE(SaveBatch::Open());
    Reopen();
    EXPECT_EQ(DataFolder::ReadFile(File("profile.txt")), "new");
    EXPECT_EQ(Preferences::Current().GetInt("coin"), 20);
    EXPECT_FALSE(Preferences::Current().HasKey("saved game"));
    EXPECT_FALSE(Preferences::Current().HasKey(SaveBatch::kJournalKey));
}

// A writer queued again and again in a batch runs once, as the batch closes, and its file lands
// with the rest; outside a batch, or when its owner asks for it early, it runs at once.
TEST_F(SaveBatchTest, AWaitingWriterRunsOnceAtTheCloseWithTheBatch) {
    int runs = 0;
    int figure = 0;
    const auto write = [&] {
        ++runs;
        DataFolder::WriteFileAtomic(File("stats.txt"), std::to_string(figure));
    };
    const int owner = 0, other = 0;
    {
        SaveBatch batch;
        for (figure = 1; figure <= 3; ++figure) SaveBatch::WriteAtClose(&owner, write);
        figure = 4;
        {
            SaveBatch inner;
            SaveBatch::WriteAtClose(&owner, write);
        }
        EXPECT_EQ(runs, 0);  // still waiting: the inner batch did not close the outer one
        SaveBatch::WriteAtClose(&other, [&] { Preferences::Current().SetInt("coin", figure); });
        SaveBatch::WriteNow(&other);
        EXPECT_EQ(Preferences::Current().GetInt("coin"), 4);
        figure = 5;
    }
    EXPECT_EQ(runs, 1);
    Reopen();
    EXPECT_EQ(DataFolder::ReadFile(File("stats.txt")), "5");
    EXPECT_EQ(Preferences::Current().GetInt("coin"), 4);
    EXPECT_FALSE(Preferences::Current().HasKey(SaveBatch::kJournalKey));

    figure = 6;
    SaveBatch::WriteAtClose(&owner, write);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(DataFolder::ReadFile(File("stats.txt")), "6");
    SaveBatch::WriteNow(&owner);  // nothing waits: nothing runs
    EXPECT_EQ(runs, 2);
}

// Once a batch's files are written its journal goes from the file with the store's next change,
// in that change's commit; a file written at once before any change drops it first, so a kill can
// never replay a batch's file over a later one.
TEST_F(SaveBatchTest, AFinishedJournalGoesWithTheNextChangeOrBeforeAFileWrittenAtOnce) {
    // What a kill now would leave: the store's file and its log as they are on disk.
    const auto journalOnDisk = [&] {
        for (const char* part : {"preferences.db", "preferences.db-wal"}) {
            std::filesystem::remove(_elsewhere / part);
            if (std::filesystem::exists(File(part))) std::filesystem::copy_file(File(part), _elsewhere / part);
        }
        return Preferences::Open(_elsewhere / "preferences.db")->HasKey(SaveBatch::kJournalKey);
    };
    const auto settle = [&](int coins, const char* stats) {
        SaveBatch batch;
        Preferences::Current().SetInt("coin", coins);
        DataFolder::WriteFileAtomic(File("stats.txt"), stats);
    };
    settle(1, "first");
    EXPECT_FALSE(Preferences::Current().HasKey(SaveBatch::kJournalKey));
    EXPECT_TRUE(journalOnDisk());
    Preferences::Current().SetInt("coin", 1);  // no change, no commit: the journal stays
    EXPECT_TRUE(journalOnDisk());
    Preferences::Current().SetInt("played", 1);
    EXPECT_FALSE(journalOnDisk());

    settle(2, "second");
    EXPECT_TRUE(journalOnDisk());
    DataFolder::WriteFileAtomic(File("stats.txt"), "later");
    EXPECT_FALSE(journalOnDisk());

    settle(3, "third");
    {
        SaveBatch next;  // the next batch's commit takes the last one's journal away
        Preferences::Current().SetInt("coin", 4);
    }
    EXPECT_FALSE(journalOnDisk());
    settle(5, "fifth");
    Preferences::SetCurrent(nullptr);  // a store that closes commits its waiting deletions
    EXPECT_FALSE(journalOnDisk());
    Reopen();
    EXPECT_EQ(DataFolder::ReadFile(File("stats.txt")), "fifth");
    EXPECT_EQ(Preferences::Current().GetInt("coin"), 5);
    EXPECT_EQ(Preferences::Current().GetInt("played"), 1);
}

TEST_F(SaveBatchTest, AKillInsideTheBatchLeavesNothingOfIt) {
    Preferences::Current().SetInt("coin", 10);
    Preferences::SetCurrent(nullptr);  // the child opens its own connection
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Preferences::SetCurrent(Preferences::OpenInDataFolder());
        SaveBatch batch;
        Preferences::Current().SetInt("coin", 99);
        DataFolder::WriteFileAtomic(File("profile.txt"), "half");
        _exit(0);  // as a kill: nothing closes
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    Reopen();
    EXPECT_EQ(Preferences::Current().GetInt("coin"), 10);
    EXPECT_FALSE(std::filesystem::exists(File("profile.txt")));
    EXPECT_FALSE(Preferences::Current().HasKey(SaveBatch::kJournalKey));
}

TEST_F(SaveBatchTest, FilesNotWrittenAfterTheCommitAreFinishedAtTheNextOpen) {
    // A folder in the file's place makes its write fail, as a kill right after the commit would.
    std::filesystem::create_directories(File("stats/profile.txt"));
    {
        SaveBatch batch;
        Preferences::Current().SetInt("coin", 20);
        DataFolder::WriteFileAtomic(File("stats/profile.txt"), "counted");
        DataFolder::WriteFileAtomic(File("other.txt"), "also");
    }
    EXPECT_EQ(Preferences::Current().GetInt("coin"), 20);
    EXPECT_TRUE(Preferences::Current().HasKey(SaveBatch::kJournalKey));
    Reopen();  // the folder is still in the way: the journal is kept
    EXPECT_TRUE(Preferences::Current().HasKey(SaveBatch::kJournalKey));
    std::filesystem::remove(File("stats/profile.txt"));
    Reopen();
    EXPECT_EQ(DataFolder::ReadFile(File("stats/profile.txt")), "counted");
    EXPECT_EQ(DataFolder::ReadFile(File("other.txt")), "also");
    EXPECT_FALSE(Preferences::Current().HasKey(SaveBatch::kJournalKey));
}

// The journal is the JSON library's text of its entries whatever the files hold (quotes and
// backslashes, a line break, accents, bytes that are not UTF-8, several files), and replays as such.
TEST_F(SaveBatchTest, TheJournalIsTheLibrarysTextOfItsFiles) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    const std::vector<Files> cases = {
        {{"a.txt", R"({"name":"Mee\"na","path":"C:\\x"})"}},
        {{"b.txt", "two\nlines"}},
        {{"c.txt", "caf\xc3\xa9"}},
        {{"d.txt", "\xff\xfe"}},
        {{"e.txt", ""}, {"f 1.txt", "{}"}, {"g.txt", "plain"}},
    };
    for (const Files& files : cases) {
        SCOPED_TRACE(files.front().first);
        nlohmann::json expected = nlohmann::json::array();
        {
            SaveBatch batch;
            for (const auto& [name, contents] : files) {
                // A folder in the way makes the write fail: the journal stays for the next open.
                std::filesystem::create_directories(File("blocked/" + name));
                DataFolder::WriteFileAtomic(File("blocked/" + name), contents);
                expected.push_back({{"file", "blocked/" + name}, {"data", contents}});
            }
        }
        EXPECT_EQ(Preferences::Current().GetString(SaveBatch::kJournalKey),
                  expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        for (const auto& [name, contents] : files) std::filesystem::remove(File("blocked/" + name));
        Reopen();
        EXPECT_FALSE(Preferences::Current().HasKey(SaveBatch::kJournalKey));
        for (const auto& [name, contents] : files) {
            if (name == "d.txt") continue;  // the library wrote its bytes as U+FFFD
            EXPECT_EQ(DataFolder::ReadFile(File("blocked/" + name)), contents);
        }
    }
}

// A batch holds the files below its data folder whatever way their path is written, under the
// name they have in it, and nothing at or outside the folder.
TEST_F(SaveBatchTest, ABatchHoldsFilesBelowItsFolderByTheirNameInIt) {
    const std::string folder = _folder.Path().string();
    const std::vector<std::pair<std::string, std::string>> held = {
        {folder + "/a.txt", "a.txt"},
        {folder + "/sub/b.txt", "sub/b.txt"},
        {folder + "/./c.txt", "c.txt"},
        {folder + "/sub/../d.txt", "d.txt"},
        {folder + "//e.txt", "e.txt"},
        {folder + "/sub/./f.txt", "sub/f.txt"},
        {folder + "/..x.txt", "..x.txt"},
    };
    const std::vector<std::string> notHeld = {
        folder, folder + "/", folder + "/.", folder + "/sub/..", folder + "/../x.txt",
        folder + "/sub/../../x.txt", (_elsewhere / "y.txt").string(), folder + "x/z.txt",
    };
    {
        SaveBatch batch;
        for (const auto& [path, name] : held) {
            EXPECT_TRUE(SaveBatch::Hold(path, name)) << path;
            ASSERT_NE(SaveBatch::Held(_folder / name), nullptr) << path;
            EXPECT_EQ(*SaveBatch::Held(_folder / name), name) << path;
        }
        for (const std::string& path : notHeld) {
            EXPECT_FALSE(SaveBatch::Hold(path, "outside")) << path;
            EXPECT_EQ(SaveBatch::Held(path), nullptr) << path;
        }
    }
    for (const auto& [path, name] : held) EXPECT_EQ(DataFolder::ReadFile(File(name)), name) << path;
}

TEST_F(SaveBatchTest, AJournalWritesNothingOutsideTheDataFolder) {
    LogCapture log;
    const std::filesystem::path outside = _elsewhere / "escaped.txt";
    const std::filesystem::path relativeEscape =
        std::filesystem::path("..") / _elsewhere.Path().filename() / "escaped-too.txt";
    nlohmann::json journal = nlohmann::json::array();
    journal.push_back({{"file", outside.string()}, {"data", "x"}});
    journal.push_back({{"file", relativeEscape.string()}, {"data", "x"}});
    journal.push_back({{"file", "in/place.txt"}, {"data", "kept"}});
    journal.push_back({{"data", "no file"}});
    Preferences::Current().SetString(SaveBatch::kJournalKey, journal.dump());
    Reopen();
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(_elsewhere / "escaped-too.txt"));
    EXPECT_EQ(DataFolder::ReadFile(File("in/place.txt")), "kept");
    EXPECT_FALSE(Preferences::Current().HasKey(SaveBatch::kJournalKey));
    EXPECT_TRUE(log.Contains("outside the data folder", EngineLog::Level::Error));

    // A journal that is no list is dropped rather than blocking every start.
    Preferences::Current().SetString(SaveBatch::kJournalKey, "{not json");
    Reopen();
    EXPECT_FALSE(Preferences::Current().HasKey(SaveBatch::kJournalKey));
}


}  // namespace
