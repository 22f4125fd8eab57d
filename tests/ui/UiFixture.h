/*
 * Gives UI tests a headless application whose time, pointer, sound and vibration they control.
 * Pointer queues one event and runs a frame so that it gets handled; Tap and Drag are sequences of
 * it. The backend and the recorders are owned by the application, the audio manager and Haptics,
 * and the fixture keeps raw pointers to look inside, valid only while those owners hold them.
 * Haptics and Preferences are set through static calls, so both constructor and destructor reset
 * them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "ui/Haptics.h"
#include "ui/MainAudioManager.h"
#include "ui/SoundOutput.h"

// What the sound player sent out; a clip "plays" for `length` seconds of the test's clock.
class RecordingSound : public ISoundOutput {
public:
    struct Played {
        std::string clip;
        float volume;
    };
    std::vector<Played> played;
    bool busy = false;  // the source is still playing

    int Play(std::string_view clip, float volume) override {
        played.push_back({std::string(clip), volume});
        // The channel is the number of clips played so far, so the first is 1 and 0 never names a
        // playing channel.
        return static_cast<int>(played.size());
    }
    // One switch for all channels, which the test sets by hand; no time is involved.
    bool IsPlaying(int channel) const override { return busy && channel > 0; }
};

class RecordingHaptics : public IHaptics {
public:
    std::vector<std::string> calls;
    bool enabled = true;
    void SetGlobalEnabled(bool on) override { enabled = on; }
    // Calls are recorded even while enabled is false, so a test can check both separately.
    void PlayPreset(HapticPreset preset) override { calls.push_back(HapticPresetName(preset)); }
    void PlayConstant(float, float, float) override { calls.push_back("constant"); }
};

// A headless application on the manual clock with one canvas at the reference resolution (one
// canvas unit is one pixel; canvas (0,0) is screen (960,540)), fresh preferences, and recorders
// for sound and vibration.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        EngineLog::SetEchoToStderr(false);
        Preferences::SetCurrent(nullptr);
        auto haptics = std::make_unique<RecordingHaptics>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        hapticsLog = haptics.get();
        Haptics::SetCurrent(std::move(haptics));
        auto backend = std::make_unique<NullBackend>(Vector2Int{1920, 1080});
        backend_ = backend.get();
        app = std::make_unique<Application>(std::move(backend));
        app->RunFrame(0);
        canvas = &Style::MakeCanvas();
    }
    ~UiTest() override {
        // The application goes first, so that its objects can still reach haptics and preferences
        // while they are destroyed.
        app.reset();
        Haptics::SetCurrent(nullptr);
        Preferences::SetCurrent(nullptr);
    }

    Transform& Root() { return canvas->GetTransform(); }

    MainAudioManager& MakeAudio() {
        auto& audio = GameObject::Create("Audio").AddComponent<MainAudioManager>();
        auto out = std::make_unique<RecordingSound>();
        // sound is null until a test calls MakeAudio, and a second call points it at the newer
        // recorder.
        sound = out.get();
        audio.SetOutput(std::move(out));
        return audio;
    }

    void Pointer(PointerPhase phase, Vector2 canvasPoint, int id = 0) {
        backend_->PushPointer({phase, id, canvas->CanvasToScreen(canvasPoint)});
        Frame();
    }
    void Tap(Vector2 at) {
        // Press and release fall in separate frames, so a tap takes two frames.
        Pointer(PointerPhase::Down, at);
        Pointer(PointerPhase::Up, at);
    }
    // Press, move in `steps` frames of 1/60 s, release.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Pointer(PointerPhase::Down, from);
        // Starts at 1 because the press already stands at from, and the last move lands exactly on
        // to. With 4 steps from x 0 to 100 the moves are at 25, 50, 75 and 100, six frames in all
        // with press and release.
        for (int i = 1; i <= steps; ++i)
            Pointer(PointerPhase::Move,
                    from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Pointer(PointerPhase::Up, to);
    }
    void Frame(double seconds = 1.0 / 60.0) { app->RunFrame(seconds); }
    void Advance(double seconds) { app->Advance(seconds); }

    NullBackend* backend_ = nullptr;
    std::unique_ptr<Application> app;
    Canvas* canvas = nullptr;
    RecordingSound* sound = nullptr;
    RecordingHaptics* hapticsLog = nullptr;
};
