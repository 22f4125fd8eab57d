/*
 * Gives each panel test its own application and steps it by hand. Input is pushed to the backend
 * first and a frame is run after it, which the tap and back helpers do themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"

// A headless game on the manual clock with one canvas at the reference resolution (one canvas
// unit is one pixel), fresh preferences, and taps scripted through the real input path.
class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        EngineLog::SetEchoToStderr(false);
        Preferences::SetCurrent(nullptr);
        auto backend = std::make_unique<NullBackend>(Vector2Int{1920, 1080});
        // Keep the plain pointer before the move empties the unique_ptr. The application owns the
        // backend from then on, so the pointer is good only while _app lives.
        _backend = backend.get();
        _app = std::make_unique<Application>(std::move(backend));
        _app->RunFrame(0);
        canvas = &Style::MakeCanvas();
    }
    ~PanelTest() override {
        // The application goes first, so it shuts down before the current preferences are reset.
        _app.reset();
        Preferences::SetCurrent(nullptr);
    }

    Transform& Root() { return canvas->GetTransform(); }
    Engine& GetEngine() { return _app->GetEngine(); }

    void Frame(double seconds = 1.0 / 60.0) { _app->RunFrame(seconds); }
    void Advance(double seconds) { _app->Advance(seconds); }

    void TapScreen(Vector2 screen) {
        _backend->PushPointer({PointerPhase::Down, 0, screen});
        Frame();
        // Press and release get a frame each, so a tap takes two frames of game time.
        _backend->PushPointer({PointerPhase::Up, 0, screen});
        Frame();
    }
    void Tap(const Component& widget) {
        TapScreen(widget.GetGameObject().GetComponent<RectTransform>()->ScreenBounds().Center());
    }
    void PressBack() {
        _backend->PushBack();
        Frame();
    }

    NullBackend* _backend = nullptr;
    std::unique_ptr<Application> _app;
    Canvas* canvas = nullptr;
};
