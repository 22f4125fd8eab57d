/*
 * Turns platform focus changes into background and foreground events. Losing focus stores the
 * local time in the preferences; regaining it takes that text out again, parses it and raises
 * ForeGround if the gap is long enough. The static entry point forwards to the instance that awoke
 * last and does nothing when there is none.
 */
#include "lobby/AppFocusInformer.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "progression/CrashReport.h"
#include "ui/PrintLog.h"

std::chrono::system_clock::time_point AppFocusInformer::CurrentTime() {
    return Now ? Now() : std::chrono::system_clock::now();
}

std::string AppFocusInformer::TimeText(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

std::optional<std::chrono::system_clock::time_point> AppFocusInformer::ParseTimeText(const std::string& text,
                                                                                     std::string* error) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) {
        if (error) *error = "not a date and time: \"" + text + "\"";
        return std::nullopt;
    }
    // Lets mktime work out whether daylight saving applies; the zero from the initialiser would
    // claim standard time and shift summer times by an hour.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) {
        if (error) *error = "date out of range: \"" + text + "\"";
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(t);
}

void AppFocusInformer::Awake() {
    _instance = this;
    DontDestroyOnLoad(GetGameObject());
}

void AppFocusInformer::OnDestroy() {
    // An older informer destroyed after a newer one awoke must not clear the newer one's
    // registration.
    if (_instance == this) _instance = nullptr;
}

void AppFocusInformer::Start() {
    // Drops a time left by an earlier run, so it isn't taken for an absence in this session.
    if (RefreshEachSession) Preferences::Current().DeleteKey(Key_last_disconnect_time);
}

void AppFocusInformer::ApplicationFocus(bool hasFocus) {
    if (_instance) _instance->OnApplicationFocus(hasFocus);
}

void AppFocusInformer::StoreNow() {
    Preferences::Current().SetString(Key_last_disconnect_time, TimeText(CurrentTime()));
}

void AppFocusInformer::OnApplicationFocus(bool hasFocus) {
    Preferences& prefs = Preferences::Current();
    if (!hasFocus) {
        // Listeners run before the flag and the stored time are updated.
        OnApplicationFocusChanged.Invoke(AppFocusStatus::BackGround);
        _gameIsOutOfFocus = true;
        StoreNow();
        return;
    }
    _gameIsOutOfFocus = false;
    const std::string stored = prefs.GetString(Key_last_disconnect_time, "");
    // Removed before parsing, so unreadable text is reported once and not met again at the next
    // focus.
    prefs.DeleteKey(Key_last_disconnect_time);
    if (stored.empty()) return;
    std::string error;
    const auto left = ParseTimeText(stored, &error);
    if (!left) {
        PrintLog::Warning("Couldn't parse the stored time.: " + error);
        CrashReport::Report("Couldn't parse the stored time.: " + error);
        return;
    }
    // The stored text has whole seconds, so leaving at 12:00:00.9 and returning at 12:00:05.0
    // counts as 5 seconds. A clock set back makes the result negative, and no event follows.
    const double away = std::chrono::duration<double>(CurrentTime() - *left).count();
    if (away >= MinTimeToBeAway) {
        OnApplicationFocusChanged.Invoke(AppFocusStatus::ForeGround);
        prefs.DeleteKey(Key_last_disconnect_time);
    }
}
