/*
 * Runs the game's window through SDL: it opens the window and its renderer, turns SDL events into
 * engine input and draws frames. Create builds everything or returns null. PumpEvents waits for
 * and drains events, and Handle sends each one to the Input queue, to a Platform event or to the
 * focus listener. Render draws through RenderPass, and Present then shows the result. Positions
 * leave here in output pixels with the origin lower-left, whereas SDL counts from the top.
 */
#include "engine/render/SdlBackend.h"

#include <SDL.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SdlRenderer.h"

std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& options, std::string* error) {
    // Reads SDL_GetError first, before another SDL call can replace the text, then logs it and
    // copies it to the caller's error string if there is one.
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlBackend> {
        const std::string text = what + ": " + SDL_GetError();
        EngineLog::Error(text);
        if (error) *error = text;
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    // Makes Android's back button arrive as the key SDLK_AC_BACK, which Handle turns into a back
    // request.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video could not start");

    // From here on a failed step returns through the destructor, which releases what was already
    // created and quits the subsystems started above.
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    backend->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, options.size.x), std::max(1, options.size.y), flags);
    if (!backend->_window) return fail("The window could not open");
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!options.softwareOnly)
        backend->_renderer = SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Reached when software was asked for or the accelerated renderer could not be created.
    if (!backend->_renderer) backend->_renderer = SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!backend->_renderer) return fail("No renderer for the window");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(backend->_renderer, &info) == 0) backend->_rendererName = info.name;
    backend->_drawer = std::make_unique<SdlRenderer>(backend->_renderer);
    // SDL returns the largest Uint32 when no event number is left; Wake checks for that value.
    backend->_wakeEvent = SDL_RegisterEvents(1);
    SDL_SetWindowMinimumSize(backend->_window, 320, 240);
    Platform::SetTextInputActive(false);  // SDL starts with text input on; fields ask for it
    return backend;
}

SdlBackend::~SdlBackend() {
    // The drawer works on the SDL renderer, and the renderer on the window, so they go in that
    // order.
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The renderer's output size in pixels, which can exceed the window's size on a high-DPI screen; 0
// by 0 without a renderer.
Vector2Int SdlBackend::ScreenSize() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {w, h};
}

float SdlBackend::Dpi() const {
    float ddpi = 0;
    // The display index is negative when SDL cannot tell; display 0 is asked instead, and 96
    // stands in when no DPI is known.
    const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return 96;
}

// Scales window coordinates to output pixels and flips y. In an 800x600 window with 1600x1200
// output, (100, 50) becomes (200, 1100).
Vector2 SdlBackend::ToPixels(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    const Vector2Int out = ScreenSize();
    const float sx = static_cast<float>(out.x) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(out.y) / static_cast<float>(std::max(1, wh));
    return {windowX * sx, static_cast<float>(out.y) - windowY * sy};  // origin lower-left
}

// Gives a finger the same small id from its first event until it lifts. With fingers 1 and 2 down,
// lifting 1 frees that number, and the next finger gets 1 again.
int SdlBackend::FingerId(std::int64_t finger) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    int id = 1;  // 0 is the mouse; a finger takes the smallest free number
    for (;;) {
        bool taken = false;
        for (const auto& [f, used] : _fingers) taken = taken || used == id;
        if (!taken) break;
        ++id;
    }
    _fingers[finger] = id;
    return id;
}

