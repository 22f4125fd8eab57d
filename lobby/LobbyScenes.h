#pragma once

class SceneManager;

// Registers the lobby's scenes ("Splash", "Scene_Transition", "Main_Menu"), paints the pictures
// they use and reads the implementer's settings. Returns the scene the game starts in.
const char* RegisterLobbyScenes(SceneManager& scenes);
