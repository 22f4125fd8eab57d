/*
 * Opens the bundled fonts on demand through SDL_ttf and turns text into 8-bit coverage masks.
 * RenderMask asks Get for the font, and Get starts TTF on the first request and keeps what it
 * opened in one map. Clear undoes both, and the next Get starts afresh.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { Clear(); }

// Fonts are closed before TTF_Quit because TTF_CloseFont needs the library running.
// _reportedMissing stays set, so a missing font is not logged again after a Clear.
void FontCache::Clear() {
    if (_ttfStarted && TTF_WasInit()) {
        for (auto& [key, font] : _fonts)
            if (font) TTF_CloseFont(font);
    }
    _fonts.clear();
    if (_ttfStarted && TTF_WasInit()) TTF_Quit();
    _ttfStarted = false;
}

TTF_Font* FontCache::Get(bool bold, int pixelSize) {
    // Clamped before the key is built, so sizes 512 and 600 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    const auto key = std::make_pair(bold, pixelSize);
    // A stored nullptr is a hit too: a font that failed to open is not tried again until Clear.
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            EngineLog::Error(std::string("Text unavailable: ") + TTF_GetError());
            return nullptr;
        }
        _ttfStarted = true;
    }
    TTF_Font* font = TTF_OpenFont(AssetPaths::Font(bold).string().c_str(), pixelSize);
    if (!font && !_reportedMissing) {
        _reportedMissing = true;
        EngineLog::Error(std::string("Font not found: ") + AssetPaths::Font(bold).string() + " " + TTF_GetError());
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts[key] = font;
    return font;
}

FontCache::Mask FontCache::RenderMask(const std::string& utf8, bool bold, int pixelSize, bool cropToInk) {
    Mask mask;
    TTF_Font* font = Get(bold, pixelSize);
    if (!font || utf8.empty()) return mask;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return mask;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return mask;
    SDL_LockSurface(argb);
    const int w = argb->w, h = argb->h;
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    auto alphaAt = [&](int x, int y) {
        // Rows are stepped in bytes by pitch, which can be larger than w * 4.
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    if (cropToInk) {
        // The box starts inside out. If no pixel counts as ink, x1 > x0 fails below and the mask
        // stays 0 by 0.
        x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (alphaAt(x, y) > 8) {
                    // The right and bottom edges are exclusive: a single ink pixel at x = 5 gives
                    // x0 = 5, x1 = 6 and width 1.
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                }
    }
    if (x1 > x0 && y1 > y0) {
        mask.width = x1 - x0;
        mask.height = y1 - y0;
        mask.alpha.resize(static_cast<std::size_t>(mask.width) * mask.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                mask.alpha[static_cast<std::size_t>(y - y0) * mask.width + (x - x0)] = alphaAt(x, y);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return mask;
}
