#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/render/IRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;
class SdlRenderer;

// No window and no video subsystem: frames are drawn by SDL's software renderer into an
// off-screen surface, exactly as the window would draw them, and any frame can be written as a
// PNG. Input is scripted (PushPointer, PushBack) as on the null back-end.
class HeadlessBackend final : public NullBackend {
public:
    explicit HeadlessBackend(Vector2Int size = {1280, 720});
    ~HeadlessBackend() override;

    // Scripted events first; then, on the real clock, an idle loop sleeps up to the timeout
    // (Wake ends the sleep early) instead of spinning.
    bool PumpEvents(double timeoutSeconds, Input& input) override;
    void Wake() override;
    void Render(Engine& engine) override;
    void Present() override {}

    // Writes the last drawn frame. False (logged) when it cannot be written.
    bool SaveFrame(const std::filesystem::path& png);
    // Colour of one pixel of the last frame, in image coordinates (origin top-left, as in the PNG).
    Color PixelAt(int x, int y);
    IRenderer* Renderer();

private:
    void EnsureSurface();
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderer> _drawer;
    std::mutex _wakeMutex;
    std::condition_variable _wakeSignal;
    bool _woken = false;
};
