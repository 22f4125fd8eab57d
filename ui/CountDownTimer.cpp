#include "ui/CountDownTimer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "ui/PrintLog.h"

void CountDownTimer::ResetTimer() {
    const std::int64_t length = _timeLength + 3;
    _endDateTime = DateAndTimeHelper::Now().AddSeconds(static_cast<double>(length));
    SaveEndTimer(_endDateTime);
    // The countdown runs from here: a reset after a video starts the next wait at once.
    _remainingTime = static_cast<double>(length);
    valueToRun = -1;
    _isTimerUp = false;
    _cancelled = false;
    _timerHasStarted = true;
    OnReset.Invoke();
    Tick(0);
    Run();
}

void CountDownTimer::StartTimer(bool continueTimer) {
    if (!continueTimer) {
        ResetTimer();
        return;
    }
    _timerHasStarted = true;
    const DateTime end = GetEndTimer();
    const std::int64_t left = (end.ticks - DateAndTimeHelper::Now().ticks) / DateTime::TicksPerSecond;
    if (left <= 0) {
        if (!_isTimerUp) MarkUp();
        return;
    }
    _endDateTime = end;
    _remainingTime = static_cast<double>(left);
    valueToRun = -1;
    _isTimerUp = false;
    _cancelled = false;
    Tick(0);
    Run();
}

void CountDownTimer::CancelTimer() {
    _cancelled = true;
    _isTimerUp = true;
    // From inside its own tick the routine ends by itself (it must not be destroyed mid-step).
    if (_ticking && !_inRoutineTick) {
        StopRoutine(_ticking);
        _ticking = 0;
    }
    OnCancelled.Invoke();
}

bool CountDownTimer::CanContinueFromSavedTimer() {
    const DateTime end = GetEndTimer();
    const bool canContinue = end.ticks - DateAndTimeHelper::Now().ticks >= DateTime::TicksPerSecond;
    const bool wasUp = _isTimerUp;
    _isTimerUp = !canContinue;
    if (_isTimerUp && !wasUp) OnTimerIsUp.Invoke();
    return canContinue;
}

DateTime CountDownTimer::GetEndTimer() const {
    const std::string text = Preferences::Current().GetString(GetId());
    if (text.empty()) return DateTime{};
    if (auto end = DateAndTimeHelper::ParseDateTime(text)) return *end;
    PrintLog::Warning("Stored end time of " + GetId() + " is unreadable: " + text);
    return DateTime{};
}

void CountDownTimer::SaveEndTimer(DateTime end) {
    _endDateTime = end;
    Preferences::Current().SetString(GetId(), DateAndTimeHelper::ToText(end));
}

void CountDownTimer::Tick(double seconds) {
    if (_isTimerUp || _cancelled) return;
    _remainingTime = std::max(0.0, _remainingTime - seconds);
    // A hair of rounding must not make 22 read as 21.
    const auto whole = static_cast<std::int64_t>(std::floor(_remainingTime + 1e-6));
    if (whole != valueToRun || _remainingTime == 0) {
        valueToRun = whole;
        OnTimerValueUpdated.Invoke(whole);
    }
    if (_remainingTime <= 0) MarkUp();
}

void CountDownTimer::MarkUp() {
    _isTimerUp = true;
    _cancelled = true;
    OnTimerIsUp.Invoke();
}

void CountDownTimer::Run() {
    if (!IsActiveAndEnabled() || _isTimerUp || _cancelled) return;
    if (_inRoutineTick) return;  // the running routine goes on with the new countdown
    if (_ticking) StopRoutine(_ticking);
    _ticking = StartRoutine(Ticking());
}

// Wakes exactly when the whole number of seconds left changes, so an idle screen with a running
// countdown still sleeps between the ticks.
Routine CountDownTimer::Ticking() {
    while (!_isTimerUp && !_cancelled) {
        double step = _remainingTime - std::floor(_remainingTime);
        if (step < 1e-6) step = std::min(1.0, _remainingTime);
        co_await Wait::Realtime(step);
        _inRoutineTick = true;
        Tick(step);
        _inRoutineTick = false;
    }
    _ticking = 0;
}

void CountDownTimer::OnEnable() {
    if (ResumeOnEnabled && CanContinueFromSavedTimer()) {
        StartTimer(true);
        return;
    }
    Run();
}

void CountDownTimer::OnDestroy() {
    OnTimerValueUpdated.Clear();
    OnTimerIsUp.Clear();
}
