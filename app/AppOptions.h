#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/CommandLine.h"

// What the `rummy` program was asked to do. Options of later layers go here too, registered in
// AppOptions.cpp beside the others.
struct AppOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::pair<int, int>> windowed;  // width, height in window points
    bool fullscreen = false;
    bool headless = false;
    std::optional<std::filesystem::path> screenshot;
    double screenshotAt = 0;  // seconds of virtual time
    bool atGiven = false;
    std::optional<int> tableRate;  // --table RATE: straight to a table of RATE coins per point
    bool nepali = false;           // --variant nepali
    std::optional<int> seats;      // --seats N: deal at once for N seats, no starting panel
    bool autoplay = false;         // --autoplay: seat 0 plays by itself (a demo)
    int autoplayGames = 0;         // --autoplay-games N: quit after N finished games (0: never)
    bool help = false;
    bool version = false;
};

// Registers the program's options on the parser, writing into `options`.
void RegisterAppOptions(CommandLine& parser, AppOptions& options);

// Parses the arguments; false with a message for a bad or contradictory command line.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::string& error,
                     std::string* helpText = nullptr);