// Expects raw to point to an SDL_Event. Types without a case, the wake event among them, do
// nothing.
void SdlBackend::Handle(const void* raw, Input& input) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches are skipped here and below, as the finger
            // cases already handle them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Remembered so that motion counts as a drag while the button is held and as hover
            // otherwise.
            _mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            input.QueuePointer({_mouseDown ? PointerPhase::Down : PointerPhase::Up, 0,
                                ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 at = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (_mouseDown) input.QueuePointer({PointerPhase::Move, 0, at});
            else Platform::OnPointerHover().Invoke(at);
            break;
        }
        case SDL_TEXTINPUT:
            Platform::OnTextInput().Invoke(std::string(e.text.text));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            // The pointer position is asked for separately and converted like any other mouse
            // position.
            SDL_GetMouseState(&mx, &my);
            float dy = e.wheel.preciseY;
            // With flipped scrolling SDL reverses the sign; negating it keeps positive as away
            // from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            Platform::OnScrollWheel().Invoke(ToPixels(static_cast<float>(mx), static_cast<float>(my)), dy);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2Int out = ScreenSize();
            // SDL gives fingers as fractions of the window from the top left: (0.25, 0.25) on
            // 1000x800 output becomes (250, 600).
            const Vector2 p{e.tfinger.x * static_cast<float>(out.x), (1.0f - e.tfinger.y) * static_cast<float>(out.y)};
            const int id = FingerId(e.tfinger.fingerId);
            const PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            input.QueuePointer({phase, id, p});
            // Released only after the Up is queued, so that Up still carries the id its Down had.
            if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (Platform::TextInputActive()) {
                // a text field has the keyboard: editing keys go to it (they repeat while held)
                switch (key) {
                    case SDLK_BACKSPACE: Platform::OnEditKey().Invoke(Platform::EditKey::Backspace); break;
                    case SDLK_DELETE: Platform::OnEditKey().Invoke(Platform::EditKey::Delete); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: Platform::OnEditKey().Invoke(Platform::EditKey::Enter); break;
                    case SDLK_LEFT: Platform::OnEditKey().Invoke(Platform::EditKey::Left); break;
                    case SDLK_RIGHT: Platform::OnEditKey().Invoke(Platform::EditKey::Right); break;
                    case SDLK_HOME: Platform::OnEditKey().Invoke(Platform::EditKey::Home); break;
                    case SDLK_END: Platform::OnEditKey().Invoke(Platform::EditKey::End); break;
                    case SDLK_ESCAPE:
                        if (!e.key.repeat) Platform::OnEditKey().Invoke(Platform::EditKey::Escape);
                        break;
                    default: break;
                }
                // Leaves the outer switch before QueueBack. The Android back key does not stop
                // here and still goes back while a field is active.
                if (key == SDLK_ESCAPE) break;  // closes the field, not the screen
            }
            // Repeats are ignored, so holding the key goes back once.
            if (!e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) input.QueueBack();
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && _focusListener) _focusListener(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _focusListener) _focusListener(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _mouseDown) {
                _mouseDown = false;  // the release will go elsewhere
                // Ends the press without a release, so whatever took the Down is not left waiting
                // for an Up.
                input.QueuePointer({PointerPhase::Cancel, 0, {}});
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (_focusListener) _focusListener(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (_focusListener) _focusListener(false);
            break;
        default:
            break;
    }
}

// Waits for at most one event, then handles everything else already queued without waiting. A
// timeout of zero or less only polls. Returns false once a quit has been seen.
bool SdlBackend::PumpEvents(double timeoutSeconds, Input& input) {
    SDL_Event e;
    bool got = false;
    if (timeoutSeconds > 0 && !_quit) {
        if (std::isinf(timeoutSeconds)) {
            got = SDL_WaitEvent(&e) == 1;
        } else {
            // Rounded up so that a short wait does not become 0: 0.0004 seconds gives 1 ms. The
            // cap of an hour, 3,600,000 ms, keeps the value within an int.
            const double ms = std::ceil(std::min(timeoutSeconds, 3600.0) * 1000.0);
            got = SDL_WaitEventTimeout(&e, static_cast<int>(ms)) == 1;
        }
        if (got) Handle(&e, input);
    }
    while (SDL_PollEvent(&e)) Handle(&e, input);
    return !_quit;
}

void SdlBackend::Render(Engine& engine) {
    if (!_drawer) return;
    _drawer->BeginFrame();
    RenderPass::Draw(engine, *_drawer);
}

void SdlBackend::Present() {
    if (_renderer) SDL_RenderPresent(_renderer);
}

// Ends a wait in PumpEvents by queueing an event that carries nothing. SDL_PushEvent may be called
// from other threads.
void SdlBackend::Wake() {
    // Without a registered number there is no event to send.
    if (_wakeEvent == static_cast<std::uint32_t>(-1) || _wakeEvent == 0) return;
    SDL_Event e{};
    e.type = _wakeEvent;
    SDL_PushEvent(&e);
}
