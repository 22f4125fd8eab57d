#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <SDL.h>

#include "app/Launcher.h"
#include "engine/core/Application.h"
#include "engine/render/Audio.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"

// The X and GL libraries SDL loads keep a few allocations and are unloaded at shut-down, so the
// leak checker cannot even name them. Under the sanitizers, allocations made while the window
// lives are left out of the leak check (the headless tests check the drawing code itself).
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

std::filesystem::path FindXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

// A private X server on a display number derived from our pid; stopped when the test ends.
class VirtualDisplay {
public:
    bool Start(const std::filesystem::path& xvfb) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int display = 200 + static_cast<int>((::getpid() + attempt * 37) % 700);
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock"))
                continue;
            const std::string name = ":" + std::to_string(display);
            _pid = ::fork();
            if (_pid == 0) {
                ::execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (_pid < 0) return false;
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists(socket)) {
                    _name = name;
                    return true;
                }
                int status = 0;
                if (::waitpid(_pid, &status, WNOHANG) == _pid) break;  // it gave up (display taken)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Stop();
        }
        return false;
    }
    void Stop() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
        _pid = -1;
    }
    ~VirtualDisplay() { Stop(); }
    const std::string& Name() const { return _name; }

private:
    pid_t _pid = -1;
    std::string _name;
};

}  // namespace

TEST(Window, OpensDrawsAFewFramesAndClosesCleanly) {
    const std::filesystem::path xvfb = FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.Start(xvfb)) << "Xvfb did not start";
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    AppOptions options;
    options.windowed = std::make_pair(640, 360);
    if (__lsan_disable) __lsan_disable();
    {
        LaunchedGame game = Launch(options);
        ASSERT_NE(game.app, nullptr);
        EXPECT_EQ(game.headless, nullptr);
        auto* window = dynamic_cast<SdlBackend*>(&game.app->Backend());
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->RendererName().empty());
        const Vector2Int size = window->ScreenSize();
        EXPECT_GE(size.x, 640);
        EXPECT_GE(size.y, 360);
        for (int i = 0; i < 5; ++i) game.app->RunFrame(1.0 / 60);
        EXPECT_EQ(game.app->FramesRun(), 5u);
        Input& input = game.app->GetEngine().GetInput();
        // an idle pump with a short deadline returns and does not report quit
        EXPECT_TRUE(window->PumpEvents(0.01, input));

        // SDL's events become the engine's: the press with y turned up, Escape as the back key,
        // focus, the wheel; a quit ends the loop.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window->Window(), &ww, &wh);
        const float scale = static_cast<float>(size.y) / static_cast<float>(wh);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = 100;
        press.button.y = 50;
        SDL_PushEvent(&press);
        SDL_Event escape{};
        escape.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&escape);
        SDL_Event blur{};
        blur.type = SDL_WINDOWEVENT;
        blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        blur.window.windowID = SDL_GetWindowID(window->Window());
        SDL_PushEvent(&blur);
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = 2;
        wheel.wheel.preciseY = 2;
        SDL_PushEvent(&wheel);
        std::vector<bool> focus;
        auto focusSub = game.app->OnFocusChanged().Subscribe([&](bool f) { focus.push_back(f); });
        float wheelLines = 0;
        auto wheelSub = Platform::OnScrollWheel().Subscribe([&](Vector2, float lines) { wheelLines += lines; });
        game.app->RunFrame(1.0 / 60);
        EXPECT_TRUE(input.GetPointerDown());
        EXPECT_NEAR(input.PointerPosition().x, 100 * scale, 1.0f);
        EXPECT_NEAR(input.PointerPosition().y, static_cast<float>(size.y) - 50 * scale, 1.0f);
        EXPECT_TRUE(input.GetBackDown());
        EXPECT_EQ(focus, std::vector<bool>{false});
        EXPECT_FLOAT_EQ(wheelLines, 2.0f);

        // copied text reaches the system clipboard
        EXPECT_TRUE(Platform::SetClipboardText("7H 8H 9H"));
        char* copied = SDL_GetClipboardText();
        EXPECT_STREQ(copied, "7H 8H 9H");
        SDL_free(copied);

        // sound opens on the machine's (here the dummy) device and the clips play
        ASSERT_TRUE(Audio::Instance().Active());
        EXPECT_GE(Audio::Instance().Play(SoundClip::Click, 1.6f), 0);

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(window->PumpEvents(0, input));
    }
    RenderSystem::Shutdown();
    if (__lsan_enable) __lsan_enable();
    display.Stop();
}
