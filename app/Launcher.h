#pragma once

#include <memory>

#include "app/AppOptions.h"

class Application;
class HeadlessBackend;

// The program's start-up in one place, shared by main(), the tests and the benchmarks.
struct LaunchedGame {
    std::unique_ptr<Application> app;
    HeadlessBackend* headless = nullptr;  // set when running without a window
};

// Applies the seed and data folder, registers the art, opens the back-end (window or headless),
// starts sound, registers the scenes and loads the first one. Null app (logged) when the window
// cannot open.
LaunchedGame Launch(const AppOptions& options);

// Launch, then run until quit, or run headless to the screenshot moment and write it. Returns the
// exit code. Shuts the drawing side down on the way out.
int RunGame(const AppOptions& options);
