#pragma once

class SceneManager;

// A scene showing the widgets as the game's panels use them: a settings panel with toggles, a
// slider and a name field, a scrolling list of tables, buttons, a countdown ring and a progress
// bar, over the table's felt.
inline constexpr const char* kWidgetDemoSceneName = "Widgets";
void BuildWidgetDemoScene(SceneManager& scenes);

// A small "Widgets" button in the top-right corner of the current scene that opens the demo (for
// the art gallery).
void AddWidgetDemoLink(SceneManager& scenes);
