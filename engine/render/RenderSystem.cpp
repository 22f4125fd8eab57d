/*
 * Registers the card art in the shared Resources, and at shut-down stops audio and clears the
 * fonts before SDL itself quits.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include "engine/render/Audio.h"
#include "engine/render/CardArt.h"
#include "engine/render/FontCache.h"
#include "engine/render/Resources.h"

namespace RenderSystem {

void RegisterBuiltInArt() { CardArt::RegisterAll(Resources::Instance()); }

void Shutdown() {
    Audio::Instance().Stop();
    FontCache::Instance().Clear();
    SDL_Quit();
}

}  // namespace RenderSystem
