/*
 * Runs named countdowns as engine routines and reports each end through one of two callbacks. The
 * map holds one entry per name, with a cancellation source and an id; the routine holds only the
 * token and id, so it reaches the map again just through Finished. Cancelling drops the entry at
 * once, but onCancelled waits until the routine resumes and sees the token.
 */
#include "ui/TaskTimeOut.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "ui/PrintLog.h"

struct TaskTimeOutRun {
    // Strings and callbacks are taken by value because the routine outlives the NewTimeOut call
    // that started it.
    static Routine CountDown(std::string name, std::uint64_t id, double seconds, CancellationToken token,
                             TaskTimeOut::Callback onCancelled, TaskTimeOut::Callback onTimeout) {
        double remaining = seconds;
        bool cancelled = false;
        // The body runs before the test, so even a negative length waits once. A length of 2.5
        // goes 1.5, 0.5, -0.5 and ends after three waits.
        do {
            co_await Wait::Realtime(1).Unless(token);
            remaining -= 1;
            if (token.IsCancelled()) {
                PrintLog::Log("TotalTime Cancelled");
                cancelled = true;
                break;
            }
        } while (remaining > 0);

        if (cancelled) {
            if (onCancelled) onCancelled();
        } else {
            // The entry goes before the callback runs, so onTimeout sees the name as free and may
            // start it again.
            TaskTimeOut::Finished(name, id);
            if (onTimeout) onTimeout();
        }
    }
};

void TaskTimeOut::NewTimeOut(const std::string& name, double seconds, Callback onCancelled,
                             Callback onTimeout) {
    Cancel(name);
    Engine* engine = Engine::CurrentOrNull();
    // An older time-out of the name is already cancelled here, and neither new callback will run.
    if (!engine) {
        PrintLog::Warning("Task didn't completed or cancelled.");
        return;
    }
    Entry entry;
    entry.id = ++_nextId;
    const CancellationToken token = entry.source.Token();
    const std::uint64_t id = entry.id;
    _timeOuts[name] = std::move(entry);
    // A NaN length would never count down to 0: treat it like a missing one.
    if (seconds == 0 || std::isnan(seconds)) seconds = 3;
    engine->Routines().Start(
        nullptr,
        TaskTimeOutRun::CountDown(name, id, seconds, token, std::move(onCancelled), std::move(onTimeout)));
}

void TaskTimeOut::Finished(const std::string& name, std::uint64_t id) {
    // Only our own entry: a newer time-out of the name may have taken the slot.
    auto it = _timeOuts.find(name);
    if (it != _timeOuts.end() && it->second.id == id) _timeOuts.erase(it);
}

void TaskTimeOut::Cancel(const std::string& name) {
    auto it = _timeOuts.find(name);
    if (it == _timeOuts.end()) return;
    // Taken out before the erase, which destroys the entry and invalidates the iterator.
    CancellationSource source = it->second.source;
    _timeOuts.erase(it);
    source.Cancel();
}

void TaskTimeOut::CancelAll() {
    if (allCancelInProgress) return;
    allCancelInProgress = true;
    // Sources are gathered and the map emptied before any is cancelled, so the loop doesn't depend
    // on the map staying unchanged. The flag turns a nested CancelAll into a no-op.
    std::vector<CancellationSource> sources;
    for (auto& [name, entry] : _timeOuts) sources.push_back(entry.source);
    _timeOuts.clear();
    for (auto& source : sources) source.Cancel();
    allCancelInProgress = false;
}

void TaskTimeOut::Remove(const std::string& name) {
    _timeOuts.erase(name);
}
