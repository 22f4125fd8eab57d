/*
 * Lets a test start the lobby, drive it by clock, click or tap, and restart it in mid-test. Setup
 * goes from the outside in: folders and environment, then run-wide values and preferences, then
 * the application that runs on top of them. Two listeners gather log lines and panel messages for
 * the test to check, and teardown takes the application away first.
 */
#pragma once

// A headless run of the lobby's scenes on the manual clock: a private data and config folder,
// fresh preferences, every run-wide value back to a new process's, and a stand-in "Rummy"
// scene (the table is another layer) that only records that it was loaded.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CardArt.h"
#include "engine/render/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "lobby/AppFocusInformer.h"
#include "lobby/GameEntryCityHandler.h"
#include "lobby/LobbyScenes.h"
#include "services/AppSettings.h"
#include "services/PrivacyPolicy.h"
#include "services/RemoteServicesInit.h"
#include "tests/progression/ProgressionFixture.h"
#include "ui/MessagePanelsHandler.h"
#include "ui/PrintLog.h"
#include "ui/ScrollSnapRect.h"
#include "ui/TaskTimeOut.h"

class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rummy-lobby-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and `pattern` then
        // holds the real folder name.
        if (mkdtemp(pattern.data())) _dir = pattern;
        DataFolder::SetPath(_dir / "data");
        setenv("XDG_CONFIG_HOME", (_dir / "config").c_str(), 1);
        EngineLog::SetEchoToStderr(false);
        _logSub = EngineLog::OnLine().Subscribe(
            [this](EngineLog::Level, const std::string& line) { log += line + "\n"; });
        ResetStatics();
        Preferences::SetCurrent(Preferences::Open(_dir / "data" / "preferences.db"));
        // Subscribed before the application is made, so messages raised during its first frame are
        // recorded too.
        _messages = MessagePanelsHandler::OnMessageToViewObtained.Subscribe(
            [this](std::shared_ptr<PanelMessageDto> record, const MessagePanelTemplate*) {
                messages.push_back(record);
            });
        CardArt::RegisterAll(Resources::Instance());
        MakeApp();
    }

    void TearDown() override {
        // The application goes while the preferences are still set, and before the reset, so
        // whatever its destruction changes in the run-wide values is wiped as well.
        app.reset();
        ResetStatics();
        Preferences::SetCurrent(nullptr);
        std::error_code ec;
        // The error_code overload reports failure without throwing. `_dir` is empty if the folder
        // was never made, and then nothing is removed.
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }

    // These values outlive the application, so setup, teardown and relaunch all pass through here.
    // A new run-wide value that lobby code changes belongs in this list, or one test's state
    // reaches the next.
    static void ResetStatics() {
        ResetProgressionFacades();
        AdsController::ResetForTests();
        PrivacyPolicy::ResetForTests();
        RemoteServicesInit::ResetForTests();
        AppSettings::ResetForTests();
        TaskTimeOut::CancelAll();
        ScrollSnapRect::IsFirstLoad = true;
        AppFocusInformer::Now = nullptr;
        AppFocusInformer::OnApplicationFocusChanged.Clear();
        GameEntryCityHandler::HandVariantToTable = nullptr;
        PrintLog::StartLog();
    }

    void MakeApp() {
        auto backend = std::make_unique<NullBackend>(Vector2Int{1920, 1080});
        // Set anew on each launch: after Relaunch() a copy of the old pointer dangles, because the
        // old application owned that backend.
        input = backend.get();
        app = std::make_unique<Application>(std::move(backend), Clock::Source::Manual);
        SceneManager& scenes = app->GetEngine().Scenes();
        RegisterLobbyScenes(scenes);
        // The count runs on across Relaunch(), as do `log` and `messages`, so compare with an
        // earlier value after a restart.
        scenes.Register(ZeltoConstants::SceneNames::GameScene, [this](SceneManager&) { ++tableLoads; });
        app->RunFrame(0);
    }

    // The app closed and opened again with the same stored data.
    void Relaunch() {
        app.reset();
        ResetStatics();
        // Lets go of the current store before the same file is opened again; in a single call the
        // new one would be opened while the old was still current.
        Preferences::SetCurrent(nullptr);
        Preferences::SetCurrent(Preferences::Open(_dir / "data" / "preferences.db"));
        MakeApp();
    }

    void Load(const char* scene) {
        app->GetEngine().Scenes().LoadScene(scene);
        // Passes no time, so the clock has moved by just one sixtieth of a second when Load
        // returns.
        app->RunFrame(0);
        app->RunFrame(1.0 / 60.0);  // the scene's components have started
    }
    std::string Scene() { return app->GetEngine().Scenes().ActiveSceneName(); }
    void Advance(double seconds) { app->Advance(seconds); }
    // Raises the click event directly, with no pointer or hit test, so it works even on a button
    // that a tap could not reach. A null button fails the assertion and ends this helper, but the
    // calling test goes on.
    void Click(Button* button) {
        ASSERT_NE(button, nullptr);
        button->OnClick().Invoke();
        app->RunFrame(1.0 / 60.0);
    }
    // Runs until `scene` is active or `seconds` have passed.
    bool RunUntilScene(const std::string& scene, double seconds) {
        // Looks before each frame, so a scene that is already active costs no time. `t` counts
        // simulated seconds in whole frames: 0.04 runs three frames, or 0.05 seconds, and the
        // check after the loop covers the last one.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (Scene() == scene) return true;
            app->RunFrame(1.0 / 60.0);
        }
        return Scene() == scene;
    }
    void AcceptPrivacyPolicyBefore() {
        PrivacyPolicy::IsPrivacyPolicyAccepted();
        PrivacyPolicy::AcceptPrivacyPolicy(true);
    }
    // A player past the first-launch gift with this balance.
    void ReturningPlayer(int coins) {
        Preferences::Current().SetInt("Key_first_time_login", 0);
        Currency::SetCurrencyValue(ECurrency::coin, coins);
    }
    // Null when no message has come. The pointer is borrowed from `messages`, so clearing that
    // list can leave it dangling.
    const PanelMessageDto* LastMessage() const { return messages.empty() ? nullptr : messages.back().get(); }

    // A tap at a screen point (pixels, origin lower-left; the canvas is 1920x1080 here).
    void TapScreen(Vector2 at) {
        // Goes through the input path, unlike Click(), with a frame between press and release so
        // that each is handled on its own.
        input->PushPointer({PointerPhase::Down, 0, at});
        app->RunFrame(1.0 / 60.0);
        input->PushPointer({PointerPhase::Up, 0, at});
        app->RunFrame(1.0 / 60.0);
    }

    std::unique_ptr<Application> app;
    NullBackend* input = nullptr;
    std::string log;
    int tableLoads = 0;
    std::vector<std::shared_ptr<PanelMessageDto>> messages;

private:
    std::filesystem::path _dir;
    // Members are destroyed in reverse order, so both subscriptions go before the `log` and
    // `messages` that their callbacks write to.
    Event<EngineLog::Level, const std::string&>::Subscription _logSub;
    Event<std::shared_ptr<PanelMessageDto>, const MessagePanelTemplate*>::Subscription _messages;
};
