#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Routine.h"

class Clock;
class Object;

// Runs routines, named time-outs and named cancellation tokens on the clock of its engine.
// Everything that wakes in one routine step resumes in the order its wait was scheduled, never in
// pointer or map order. Waits scheduled during a step are looked at in the next step at the
// earliest, so a routine cannot spin inside one frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine owned by owner (nullptr: by nobody, it runs to its end). It runs at once up
    // to its first wait. Returns 0 when it finished (or failed) right away.
    RoutineId Start(const Object* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Object* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    int RunningCount(const Object* owner) const;
    int RunningCount() const { return static_cast<int>(_entries.size()); }

    // One routine step: resumes every wait that is due (time passed, predicate true, token
    // cancelled, next frame reached) and fires due time-outs. Routines whose owner is gone end.
    void Step();

    // Unscaled seconds until something is due: 0 when a routine waits for the next frame or a
    // predicate, infinity when nothing waits on time. Game-time waits under time scale 0 never come.
    double TimeUntilNextWakeUp() const;
    // A routine waits for the next frame or checks a condition every frame.
    bool Polling() const;
    // Both of the above in one look at the routines (the frame loop asks before every frame).
    struct WakeUp {
        double seconds;  // as TimeUntilNextWakeUp
        bool polling;    // as Polling
    };
    WakeUp NextWakeUp() const;

    // Named time-outs: one slot per name; starting a name again cancels the running one first (its
    // onCancelled runs). onTimeout runs once in the routine step when the time has passed.
    void StartTimeout(const std::string& name, double seconds, bool realtime, std::function<void()> onTimeout,
                      std::function<void()> onCancelled = {});
    bool CancelTimeout(const std::string& name);  // false when no such time-out runs
    void CancelAllTimeouts();
    bool IsTimeoutRunning(const std::string& name) const;

    // Named cancellation tokens: New cancels a token of the same name first.
    CancellationToken NewToken(const std::string& name);
    bool CancelToken(const std::string& name);  // false when the name is unknown
    void CancelAllTokens();                     // in creation order
    bool HasToken(const std::string& name) const;

    // The scheduler whose routine is running right now (for the awaiters).
    static RoutineScheduler* Running();

    Clock& GetClock() const { return _clock; }

private:
    friend void detail::SuspendCurrentRoutine(std::coroutine_handle<>, WaitRequest&, bool*);
    struct Entry;
    // The clock as one step sees it (read once for all the routines).
    struct Now {
        std::uint64_t frame;
        double time;      // game time, plus the rounding a jump to a deadline may leave
        double unscaled;  // the same in real time
    };
    void Suspend(std::coroutine_handle<> handle, WaitRequest& request, bool* cancelledOut);
    static bool IsDue(const Entry& entry, const Now& now);
    static bool PredicateHolds(const Entry& entry);
    void Resume(Entry& entry);
    void Finish(RoutineId id);
    Entry* Find(RoutineId id);
    // A wait on game or real time with no token can only come due at its deadline: such waits
    // are kept by deadline as well, so a step reads only those whose deadline has come and the
    // look for the next wake-up only the first of each clock.
    struct Sleeper {
        double deadline;
        Entry* entry;
    };
    void Sleep(Entry& entry);
    void Wake(Entry& entry);  // leaves its list of sleepers, if in one

    Clock& _clock;
    // By id, the order they were made in (ids only grow, so a new one goes at the end). A dozen
    // at most are alive at once: a list walked in one sweep every frame beats a tree.
    std::vector<std::unique_ptr<Entry>> _entries;
    // Entries that are neither sleepers nor anything but a wait that may come due before a
    // deadline (a frame, a condition, a token) or be running.
    std::size_t AwakeCount() const { return _entries.size() - _gameSleepers.size() - _realSleepers.size(); }
    // Object::WatchedDeaths when the last step found every routine's owner alive (or ended the
    // routines of those gone): while it stands still, a routine's owner can only be alive, so a
    // step and the look for the next wake-up read no sleeper but those of the lists' fronts.
    std::uint64_t _deathsSeen = ~std::uint64_t{0};
    // No watched object died since the last step and every routine sleeps: a step and the look
    // for the next wake-up need read only the sleepers at the lists' fronts.
    bool OnlySleepersCount() const;
    // Step's working lists, kept so a frame allocates nothing (a step inside a routine resumed
    // by a step, as a nested frame in a test, makes lists of its own).
    std::vector<RoutineId> _orphans;
    std::vector<std::pair<std::uint64_t, RoutineId>> _due;
    int _stepping = 0;
    std::vector<Sleeper> _gameSleepers;  // by deadline
    std::vector<Sleeper> _realSleepers;
    // How many routines (not time-outs) have an owner in each of 64 buckets (by a hash of the
    // owner), so stopping the routines of an object that owns none (every watched object as it
    // is destroyed) reads no routine, and a start or end costs no node of a map.
    class OwnerCounts {
    public:
        void Add(const Object* owner) { ++_counts[Bucket(owner)]; }
        void Remove(const Object* owner) { --_counts[Bucket(owner)]; }
        bool Any(const Object* owner) const { return _counts[Bucket(owner)] != 0; }

    private:
        static std::size_t Bucket(const Object* owner) {
            return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(owner) * 0x9E3779B97F4A7C15ull) >> 58);
        }
        std::array<std::uint32_t, 64> _counts{};
    };
    OwnerCounts _owners;
    std::map<std::string, RoutineId> _timeouts;
    std::map<std::string, CancellationSource> _tokens;
    std::vector<std::string> _tokenOrder;
    RoutineId _nextId = 0;
    std::uint64_t _nextSeq = 0;
    Entry* _current = nullptr;
    std::uint64_t _frameOfStep = 0;
};
