#pragma once

#include <string>

#include "app/AppOptions.h"

class SceneManager;

// Every scene of the game by name. Returns the scene the program starts in.
std::string RegisterScenes(SceneManager& scenes, const AppOptions& options);
