#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

enum class AppFocusStatus { ForeGround = 0, BackGround = 1 };

// Tells the game when the app goes to the background and when it comes back after being away
// long enough to matter (at least MinTimeToBeAway seconds). The moment it left is stored once, as
// local date and time: a desktop window keeps running while unfocused, so refreshing it while
// away would make every absence look a second long.
class AppFocusInformer final : public Component {
public:
    static constexpr const char* Key_last_disconnect_time = "Key_last_disconnect_time";
    static inline Event<AppFocusStatus> OnApplicationFocusChanged;
    bool RefreshEachSession = true;
    float MinTimeToBeAway = 5;

    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    // The wall clock read for "now" (tests put their own).
    static inline WallClock Now;

    // The platform's focus change, forwarded to the scene's informer (if any).
    static void ApplicationFocus(bool hasFocus);
    void OnApplicationFocus(bool hasFocus);
    bool GameIsOutOfFocus() const { return _gameIsOutOfFocus; }

    static std::string TimeText(std::chrono::system_clock::time_point time);
    static std::optional<std::chrono::system_clock::time_point> ParseTimeText(const std::string& text,
                                                                              std::string* error);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static std::chrono::system_clock::time_point CurrentTime();
    void StoreNow();

    bool _gameIsOutOfFocus = false;
    static inline AppFocusInformer* _instance = nullptr;
};
