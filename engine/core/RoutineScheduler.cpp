#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A jump to a wake-up lands on its deadline up to rounding; count that as reached.
constexpr double kEpsilon = 1e-9;
RoutineScheduler* running = nullptr;

// The entry of that id in a list kept by id, or the list's end.
template <typename List>
auto PlaceIn(List& entries, RoutineId id) {
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const auto& entry, RoutineId key) { return entry->id < key; });
    return it != entries.end() && (*it)->id == id ? it : entries.end();
}
}  // namespace

struct RoutineScheduler::Entry {
    // Written out, not defaulted: make_unique value-initialises, which for a defaulted
    // constructor clears the whole entry before the member initialisers set it again.
    Entry() {}

    // What every step and every look for the next wake-up reads comes first.
    RoutineId id = 0;
    const Object* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    bool waiting = false;
    bool running = false;
    bool stopRequested = false;
    bool timeout = false;  // a named time-out, not a routine
    bool sleeping = false;  // in a list of sleepers (a timed wait with no token)
    WaitKind kind = WaitKind::NextFrame;
    double deadline = 0;
    std::uint64_t seq = 0;
    std::uint64_t frame = 0;  // clock frame when the wait began
    CancellationToken token;

    std::function<bool()> predicate;
    std::coroutine_handle<> resumeAt;
    bool* cancelledOut = nullptr;
    Routine routine;
    // A time-out instead of a routine.
    std::string timeoutName;
    std::function<void()> onTimeout;
    std::function<void()> onCancelled;

    bool OwnerGone() const { return owner && ownerLife.expired(); }
};

namespace detail {
void SuspendCurrentRoutine(std::coroutine_handle<> handle, WaitRequest& request, bool* cancelledOut) {
    if (!running || !running->_current) {
        EngineLog::Error("A routine waited outside the routine scheduler; it will not resume");
        return;
    }
    running->Suspend(handle, request, cancelledOut);
}
}  // namespace detail

RoutineScheduler::RoutineScheduler(Clock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineScheduler* RoutineScheduler::Running() {
    return running;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    auto it = PlaceIn(_entries, id);
    return it == _entries.end() ? nullptr : it->get();
}

RoutineId RoutineScheduler::Start(const Object* owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = ++_nextId;
    entry->owner = owner;
    if (owner) entry->ownerLife = owner->Life();
    entry->resumeAt = routine.GetHandle();
    entry->routine = std::move(routine);
    Entry& ref = *entry;
    const RoutineId id = ref.id;
    _entries.push_back(std::move(entry));
    _owners.Add(owner);
    Resume(ref);
    return Find(id) ? id : 0;
}

void RoutineScheduler::Suspend(std::coroutine_handle<> handle, WaitRequest& request, bool* cancelledOut) {
    Entry& e = *_current;
    e.waiting = true;
    e.kind = request.kind;
    e.resumeAt = handle;
    e.cancelledOut = cancelledOut;
    // Most waits have neither, and a resumed wait left the entry without either.
    if (request.predicate) e.predicate = std::move(request.predicate);
    if (request.token.CanBeCancelled() || e.token.CanBeCancelled()) e.token = std::move(request.token);
    e.seq = _nextSeq++;
    e.frame = _clock.FrameCount();
    switch (request.kind) {
        case WaitKind::GameTime:
            e.deadline = _clock.Time() + request.seconds;
            break;
        case WaitKind::RealTime:
            e.deadline = _clock.UnscaledTime() + request.seconds;
            break;
        default:
            e.deadline = 0;
            break;
    }
    if ((e.kind == WaitKind::GameTime || e.kind == WaitKind::RealTime) && !e.token.CanBeCancelled()) Sleep(e);
}

void RoutineScheduler::Sleep(Entry& e) {
    std::vector<Sleeper>& list = e.kind == WaitKind::GameTime ? _gameSleepers : _realSleepers;
    // After those of the same deadline, looked for from the end: a new wait mostly ends last.
    auto at = list.end();
    while (at != list.begin() && (at - 1)->deadline > e.deadline) --at;
    if (at == list.end())
        list.push_back(Sleeper{e.deadline, &e});
    else
        list.insert(at, Sleeper{e.deadline, &e});
    e.sleeping = true;
}

void RoutineScheduler::Wake(Entry& e) {
    if (!e.sleeping) return;
    e.sleeping = false;
    std::vector<Sleeper>& list = e.kind == WaitKind::GameTime ? _gameSleepers : _realSleepers;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->entry == &e) {
            list.erase(it);
            return;
        }
}

