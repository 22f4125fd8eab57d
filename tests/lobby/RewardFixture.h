/*
 * Sets up an application that reward tests step by hand, with a recorder in place of the sound
 * output. The constructor redirects storage and clears the progression state before the
 * application is created, and the destructor takes the application down before clearing that state
 * again. In between, tests pass time with Frame or Advance and press the canvas with Tap.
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
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Style.h"
#include "progression/Achievements.h"
#include "progression/Currency.h"
#include "progression/Images.h"
#include "progression/Profile.h"
#include "progression/ZeltoConstants.h"
#include "ui/MainAudioManager.h"
#include "ui/SoundOutput.h"

// Stores the name of each clip in the order played, so that a test can count the sounds without
// any audio device.
class RewardSoundRecorder : public ISoundOutput {
public:
    std::vector<std::string> played;
    int Play(std::string_view clip, float) override {
        // Copied into a string, because the view may point to text that is gone by the time a test
        // counts it.
        played.emplace_back(clip);
        return 0;
    }
    // No clip ever appears to be still sounding, whatever was played before.
    bool IsPlaying(int) const override { return false; }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const auto& p : played) n += p == clip;
        return n;
    }
};

// The progression facades fresh, a private data folder and in-memory preferences, and a headless
// frame loop on the manual clock with one canvas at the reference resolution (canvas units are
// pixels; canvas (0,0) is the screen's centre).
class RewardSceneTest : public ::testing::Test {
protected:
    explicit RewardSceneTest(std::unique_ptr<NullBackend> backend = std::make_unique<NullBackend>(Vector2Int{
                                 1920, 1080})) {
        static std::atomic<int> counter{0};
        EngineLog::SetEchoToStderr(false);
        // The process id separates test programs running side by side, and the counter separates
        // the tests within one program.
        folder = std::filesystem::temp_directory_path() /
                 ("rummy-rewards-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        DataFolder::SetPath(folder);
        Preferences::SetCurrent(nullptr);
        ResetFacades();
        // Taken before the backend is moved into the application. The application owns it from
        // then on, so the pointer must not be used after app is reset.
        backend_ = backend.get();
        app = std::make_unique<Application>(std::move(backend));
        app->RunFrame(0);
        canvas = &Style::MakeCanvas();
        auto& audio = GameObject::Create("Audio").AddComponent<MainAudioManager>();
        auto out = std::make_unique<RewardSoundRecorder>();
        sound = out.get();
        audio.SetOutput(std::move(out));
    }
    ~RewardSceneTest() override {
        // The application goes first, so that its objects are gone when the state they work with
        // is cleared.
        app.reset();
        ResetFacades();
        Preferences::SetCurrent(nullptr);
        // With an error code remove_all reports a failure instead of throwing, which matters
        // inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void ResetFacades() {
        Currency::ResetForTests();
        Profile::ResetForTests();
        Achievements::ResetForTests();
        Images::ResetForTests();
        ZeltoConstants::ResetForTests();
    }

    void Frame(double seconds = 1.0 / 60.0) { app->RunFrame(seconds); }
    void Advance(double seconds) { app->Advance(seconds); }
    // Takes canvas units and converts them to screen pixels. Press and release each get a frame,
    // so one tap moves time on by two frames.
    void Tap(Vector2 canvasPoint) {
        const Vector2 screen = canvas->CanvasToScreen(canvasPoint);
        backend_->PushPointer({PointerPhase::Down, 0, screen});
        Frame();
        backend_->PushPointer({PointerPhase::Up, 0, screen});
        Frame();
    }

    std::filesystem::path folder;
    NullBackend* backend_ = nullptr;
    std::unique_ptr<Application> app;
    Canvas* canvas = nullptr;
    RewardSoundRecorder* sound = nullptr;
};
