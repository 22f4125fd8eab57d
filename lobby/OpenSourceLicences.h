/*
 * Holds the fixed table of third-party components with what each is used for and its licence,
 * ready for display.
 */
#pragma once

#include <string>
#include <vector>

// The libraries and fonts this game is built with, and their licences (shown on the menu).
struct OpenSourceLicence {
    // All three fields are plain display text; the table fills them by position, so reordering
    // them would mix up the columns.
    std::string name;
    std::string use;
    std::string licence;
};

inline const std::vector<OpenSourceLicence>& OpenSourceLicences() {
    // Built once, on the first call, and shared afterwards. Callers get a const reference that
    // stays valid until the program shuts down, and entries keep the order written here.
    static const std::vector<OpenSourceLicence> list = {
        {"SDL2", "window, input, drawing", "zlib License"},
        {"SDL2_ttf", "text drawing", "zlib License"},
        {"FreeType", "font rendering, through SDL2_ttf", "FreeType License"},
        {"SDL2_image", "pictures", "zlib License"},
        {"libpng", "PNG pictures, through SDL2_image", "libpng License"},
        {"SDL2_mixer", "sound", "zlib License"},
        {"SQLite", "preferences store", "Public Domain"},
        {"nlohmann/json", "stored and remote records", "MIT License"},
        {"libcurl", "web requests", "curl License (MIT/X style)"},
        {"DejaVu fonts", "the game's typeface", "Bitstream Vera Fonts License, public domain changes"},
        {"GoogleTest", "tests only", "BSD 3-Clause License"},
        {"Google Benchmark", "benchmarks only", "Apache License 2.0"},
        {"cpp-httplib", "local test server only", "MIT License"},
    };
    return list;
}
