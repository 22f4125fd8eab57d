/*
 * Gives the progression tests an isolated process state: a private data folder, a fresh
 * preferences file and static facades that have not started. ProgressionTest sets this up and also
 * collects log lines for checking, while ProgressionEngineTest adds an application whose frames a
 * test runs by hand. The facades are static and outlive a test, so they are reset both before and
 * after it. A derived fixture must run the base SetUp() first and the base TearDown() last.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "progression/AchievementDisplayer.h"
#include "progression/Achievements.h"
#include "progression/Avatars.h"
#include "progression/CrashReport.h"
#include "progression/Currency.h"
#include "progression/Images.h"
#include "progression/Inventory.h"
#include "progression/Profile.h"
#include "progression/ProgressionAssets.h"
#include "progression/RemoteSettingsRelay.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoOfflinePluginHelper.h"
#include "progression/ZeltoPluginManager.h"
#include "progression/ZeltoUtil.h"

// Every static facade back to the state of a process that has not started them yet.
inline void ResetProgressionFacades() {
    Currency::ResetForTests();
    Profile::ResetForTests();
    Achievements::ResetForTests();
    Images::ResetForTests();
    Inventory::ResetForTests();
    Avatars::ResetForTests();
    ZeltoPluginManager::ResetForTests();
    ZeltoOfflinePluginHelper::ResetForTests();
    // Callbacks in static events and hooks often capture a test's local variables by reference, so
    // they must be gone before the next test can trigger them.
    AchievementDisplayer::OnNotificationIsShowing.Clear();
    AchievementDisplayer::PlayNotificationSound = nullptr;
    RemoteSettingsRelay::ResetForTests();
    CrashReport::OnHandledError().Clear();
    ZeltoConstants::ResetForTests();
    ZeltoUtil::ResetForTests();
}

// A private data folder and preferences file per test. Relaunch() drops every manager and
// reopens the preferences file, as the next launch of the game would.
class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates tests within one process and the process id separates test runs
        // going on at the same time, so no two of them share a folder.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _folder =
            std::filesystem::temp_directory_path() / ("rummy-progression-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(counter++) + "-" + info->name());
        std::filesystem::remove_all(_folder);
        // The folder must be set before the facades and preferences are used, since their files
        // live in it.
        DataFolder::SetPath(_folder);
        EngineLog::SetEchoToStderr(false);
        _logSubscription =
            EngineLog::OnLine().Subscribe([this](EngineLog::Level level, const std::string& text) {
                _log.push_back({level, text});
            });
        ProgressionAssets::ResetForTests();
        ResetProgressionFacades();
        OpenPreferences();
    }

    void TearDown() override {
        // The facades go first, while their storage is still there. Swapping in the in-memory
        // preferences then closes the database file before its folder is deleted.
        ResetProgressionFacades();
        ProgressionAssets::ResetForTests();
        Preferences::SetCurrent(Preferences::InMemory());
        _logSubscription.Reset();
        // With an error code, remove_all reports a failure instead of throwing, so a leftover file
        // does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

    void OpenPreferences() {
        Preferences::SetCurrent(Preferences::InMemory());  // closes the file before reopening it
        Preferences::SetCurrent(Preferences::Open(_folder / "preferences.db"));
    }

    // Log lines, ProgressionAssets, the data folder and existing scene objects stay as they were.
    // Static hooks are dropped, so a test that needs one afterwards must install it again.
    void Relaunch() {
        ResetProgressionFacades();
        OpenPreferences();
    }

    Preferences& Prefs() { return Preferences::Current(); }

    // Searches for a part of a line among those collected since SetUp() or the last ClearLog().
    bool Logged(const std::string& part) const {
        for (const auto& line : _log)
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    bool LoggedAt(EngineLog::Level level, const std::string& part) const {
        for (const auto& line : _log)
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    void ClearLog() { _log.clear(); }

    std::filesystem::path _folder;

private:
    struct Line {
        EngineLog::Level level;
        std::string text;
    };
    std::vector<Line> _log;
    Event<EngineLog::Level, const std::string&>::Subscription _logSubscription;
};

// A test with a headless frame loop on the manual clock.
class ProgressionEngineTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        _app = std::make_unique<Application>(std::make_unique<NullBackend>());
    }
    void TearDown() override {
        // Components can still write preferences while they are destroyed, as the plugin helper
        // does with its first-login flag, so the application goes before the storage does.
        _app.reset();
        ProgressionTest::TearDown();
    }
    Engine& GetEngine() { return _app->GetEngine(); }
    SceneManager& Scenes() { return GetEngine().Scenes(); }
    // One frame of a sixtieth of a second by default, so 60 calls make one second of game time.
    void Frame(double seconds = 1.0 / 60.0) { _app->RunFrame(seconds); }
    double Now() { return GetEngine().GetClock().UnscaledTime(); }

    std::unique_ptr<Application> _app;
};
