#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/DateAndTimeHelper.h"

// A countdown whose end time is stored (under "Key_timer_" + its identifier), so it goes on
// across screens and restarts of the app. It ticks on real time and reports the whole seconds
// left each time that number changes.
class CountDownTimer : public Component {
public:
    Event<> OnTimerIsUp;
    Event<> OnReset;
    Event<std::int64_t> OnTimerValueUpdated;
    Event<> OnCancelled;

    // Resume a stored countdown each time the object is shown.
    bool ResumeOnEnabled = false;

    void SetTimeLength(std::int64_t seconds) { _timeLength = seconds; }
    std::int64_t TimeLength() const { return _timeLength; }
    void SetID(std::string id) { Identifier = std::move(id); }
    // The preferences key of the stored end time.
    std::string GetId() const { return "Key_timer_" + Identifier; }

    // continueTimer false: a fresh countdown (ResetTimer). true: go on from the stored end time.
    void StartTimer(bool continueTimer);
    // A new countdown of the length plus 3 s from now, stored and running.
    void ResetTimer();
    void CancelTimer();
    // The stored end lies at least one whole second ahead; marks the timer up when it does not.
    bool CanContinueFromSavedTimer();
    DateTime GetEndTimer() const;
    void SaveEndTimer(DateTime end);

    bool IsTimerUp() const { return _isTimerUp; }
    bool Cancel() const { return _cancelled; }
    double RemainingTime() const { return _remainingTime; }

    // One step of the countdown (the timer's own routine calls it on real time).
    void Tick(double seconds);

    std::string Identifier;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Run();
    Routine Ticking();
    void MarkUp();

    bool _isTimerUp = true;
    double _remainingTime = 0;
    DateTime _endDateTime;
    bool _cancelled = true;
    std::int64_t _timeLength = 0;
    bool _timerHasStarted = false;
    std::int64_t valueToRun = -1;
    RoutineId _ticking = 0;
    bool _inRoutineTick = false;
};