void RoutineScheduler::Resume(Entry& e) {
    const RoutineId id = e.id;
    Wake(e);
    e.waiting = false;
    if (e.cancelledOut && e.token.IsCancelled()) *e.cancelledOut = true;
    e.cancelledOut = nullptr;
    e.predicate = nullptr;

    if (!e.routine.Valid()) {  // a time-out
        auto callback = std::move(e.onTimeout);
        auto named = _timeouts.find(e.timeoutName);
        if (named != _timeouts.end() && named->second == id) _timeouts.erase(named);
        Finish(id);
        if (callback) {
            try {
                callback();
            } catch (const std::exception& ex) {
                EngineLog::Error(std::string("A time-out failed: ") + ex.what());
            }
        }
        return;
    }

    RoutineScheduler* previousRunning = running;
    Entry* previousCurrent = _current;
    running = this;
    _current = &e;
    e.running = true;
    e.resumeAt.resume();
    e.running = false;
    _current = previousCurrent;
    running = previousRunning;

    if (e.routine.Done()) {
        if (auto error = e.routine.GetHandle().promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                EngineLog::Error(std::string("A routine failed: ") + ex.what());
            } catch (...) {
                EngineLog::Error("A routine failed");
            }
        }
        Finish(id);
    } else if (e.stopRequested) {
        Finish(id);
    } else if (!e.waiting) {
        EngineLog::Error("A routine awaited something the scheduler does not know; it was stopped");
        Finish(id);
    }
}

void RoutineScheduler::Finish(RoutineId id) {
    auto it = PlaceIn(_entries, id);
    if (it == _entries.end()) return;
    std::unique_ptr<Entry> dying = std::move(*it);
    _entries.erase(it);
    Wake(*dying);
    if (!dying->timeout) _owners.Remove(dying->owner);
    if (!dying->timeoutName.empty()) {
        auto named = _timeouts.find(dying->timeoutName);
        if (named != _timeouts.end() && named->second == id) _timeouts.erase(named);
    }
    dying.reset();  // destroys the coroutine frame (and the routines it awaits)
}

void RoutineScheduler::Stop(RoutineId id) {
    Entry* e = Find(id);
    if (!e) return;
    if (e->running)
        e->stopRequested = true;
    else
        Finish(id);
}

void RoutineScheduler::StopAll(const Object* owner) {
    // Most objects own no routine: every component asks as it is destroyed.
    if (!_owners.Any(owner)) return;
    std::vector<RoutineId> ids;
    for (const auto& e : _entries)
        if (e->owner == owner && !e->timeout) ids.push_back(e->id);
    for (RoutineId id : ids) Stop(id);
}

void RoutineScheduler::StopEverything() {
    std::vector<RoutineId> ids;
    for (const auto& e : _entries) ids.push_back(e->id);
    for (RoutineId id : ids) Stop(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return PlaceIn(_entries, id) != _entries.end();
}

int RoutineScheduler::RunningCount(const Object* owner) const {
    if (!_owners.Any(owner)) return 0;
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [owner](const auto& e) { return e->owner == owner && !e->timeout; }));
}

// Asked in every step for every waiting routine that is not a sleeper: the timed checks are kept
// small enough to be inlined into the step, the guarded call of a condition goes apart.
inline bool RoutineScheduler::IsDue(const Entry& e, const Now& now) {
    if (e.token.IsCancelled()) return true;
    switch (e.kind) {
        // A frame wait, or a wait of no time, resumes in a later frame than the one it began in.
        case WaitKind::NextFrame:
            return now.frame > e.frame;
        case WaitKind::GameTime:
            return now.time >= e.deadline && (now.frame > e.frame || e.timeout);
        case WaitKind::RealTime:
            return now.unscaled >= e.deadline && (now.frame > e.frame || e.timeout);
        case WaitKind::Until:
            return PredicateHolds(e);
        case WaitKind::Cancelled:
            return false;
    }
    return false;
}

