#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/AskFile.h"
#include "tests/engine/storage/KillWriterContent.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// Starts the writer with its stdout on a pipe and waits for its "ready" byte.
pid_t StartWriter(const std::filesystem::path& folder) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        execl(RUMMY_KILL_WRITER, RUMMY_KILL_WRITER, folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char byte = 0;
    const bool started = pid > 0 && poll(&ready, 1, 10000) == 1 && read(fds[0], &byte, 1) == 1;
    close(fds[0]);
    if (!started && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// The writer is killed at random moments, over and over; after every kill the file holds one
// whole generation and the preferences open with the values last committed.
TEST(KillDuringWriteTest, EveryKillLeavesOneWholeCommittedState) {
    TempFolder folder;
    const auto file = folder / "store.txt";
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, KillWriterContent::File(0)));
    {
        auto prefs = Preferences::Open(folder / "prefs.db");
        prefs->SetInt("generation", 0);
        prefs->SetString("blob", KillWriterContent::Blob(0));
    }

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayUs(0, 50000);
    const auto deadline = std::chrono::steady_clock::now() + 8s;
    int kills = 0;
    int killedMidWrite = 0;
    std::int64_t lastGeneration = 0;
    while (kills < 150 && std::chrono::steady_clock::now() < deadline) {
        const pid_t pid = StartWriter(folder.Path());
        ASSERT_GT(pid, 0) << "writer did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        ++kills;
        if (std::filesystem::exists(folder / "store.txt.tmp")) ++killedMidWrite;

        LogCapture log;
        auto prefs = Preferences::Open(folder / "prefs.db");
        const std::int64_t committed = prefs->GetInt("generation", -1);
        const std::string blob = prefs->GetString("blob");
        prefs.reset();
        ASSERT_FALSE(log.HasErrors()) << "after kill " << kills;
        ASSERT_FALSE(std::filesystem::exists(folder / "prefs.db.bad"));
        ASSERT_GE(committed, lastGeneration) << "a committed value was lost";
        lastGeneration = committed;

        // Each generation writes the file, then the blob, then the generation number, and a
        // new run starts one past the committed number: both may be one ahead of it, never behind.
        const auto blobGeneration = KillWriterContent::GenerationOf(blob, "blob");
        ASSERT_TRUE(blobGeneration) << "after kill " << kills;
        ASSERT_TRUE(*blobGeneration == committed || *blobGeneration == committed + 1)
            << "blob " << *blobGeneration << " generation " << committed;
        ASSERT_EQ(blob, KillWriterContent::Blob(*blobGeneration));

        const auto text = DataFolder::ReadFile(file);
        ASSERT_TRUE(text) << "after kill " << kills;
        const auto fileGeneration = KillWriterContent::GenerationOf(*text, "generation");
        ASSERT_TRUE(fileGeneration) << "file starts with: " << text->substr(0, 40);
        ASSERT_TRUE(*fileGeneration == committed || *fileGeneration == committed + 1) << *fileGeneration;
        ASSERT_GE(*fileGeneration, *blobGeneration);
        ASSERT_TRUE(*text == KillWriterContent::File(*fileGeneration)) << "file is not one whole generation";
    }
    EXPECT_GE(kills, 30);
    EXPECT_GT(lastGeneration, 0);  // the writer did get work done between kills
    EXPECT_GT(killedMidWrite, 0);  // and some kills landed inside a file write
    std::printf("%d kills, %d during a file write, %lld generations committed\n", kills, killedMidWrite,
                static_cast<long long>(lastGeneration));
}

// Older builds kept the store on 4 KB pages; the first open by this one rebuilds the file on its
// own pages. A kill at any moment of that rebuild leaves the file whole with every value, in the
// old layout or the new one, and the next open finishes the work.
TEST(KillDuringWriteTest, AKillDuringTheRebuildOfAnOlderFileLosesNothing) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    constexpr int kRows = 1500;  // enough that the rebuild takes a while
    const auto ask = [&](const std::string& sql) { return AskFile(file, sql); };
    const auto makeOldFile = [&] {
        for (const char* part : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(folder / ("prefs.db" + std::string(part)));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string make =
            "PRAGMA page_size=4096;PRAGMA journal_mode=WAL;"
            "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kRows) + ") "
            "INSERT INTO preferences SELECT 'key' || i, printf('%.*c', 1000, char(65 + i % 26)) FROM n;"
            "PRAGMA wal_checkpoint(TRUNCATE);";
        ASSERT_EQ(sqlite3_exec(db, make.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    const auto expectEveryValue = [&](const std::string& when) {
        EXPECT_EQ(ask("PRAGMA quick_check"), "ok") << when;
        EXPECT_EQ(ask("SELECT count(*) FROM preferences"), std::to_string(kRows)) << when;
        EXPECT_EQ(ask("SELECT count(*) FROM preferences WHERE value = printf('%.*c', 1000, char(65 + "
                      "CAST(substr(key, 4) AS INTEGER) % 26))"),
                  std::to_string(kRows))
            << when;
    };

    std::mt19937 random(20261224);
    constexpr int kRuns = 24;
    int killedInOldLayout = 0, finished = 0;
    for (int run = 0; run < kRuns && !::testing::Test::HasFailure(); ++run) {
        makeOldFile();
        // From before the program starts to past the end of its open.
        std::uniform_int_distribution<int> delayUs(0, 80000);
        const pid_t pid = fork();
        if (pid == 0) {
            execl(RUMMY_KILL_WRITER, RUMMY_KILL_WRITER, folder.Path().c_str(), "open", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            ++finished;
        }
        const std::string when = "run " + std::to_string(run);
        const std::string pageSize = ask("PRAGMA page_size");
        EXPECT_TRUE(pageSize == "4096" || pageSize == "2048") << when << ": " << pageSize;
        killedInOldLayout += pageSize == "4096";
        expectEveryValue(when);
        {
            LogCapture log;
            auto prefs = Preferences::Open(file);
            EXPECT_EQ(prefs->GetString("key7"), std::string(1000, static_cast<char>('A' + 7 % 26))) << when;
            EXPECT_FALSE(log.HasErrors()) << when;
        }
        EXPECT_EQ(ask("PRAGMA page_size"), "2048") << when;
        expectEveryValue(when + ", reopened");
    }
    EXPECT_GT(killedInOldLayout, 0);  // some kills landed before or inside the rebuild
    std::printf("%d of %d rebuilds killed before they were done, %d opens finished\n", killedInOldLayout, kRuns,
                finished);
}

}  // namespace
