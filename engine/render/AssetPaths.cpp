/*
 * Resolves the folder holding the bundled fonts afresh on each call, taking the first candidate
 * folder found on disk and otherwise the compiled-in path unchecked.
 */
#include "engine/render/AssetPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#ifndef RUMMY_ASSETS_DIR
#define RUMMY_ASSETS_DIR "assets"
#endif

namespace AssetPaths {

std::filesystem::path Folder() {
    std::error_code ec;
    if (const char* env = std::getenv("RUMMY_ASSETS_DIR"); env && *env && std::filesystem::is_directory(env, ec))
        return env;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / "assets";
        SDL_free(base);
        // Testing for the fonts subfolder keeps an unrelated assets folder from being chosen.
        if (std::filesystem::is_directory(beside / "fonts", ec)) return beside;
    }
    return RUMMY_ASSETS_DIR;
}

std::filesystem::path Font(bool bold) {
    return Folder() / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

}  // namespace AssetPaths