bool RoutineScheduler::PredicateHolds(const Entry& e) {
    try {
        return !e.predicate || e.predicate();
    } catch (const std::exception& ex) {
        EngineLog::Error(std::string("A routine's wait condition failed: ") + ex.what());
        return true;
    }
}

inline bool RoutineScheduler::OnlySleepersCount() const {
    return Object::WatchedDeaths() == _deathsSeen && AwakeCount() == 0;
}

void RoutineScheduler::Step() {
    // One look at every routine: those whose owner died without stopping them go first,
    // quietly, then the due ones resume in the order their waits were scheduled.
    // A routine resumed here may run a step of its own (a nested frame in a test): that one
    // works on lists of its own, the kept ones being in use.
    const std::uint64_t stepSeq = _nextSeq;
    std::vector<RoutineId> ownOrphans;
    std::vector<std::pair<std::uint64_t, RoutineId>> ownDue;
    const bool nested = _stepping > 0;
    std::vector<RoutineId>& orphans = nested ? ownOrphans : _orphans;
    std::vector<std::pair<std::uint64_t, RoutineId>>& due = nested ? ownDue : _due;
    orphans.clear();
    due.clear();
    struct Stepping {
        int& depth;
        explicit Stepping(int& d) : depth(d) { ++depth; }
        ~Stepping() { --depth; }
        Stepping(const Stepping&) = delete;
        Stepping& operator=(const Stepping&) = delete;
    } stepping(_stepping);
    const Now now{_clock.FrameCount(), _clock.Time() + kEpsilon, _clock.UnscaledTime() + kEpsilon};
    // Most steps have nothing to look at but the sleepers due.
    if (!OnlySleepersCount()) {
        const std::uint64_t deaths = Object::WatchedDeaths();
        bool ownerOfRunningGone = false;
        for (const auto& entry : _entries) {
            const Entry& e = *entry;
            if (e.running) {
                ownerOfRunningGone = ownerOfRunningGone || e.OwnerGone();
                continue;
            }
            if (e.OwnerGone())
                orphans.push_back(e.id);
            else if (e.waiting && !e.sleeping && e.seq < stepSeq && IsDue(e, now))
                due.emplace_back(e.seq, e.id);
        }
        // The orphans found end below; one running now is looked at again next step.
        if (!ownerOfRunningGone) _deathsSeen = deaths;
    }
    // The sleepers whose deadline has come (the owner of each was looked at above).
    for (int clock = 0; clock < 2; ++clock) {
        const std::vector<Sleeper>& list = clock == 0 ? _gameSleepers : _realSleepers;
        const double time = clock == 0 ? now.time : now.unscaled;
        for (const Sleeper& s : list) {
            if (s.deadline > time) break;
            const Entry& e = *s.entry;
            if (e.seq < stepSeq && (now.frame > e.frame || e.timeout) && !e.OwnerGone()) due.emplace_back(e.seq, e.id);
        }
    }
    for (RoutineId id : orphans) Finish(id);

    std::sort(due.begin(), due.end());
    for (const auto& [seq, id] : due) {
        Entry* e = Find(id);
        // Gone, or stopped and restarted waiting since: skip.
        if (!e || !e->waiting || e->seq != seq) continue;
        if (e->OwnerGone()) {
            Finish(id);
            continue;
        }
        Resume(*e);
    }
}

double RoutineScheduler::TimeUntilNextWakeUp() const {
    return NextWakeUp().seconds;
}

