#pragma once

// A headless table scene on the manual clock, with fresh preferences and data folder, the
// process-wide table values reset, and a seeded random source. For any table test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "progression/Currency.h"
#include "progression/Profile.h"
#include "progression/ZeltoConstants.h"
#include "rules/Random.h"
#include "table/GameManagerRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/RummyScene.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/TurnHandleRummy.h"

class TableSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rummy-table-XXXXXX").string();
        if (mkdtemp(pattern.data())) _dataDir = pattern;
        DataFolder::SetPath(_dataDir);
        Preferences::SetCurrent(nullptr);
        EngineLog::SetEchoToStderr(false);
        ResetTableStatics();
        Profile::ResetForTests();
        Currency::ResetForTests();
        ZeltoConstants::ResetForTests();
        ZeltoConstants::GameRate = 10;
        Random::Shared().Seed(7);
        _logLines = EngineLog::OnLine().Subscribe(
            [this](EngineLog::Level, const std::string& line) { Log += line + "\n"; });
        MakeApp();
    }

    void TearDown() override {
        _app.reset();
        Preferences::SetCurrent(nullptr);
        std::error_code ec;
        if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ec);
    }

    // What survives a reload of the table scene, as at the start of the process.
    static void ResetTableStatics() {
        table::GameManagerRummy::IsFirstGame = true;
        table::GameManagerRummy::CountryGameType = GameVariantRummy::Indian;
        table::PlayersManagerRummy::NumberOfPlayers = 0;
        table::RummySceneSettings::Indian = true;
    }

    // The back-end of every app the fixture makes; fixtures that draw give another.
    virtual std::unique_ptr<NullBackend> MakeBackend() { return std::make_unique<NullBackend>(Vector2Int{1280, 720}); }

    void MakeApp() {
        _app.reset();
        _app = std::make_unique<Application>(MakeBackend(), Clock::Source::Manual);
        _app->GetEngine().Scenes().Register(table::kRummySceneName,
                                            [](SceneManager& s) { table::BuildRummyScene(s); });
    }

    // The app is closed and started again: a new process with the same stored data.
    void Relaunch() {
        ResetTableStatics();
        MakeApp();
        LoadTable();
    }

    void LoadTable() {
        _app->GetEngine().Scenes().LoadScene(table::kRummySceneName);
        _app->RunFrame(0);
    }

    void Run(double seconds) { _app->Advance(seconds); }

    // 60 Hz frames until the predicate holds; false after `maxSeconds`.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60) {
        for (double t = 0; t < maxSeconds; t += 1.0 / 60.0) {
            if (done()) return true;
            _app->RunFrame(1.0 / 60.0);
        }
        return done();
    }

    Application& App() { return *_app; }
    Clock& GameClock() { return _app->GetEngine().GetClock(); }
    table::GameManagerRummy& Game() { return *table::GameManagerRummy::GetInstance(); }
    GameFlagsRummy& Flags() { return Game().Flags(); }
    CardManagerRummy& Cards() { return Game().Context().Cards; }
    table::PlayersManagerRummy& Players() { return *table::PlayersManagerRummy::GetInstance(); }
    table::TurnHandleRummy& Turns() { return *table::TurnHandleRummy::GetInstance(); }
    table::SaveStateHandlerRummy& Save() { return *table::SaveStateHandlerRummy::GetInstance(); }
    table::HandRummy& Hand(int seat) {
        return Players().PlayersList.at(static_cast<std::size_t>(seat))->Hand;
    }
    // The saved game's text without the spaces that pad it to its stored size.
    static std::string Stored() {
        std::string text = StoredPadded();
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    // The saved game as stored.
    static std::string StoredPadded() {
        return Preferences::Current().GetString(table::SaveStateHandlerRummy::SaveKey, "");
    }

    std::string Log;

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<Application> _app;
    Event<EngineLog::Level, const std::string&>::Subscription _logLines;
};
