// Crash and resume: the game runs headless with seat 0 played automatically in a child process,
// is killed with SIGKILL at random moments and started again from the same data folder, over and
// over. The saved game must load, go on and finish; coins and statistics must never go back or
// count twice.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "progression/Currency.h"
#include "progression/Profile.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 10;
constexpr int kStartingCoins = 1000000;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 100;  // every run is several times slower there
#else
constexpr int kKills = 200;
#endif
constexpr double kBudgetSeconds = 600;

// What the data folder holds, read while no game runs.
struct Stored {
    int Played = 0, Completed = 0, Won = 0, PointWon = 0, PointLost = 0, Xp = 0;
    int Coins = 0;
    bool SavedGame = false;
    bool RefusedGame = false;  // a saved game the table could not restore was moved aside
};

Stored Read(const std::filesystem::path& dir) {
    DataFolder::SetPath(dir);
    Preferences::SetCurrent(Preferences::OpenInDataFolder());
    Profile::ResetForTests();
    Currency::ResetForTests();
    Stored s;
    s.Played = Profile::GetPlayerStats(EPlayerStats::games_played);
    s.Completed = Profile::GetPlayerStats(EPlayerStats::games_completed);
    s.Won = Profile::GetPlayerStats(EPlayerStats::games_won);
    s.PointWon = Profile::GetPlayerStats(EPlayerStats::point_won);
    s.PointLost = Profile::GetPlayerStats(EPlayerStats::point_lost);
    s.Xp = Profile::GetPlayerStats(EPlayerStats::xp);
    s.Coins = Currency::GetCurrencyValue(ECurrency::coin);
    s.SavedGame = Preferences::Current().GetString("key_game_saved_data", "").size() > 1;
    s.RefusedGame = !Preferences::Current().GetString("key_game_saved_data.bad", "").empty();
    Profile::ResetForTests();
    Currency::ResetForTests();
    Preferences::SetCurrent(nullptr);
    return s;
}

void GiveCoins(const std::filesystem::path& dir, int coins) {
    DataFolder::SetPath(dir);
    Preferences::SetCurrent(Preferences::OpenInDataFolder());
    Currency::ResetForTests();
    Currency::SetCurrencyValue(ECurrency::coin, coins);
    Currency::ResetForTests();
    Preferences::SetCurrent(nullptr);
}

pid_t StartGame(const std::filesystem::path& dir, std::uint64_t seed) {
    std::vector<std::string> words = {RUMMY_PATH,  "--headless", "--autoplay", "--autoplay-games", "1", "--table",
                                      std::to_string(kRate), "--data-dir", dir.string(), "--seed", std::to_string(seed)};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, RUMMY_PATH, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the child, killing it after `killAfter` seconds (negative: never). The exit status,
// and whether the kill was what ended it.
std::pair<int, bool> Finish(pid_t pid, double killAfter) {
    const auto start = Clock::now();
    int status = 0;
    while (true) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return {status, false};
        if (r < 0) return {-1, false};
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (killAfter >= 0 && elapsed >= killAfter) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return {status, WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL};
        }
        // A long run (a stuck game) ends the test rather than the suite's time.
        if (elapsed > 120) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "a game ran for two minutes";
            return {status, false};
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

class CrashResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineLog::SetEchoToStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "rummy-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::filesystem::path _dir;
};