RoutineScheduler::WakeUp RoutineScheduler::NextWakeUp() const {
    double best = kInfinity;
    const double time = _clock.Time();
    const double unscaled = _clock.UnscaledTime();
    const double scale = _clock.TimeScale();
    auto untilGame = [&](double deadline) {
        // Already reached (a wait of no time) comes next frame even at time scale 0.
        const double left = deadline - time;
        if (left <= kEpsilon)
            best = 0;
        else if (scale > 0)
            best = std::min(best, left / scale);
    };
    auto untilReal = [&](double deadline) { best = std::min(best, std::max(0.0, deadline - unscaled)); };
    // Every routine is looked at unless only the sleepers count; of those, the lists' fronts
    // below are enough (a sleeper's token cannot be cancelled, or it would not sleep).
    if (!OnlySleepersCount()) {
        for (const auto& entry : _entries) {
            const Entry& e = *entry;
            if (e.OwnerGone()) {
                best = 0;  // ends in the next step
                continue;
            }
            if (e.token.IsCancelled()) best = 0;
            if (!e.waiting || e.sleeping) continue;
            switch (e.kind) {
                case WaitKind::NextFrame:
                case WaitKind::Until:
                    return {0, true};
                case WaitKind::GameTime:
                    untilGame(e.deadline);
                    break;
                case WaitKind::RealTime:
                    untilReal(e.deadline);
                    break;
                case WaitKind::Cancelled:
                    break;
            }
        }
    }
    // Of the sleepers the first of each clock comes first.
    if (!_gameSleepers.empty()) untilGame(_gameSleepers.front().deadline);
    if (!_realSleepers.empty()) untilReal(_realSleepers.front().deadline);
    return {best, false};
}

bool RoutineScheduler::Polling() const {
    return NextWakeUp().polling;
}

void RoutineScheduler::StartTimeout(const std::string& name, double seconds, bool realtime,
                                    std::function<void()> onTimeout, std::function<void()> onCancelled) {
    CancelTimeout(name);
    auto entry = std::make_unique<Entry>();
    entry->id = ++_nextId;
    entry->timeout = true;
    entry->timeoutName = name;
    entry->onTimeout = std::move(onTimeout);
    entry->onCancelled = std::move(onCancelled);
    entry->waiting = true;
    entry->kind = realtime ? WaitKind::RealTime : WaitKind::GameTime;
    entry->deadline = (realtime ? _clock.UnscaledTime() : _clock.Time()) + seconds;
    entry->seq = _nextSeq++;
    _timeouts[name] = entry->id;
    Sleep(*entry);
    _entries.push_back(std::move(entry));
}

bool RoutineScheduler::CancelTimeout(const std::string& name) {
    auto named = _timeouts.find(name);
    if (named == _timeouts.end()) return false;
    const RoutineId id = named->second;
    _timeouts.erase(named);
    std::function<void()> onCancelled;
    if (Entry* e = Find(id)) onCancelled = std::move(e->onCancelled);
    Finish(id);
    if (onCancelled) onCancelled();
    return true;
}

void RoutineScheduler::CancelAllTimeouts() {
    std::vector<std::string> names;
    for (const auto& [name, id] : _timeouts) names.push_back(name);
    for (const auto& name : names) CancelTimeout(name);
}

bool RoutineScheduler::IsTimeoutRunning(const std::string& name) const {
    return _timeouts.count(name) > 0;
}

CancellationToken RoutineScheduler::NewToken(const std::string& name) {
    CancelToken(name);
    auto [it, inserted] = _tokens.emplace(name, CancellationSource{});
    _tokenOrder.push_back(name);
    return it->second.Token();
}

bool RoutineScheduler::CancelToken(const std::string& name) {
    std::erase(_tokenOrder, name);
    auto it = _tokens.find(name);
    if (it == _tokens.end()) return false;
    CancellationSource source = it->second;
    _tokens.erase(it);
    source.Cancel();
    return true;
}

void RoutineScheduler::CancelAllTokens() {
    const auto names = _tokenOrder;
    for (const auto& name : names) CancelToken(name);
    _tokenOrder.clear();
}

bool RoutineScheduler::HasToken(const std::string& name) const {
    return _tokens.count(name) > 0;
}
