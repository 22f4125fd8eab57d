#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// What rummy-sim was asked to play.
struct SimOptions {
    int Games = 100;
    int Seats = 4;
    std::optional<std::string> DataDir;  // none: a fresh temporary folder, removed at the end
    bool Nepali = false;
    int Packs = 2;
    bool Jokers = true;
    std::uint64_t Seed = 1;
    int Rate = 10;        // coins per point
    int MaxTurns = 500;   // a game still running after this many turns is unfinished
    bool Json = false;
    // The game speed (the engine's time scale). Waits in game time shrink with it, so a whole
    // game takes fewer frames; waits in real time stay.
    float Speed = 1000;
    // Reload the table from its saved game every this many turns and check it comes back the
    // same (0: never).
    int RestoreEvery = 10;
    // The checks after every turn and every frame (off: only the end of each game is looked at,
    // for speed figures of the table alone).
    bool Checks = true;
    bool Help = false;

    // Cards in the set these options deal: 52, 54, 104 or 108.
    int ExpectedCardCount() const;
    int CardsPerHand() const { return Nepali ? 10 : 13; }
};

// Parses the arguments (without the program name). False with a message for a bad or
// contradictory command line.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);
std::string SimHelp();

}  // namespace sim
