#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/CancellationToken.h"

// Named one-shot time-outs on real time. A time-out counts down in whole real-time seconds, so a
// fractional length lasts the next whole second (0.25 s lasts 1 s) and a length of exactly 0
// lasts 3 s. Starting a name again cancels the running one first: only the newest fires.
class TaskTimeOut {
public:
    using Callback = std::function<void()>;

    static void NewTimeOut(const std::string& name, double seconds, Callback onCancelled, Callback onTimeout);
    // Cancels a running time-out of that name (its onCancelled runs when its wait notices).
    static void Cancel(const std::string& name);
    static void CancelAll();
    // Forgets the name without cancelling (its time-out can no longer be cancelled by name).
    static void Remove(const std::string& name);
    static bool IsRunning(const std::string& name) { return _timeOuts.count(name) > 0; }

private:
    struct Entry {
        CancellationSource source;
        std::uint64_t id = 0;
    };
    static void Finished(const std::string& name, std::uint64_t id);
    friend struct TaskTimeOutRun;

    static inline std::map<std::string, Entry> _timeOuts;
    static inline bool allCancelInProgress = false;
    static inline std::uint64_t _nextId = 0;
};
