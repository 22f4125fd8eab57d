#pragma once

#include <string>

class SceneManager;

namespace table {

inline constexpr const char* kRummySceneName = "Rummy";

// How the next table scene is set up (the quick start of the command line sets these).
struct RummySceneSettings {
    static inline bool Indian = true;  // the variant: "indian" or "nepali"
    // The next table deals at once for `seats` (stored as the chosen count), without the
    // starting panel and without a saved game, as a game after the first one at a table does.
    static void DealAtOnceForSeats(int seats);
};

// Builds the table scene: camera, the spine (game manager, seats, turns, deal, save), the
// starting and settings panels, then the table screen's and the panels' own parts.
void BuildRummyScene(SceneManager& scenes);

// Parts of the scene built by the files of their owners; each makes its objects and registers
// its components. The table screen: UIManagerRummy, ribbons, ticks, discard history, piles.
void BuildTableScreenObjects(SceneManager& scenes);
// The results and the panels: badges, winner's presentation, results board, exit, rules, resume.
void BuildTablePanelObjects(SceneManager& scenes);

}  // namespace table
