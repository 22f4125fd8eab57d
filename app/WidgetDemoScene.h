#pragma once

class SceneManager;

// A scene showing the widgets as the game's panels use them: a settings panel with toggles, a
// slider and a name field, a scrolling list of tables, buttons, a countdown ring and a progress
// bar, over the table's felt.
inline constexpr const char* kWidgetDemoSceneName = "Widgets";
void BuildWidgetDemoScene(SceneManager& scenes);
