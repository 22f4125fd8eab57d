/*
 * Draws frames with SDL's software renderer into a surface in memory, which SaveFrame and PixelAt
 * then read back. Surface, renderer and drawer form a chain that EnsureSurface rebuilds when the
 * screen size changes, so Render and Renderer call it first. PumpEvents and Wake share a flag
 * under a mutex to end an idle sleep early.
 */
#include "engine/render/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SdlRenderer.h"

HeadlessBackend::HeadlessBackend(Vector2Int size) : NullBackend(size) { EnsureSurface(); }

HeadlessBackend::~HeadlessBackend() {
    // Released in reverse order of creation: the drawer uses the renderer, and the renderer draws
    // into the surface.
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void HeadlessBackend::EnsureSurface() {
    const Vector2Int size = ScreenSize();
    if (_surface && _surface->w == size.x && _surface->h == size.y) return;
    // Everything is rebuilt on a size change, so a pointer obtained from Renderer earlier is no
    // longer valid after it.
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        EngineLog::Error(std::string("Headless surface failed: ") + SDL_GetError());
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        EngineLog::Error(std::string("Headless renderer failed: ") + SDL_GetError());
        return;
    }
    _drawer = std::make_unique<SdlRenderer>(_renderer);
}

bool HeadlessBackend::PumpEvents(double timeoutSeconds, Input& input) {
    const bool running = NullBackend::PumpEvents(timeoutSeconds, input);
    if (running && timeoutSeconds > 0 && !input.HasPendingEvents()) {
        std::unique_lock lock(_wakeMutex);
        const double capped = std::min(timeoutSeconds, 0.5);
        // The flag is tested before sleeping, so a Wake that came just before the wait still ends
        // it at once. A timeout of 3 seconds waits at most 0.5 here, then control returns to the
        // caller.
        _wakeSignal.wait_for(lock, std::chrono::duration<double>(capped), [this] { return _woken; });
        // Cleared under the lock; several Wakes before this point end just one sleep.
        _woken = false;
    }
    return running;
}

void HeadlessBackend::Wake() {
    {
        std::lock_guard lock(_wakeMutex);
        _woken = true;
    }
    // Notified after the lock is released, so the woken thread need not wait for the mutex.
    _wakeSignal.notify_one();
}

IRenderer* HeadlessBackend::Renderer() {
    EnsureSurface();
    return _drawer.get();
}

void HeadlessBackend::Render(Engine& engine) {
    NullBackend::Render(engine);  // counts the frame
    EnsureSurface();
    if (!_drawer) return;
    _drawer->BeginFrame();
    RenderPass::Draw(engine, *_drawer);
    // SDL may queue draw commands; the flush makes them reach the surface before its pixels are
    // read.
    SDL_RenderFlush(_renderer);
}

bool HeadlessBackend::SaveFrame(const std::filesystem::path& png) {
    if (!_surface || !_renderer) return false;
    SDL_RenderFlush(_renderer);
    // the PNG is opaque like the screen
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGB24, 0);
    const bool ok = copy && IMG_SavePNG(copy, png.string().c_str()) == 0;
    if (!ok) EngineLog::Error("Could not write the frame to " + png.string() + ": " + SDL_GetError());
    if (copy) SDL_FreeSurface(copy);
    return ok;
}

Color HeadlessBackend::PixelAt(int x, int y) {
    // Outside the image the answer is the clear colour, not an error.
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return Color::Clear();
    if (_renderer) SDL_RenderFlush(_renderer);
    SDL_LockSurface(_surface);
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    SDL_UnlockSurface(_surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, _surface->format, &r, &g, &b, &a);
    return Color::FromRgba8(r, g, b, a);
}
