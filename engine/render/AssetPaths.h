#pragma once

#include <filesystem>

// Where the bundled assets (fonts) are found: $RUMMY_ASSETS_DIR when set, else an "assets" folder
// next to the program, else the source tree's assets folder compiled in, so the game runs straight
// from the build folder.
namespace AssetPaths {

std::filesystem::path Folder();
std::filesystem::path Font(bool bold);

}  // namespace AssetPaths
