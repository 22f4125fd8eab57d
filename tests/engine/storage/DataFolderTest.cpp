/*
 * Checks DataFolder against the real environment and file system. One test swaps XDG_DATA_HOME and
 * HOME through EnvVar, which puts the old values back when its scope ends. The others work inside
 * a TempFolder, writing through WriteFileAtomic and reading back through ReadFile, then looking at
 * the folder itself for what was left behind. Where a failure or a warning is expected, a
 * LogCapture made just before the call shows whether it was logged.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        // Copied into a string before the variable changes, because setenv and unsetenv may
        // invalidate the pointer getenv returned. If the variable was not set, _old stays empty
        // and the destructor unsets it again.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderTest, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/rummy"},
        {nullptr, "/home/p", "/home/p/.local/share/rummy"},
        {"", "/home/p", "/home/p/.local/share/rummy"},
        {"relative/data", "/home/p", "/home/p/.local/share/rummy"},  // relative values are ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path(c.expected));
    }
}

TEST(DataFolderTest, SetPathCreatesTheFolderAndPathFollowsIt) {
    TempFolder folder;
    const auto chosen = folder / "a" / "b";
    DataFolder::SetPath(chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_EQ(DataFolder::Path(), chosen);
}

TEST(DataFolderTest, WriteFileAtomicReplacesWholeAndLeavesNoTemporary) {
    TempFolder folder;
    const auto file = folder / "new" / "Key_player_info_save.txt";  // folder made on demand
    // The long write comes first, so a rewrite that failed to cut the old content would leave
    // 99,995 stray bytes behind "short".
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, std::string(100000, 'a')));
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, "short"));
    EXPECT_EQ(DataFolder::ReadFile(file), "short");
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, ""));
    EXPECT_EQ(DataFolder::ReadFile(file), "");
    // The length is given because the text starts with a zero byte; without it the string would
    // end there and be empty.
    const std::string binary("\0\xff\n\r", 4);
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, binary));
    EXPECT_EQ(DataFolder::ReadFile(file), binary);
    for (const auto& entry : std::filesystem::directory_iterator(folder / "new"))
        EXPECT_EQ(entry.path().filename(), "Key_player_info_save.txt");
}

TEST(DataFolderTest, FailedWriteReportsAndCleansUp) {
    TempFolder folder;
    const auto target = folder / "taken";
    std::filesystem::create_directories(target / "child");  // a folder cannot be replaced by a file
    LogCapture log;
    EXPECT_FALSE(DataFolder::WriteFileAtomic(target, "data"));
    EXPECT_TRUE(log.HasErrors());
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(target / "child"));

    std::string error;
    ASSERT_TRUE(DataFolder::WriteFileAtomic(folder / "plain", "x"));
    EXPECT_FALSE(DataFolder::WriteFileAtomic(folder / "plain" / "below", "x", &error));  // parent is a file
    EXPECT_FALSE(error.empty());
}

TEST(DataFolderTest, ReadFileTellsMissingFromUnreadable) {
    TempFolder folder;
    // Starts non-empty to prove that a missing file clears the error: the caller gets nullopt with
    // no message, while the folder below gives nullopt with one.
    std::string error = "stale";
    EXPECT_EQ(DataFolder::ReadFile(folder / "missing", &error), std::nullopt);
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

    std::filesystem::create_directories(folder / "dir");
    EXPECT_EQ(DataFolder::ReadFile(folder / "dir", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST(DataFolderTest, MoveAsideReplacesAnOlderBadCopy) {
    TempFolder folder;
    const auto file = folder / "store.txt";
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, "first bad"));
    DataFolder::MoveAside(file);
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, "second bad"));
    // Created after the first move, so the warning checked below belongs to the second one, which
    // finds store.txt.bad already there.
    LogCapture log;
    DataFolder::MoveAside(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(DataFolder::ReadFile(folder / "store.txt.bad"), "second bad");
    EXPECT_TRUE(log.Contains("store.txt", EngineLog::Level::Warning));
}

}  // namespace
