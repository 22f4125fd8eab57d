/*
 * Bundles an application with its backend and short accessors, so a test can push input, set the
 * clock, make objects and run frames in one line each.
 */
#pragma once

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

// A headless application on the manual clock, current while the test runs.
struct HeadlessApp {
    NullBackend* backend;
    Application app;

    HeadlessApp() : HeadlessApp(std::make_unique<NullBackend>()) {}
    // The raw pointer is taken before the move, which works because backend is declared ahead of
    // app; the application then owns it.
    explicit HeadlessApp(std::unique_ptr<NullBackend> b) : backend(b.get()), app(std::move(b)) {
        EngineLog::SetEchoToStderr(false);
    }

    Engine& engine() { return app.GetEngine(); }
    SceneManager& scenes() { return engine().Scenes(); }
    Clock& clock() { return engine().GetClock(); }
    GameObject& Make(const char* name = "object", Transform* parent = nullptr) {
        return scenes().CreateObject(name, parent);
    }
};
