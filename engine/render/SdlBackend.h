#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Application.h"

struct SDL_Window;
struct SDL_Renderer;
class SdlRenderer;

struct WindowOptions {
    std::string title = "Rummy";
    Vector2Int size{1280, 720};  // window points
    bool fullscreen = false;     // desktop-sized, borderless
    bool vsync = true;
    bool softwareOnly = false;   // skip the GPU renderer
};

// The SDL2 window: a GPU renderer where one is available (software otherwise), vsync, resizable,
// high-DPI aware (sizes are drawable pixels). Mouse and touch become pointer events, Escape and the
// phone's back button the back key. When idle the loop waits in SDL_WaitEventTimeout until the
// next deadline, so an idle table costs no CPU.
class SdlBackend final : public IBackend {
public:
    // Nullptr (with the reason) when SDL video or the window cannot start.
    static std::unique_ptr<SdlBackend> Create(const WindowOptions& options, std::string* error = nullptr);
    ~SdlBackend() override;

    bool PumpEvents(double timeoutSeconds, Input& input) override;
    Vector2Int ScreenSize() const override;
    float Dpi() const override;
    void Render(Engine& engine) override;
    void Present() override;
    void Wake() override;

    // Focus gained (true) or lost (false): window focus, and the phone's foreground/background.
    void SetFocusListener(std::function<void(bool)> listener) { _focusListener = std::move(listener); }
    const std::string& RendererName() const { return _rendererName; }
    SDL_Window* Window() const { return _window; }

private:
    SdlBackend() = default;
    Vector2 ToPixels(float windowX, float windowY) const;
    void Handle(const void* sdlEvent, Input& input);
    int FingerId(std::int64_t finger);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderer> _drawer;
    std::string _rendererName;
    std::function<void(bool)> _focusListener;
    std::map<std::int64_t, int> _fingers;
    bool _mouseDown = false;
    bool _quit = false;
    std::uint32_t _wakeEvent = 0;
};