TEST_F(CrashResumeTest, KilledGamesResumeAndNothingCountsTwice) {
    GiveCoins(_dir, kStartingCoins);
    const Stored first = Read(_dir);
    ASSERT_EQ(first.Coins, kStartingCoins);

    // One whole game first: it ends, and it tells how long a run lasts here.
    auto t0 = Clock::now();
    const pid_t probe = StartGame(_dir, 1);
    ASSERT_GT(probe, 0) << "cannot start " << RUMMY_PATH;
    const auto [probeStatus, probeKilled] = Finish(probe, -1);
    const double runSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    ASSERT_TRUE(WIFEXITED(probeStatus) && WEXITSTATUS(probeStatus) == 0) << "status " << probeStatus;
    Stored last = Read(_dir);
    EXPECT_EQ(last.Played, first.Played + 1);
    EXPECT_EQ(last.Completed, first.Completed + 1);
    EXPECT_FALSE(last.SavedGame);

    std::mt19937_64 rng(20261223);
    std::uniform_real_distribution<double> when(0.0, runSeconds * 1.2);
    int kills = 0, finishedRuns = 1, resumedRuns = 0;
    std::uint64_t seed = 2;
    const auto begin = Clock::now();
    while (kills < kKills) {
        ASSERT_LT(std::chrono::duration<double>(Clock::now() - begin).count(), kBudgetSeconds)
            << kills << " kills so far";
        const bool resuming = last.SavedGame;
        resumedRuns += resuming;
        // Now and then a run is left to finish its game, so games end between the kills.
        const bool letFinish = rng() % 6 == 0;
        const pid_t pid = StartGame(_dir, seed++);
        ASSERT_GT(pid, 0);
        const auto [status, killed] = Finish(pid, letFinish ? -1 : when(rng));
        kills += killed;
        if (!killed) {
            ++finishedRuns;
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        const Stored now = Read(_dir);
        const std::string at = "after run " + std::to_string(seed - 2) + (killed ? " (killed)" : " (finished)") +
                               (resuming ? ", resumed" : "");
        // Never back.
        EXPECT_GE(now.Played, last.Played) << at;
        EXPECT_GE(now.Completed, last.Completed) << at;
        EXPECT_GE(now.Won, last.Won) << at;
        EXPECT_GE(now.PointWon, last.PointWon) << at;
        EXPECT_GE(now.PointLost, last.PointLost) << at;
        EXPECT_GE(now.Xp, last.Xp) << at;
        // One run plays at most one game to its end.
        EXPECT_LE(now.Played - last.Played, 1) << at;
        EXPECT_LE(now.Completed - last.Completed, 1) << at;
        EXPECT_LE(now.Won - last.Won, 1) << at;
        // Every game completed was dealt once; a game completed twice shows here.
        EXPECT_LE(now.Completed - first.Completed, now.Played - first.Played) << at;
        EXPECT_LE(now.Won - first.Won, now.Completed - first.Completed) << at;
        // A finished run leaves no saved game; a saved game is never refused.
        if (!killed) {
            EXPECT_FALSE(now.SavedGame) << at;
        }
        // A saved game left to run is the game that goes on and ends: nothing new is dealt.
        if (resuming && !killed) {
            EXPECT_EQ(now.Played, last.Played) << at;
            EXPECT_EQ(now.Completed, last.Completed + 1) << at;
        }
        EXPECT_FALSE(now.RefusedGame) << at;
        last = now;
        if (::testing::Test::HasFailure()) break;
    }
    // The last game is played to its end.
    const pid_t pid = StartGame(_dir, seed);
    ASSERT_GT(pid, 0);
    const auto [status, killed] = Finish(pid, -1);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const Stored end = Read(_dir);
    EXPECT_FALSE(end.SavedGame);
    EXPECT_LE(end.Completed - first.Completed, end.Played - first.Played);
    // Coins moved exactly by the points counted: what the player won minus what they lost, at
    // the rate of the table, never a settlement twice or one without its points.
    EXPECT_EQ(end.Coins - first.Coins, kRate * ((end.PointWon - first.PointWon) - (end.PointLost - first.PointLost)));
    EXPECT_GE(kills, kKills);
    // Many kills land in a game and leave it to resume. The share follows how long the deal and
    // play take against the program's start and the end presentation (a game itself is now a
    // small part of a run), so the bar is a fifth.
    EXPECT_GT(resumedRuns, kKills / 5);
    std::cout << kills << " kills, " << finishedRuns + 1 << " whole runs, " << resumedRuns << " resumed runs, "
              << end.Completed - first.Completed << " games completed of " << end.Played - first.Played << " dealt\n";
}

}  // namespace
