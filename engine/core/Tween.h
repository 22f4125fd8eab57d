#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Clock;
class Transform;
class TweenManager;
struct TweenCore;

namespace detail {
// What holds a tween's state counts here: its handles, the manager's list, a parent sequence.
// Tweens live on the engine's one thread, so the count is a plain int (no atomics for each copy,
// as a shared pointer has), and the state is kept for the next tween when it drops to zero.
struct TweenHeld {
    int holds = 0;
    // Here rather than in the core, so that the many looks at a handle (a kill of a tween long
    // gone, is it still running) are made inline by the caller.
    bool active = true;  // not killed, not ended
    bool inSequence = false;  // driven by a parent sequence
};
void TweenReleased(TweenHeld* core);  // the last hold went (in Tween.cpp)

// A counted hold on a tween's state. T is complete only where it is dereferenced (Tween.cpp).
template <typename T>
class TweenHold {
public:
    TweenHold() = default;
    explicit TweenHold(TweenHeld* core) : _p(core) {
        if (_p) ++_p->holds;
    }
    TweenHold(const TweenHold& other) : TweenHold(other._p) {}
    TweenHold(TweenHold&& other) noexcept : _p(std::exchange(other._p, nullptr)) {}
    TweenHold& operator=(const TweenHold& other) noexcept {
        if (other._p) ++other._p->holds;
        Drop(std::exchange(_p, other._p));
        return *this;
    }
    TweenHold& operator=(TweenHold&& other) noexcept {
        if (this != &other) Drop(std::exchange(_p, std::exchange(other._p, nullptr)));
        return *this;
    }
    ~TweenHold() { Drop(_p); }
    void Reset() { Drop(std::exchange(_p, nullptr)); }
    T* get() const { return static_cast<T*>(_p); }
    const TweenHeld* held() const { return _p; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const TweenHold& other) const { return _p == other._p; }

private:
    static void Drop(TweenHeld* p) {
        if (p && --p->holds == 0) TweenReleased(p);
    }
    TweenHeld* _p = nullptr;
};
}  // namespace detail
using TweenCoreHold = detail::TweenHold<TweenCore>;

enum class LoopType { Restart, Yoyo };

// A handle on a running tween or sequence (copies share the tween). Tweens start on the frame
// after they are made, read their start value when they start (after any delay), run on game
// time unless SetUpdate(true), and are removed when complete or killed. A tween whose target
// object dies is killed silently. Setters return the handle for chaining:
//
//   Tween::Move(card.GetTransform(), dest, 0.8f).SetEase(Ease::OutQuad).OnComplete([&] { ... });
//
// Made through the current engine's TweenManager.
class Tween {
public:
    Tween() = default;

    // ---- transforms ----
    static Tween Move(Transform& target, Vector3 to, float duration);
    static Tween LocalMove(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, float to, float duration);
    static Tween Rotate(Transform& target, Vector3 toEuler, float duration);  // world Euler degrees
    static Tween LocalRotate(Transform& target, Vector3 toEuler, float duration);
    // Arcs to `to` (world) in numJumps hops of height jumpPower; x and z follow the ease, y the arcs.
    static Tween Jump(Transform& target, Vector3 to, float jumpPower, int numJumps, float duration);
    static Tween LocalJump(Transform& target, Vector3 to, float jumpPower, int numJumps, float duration);
    // Shakes around the current value and settles back on it. vibrato: oscillations over the run;
    // elasticity 0..1: how far it swings back past the start.
    static Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchRotation(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);

    // ---- values (target: the object whose death kills the tween, may be null) ----
    static Tween Float(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                       float to, float duration);
    static Tween Vector(const Object* target, std::function<Vector3()> getter,
                        std::function<void(Vector3)> setter, Vector3 to, float duration);
    static Tween ColorTo(const Object* target, std::function<Color()> getter,
                         std::function<void(Color)> setter, Color to, float duration);
    // Alpha of anything: through a getter and setter, or of a Color reached through a provider.
    static Tween Fade(const Object* target, std::function<float()> getAlpha,
                      std::function<void(float)> setAlpha, float to, float duration);
    static Tween Fade(const Object* target, std::function<Color&()> color, float to, float duration);
    // Calls back after delay seconds (a tween with nothing to animate).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    // ---- sequences ----
    static Tween Sequence();
    // Appends at the end; Join runs with the last appended (or joined) one; Insert at a time.
    // A tween put in a sequence is driven by it alone (its own delay counts before its start).
    Tween& Append(Tween tween);
    Tween& Join(Tween tween);
    Tween& Insert(float atTime, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);  // shifts everything already in the sequence
    Tween& AppendCallback(std::function<void()> callback);
    Tween& InsertCallback(float atTime, std::function<void()> callback);

    // ---- settings ----
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: -1 for ever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled (real) time, so it runs when the time scale is 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTarget(const Object* target);
    Tween& SetAutoKill(bool autoKill);  // false: stays after completing (can be restarted)
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // ---- control ----
    // complete = true: jumps to the end first (values and OnComplete) before going.
    void Kill(bool complete = false) {
        // Most kills find the tween gone already (a card's last move, long over): only this look.
        // A tween in a sequence is driven by it.
        if (_core && _core.held()->active && !_core.held()->inSequence) KillRunning(complete);
    }
    void Complete();
    void Pause();
    void Play();
    void Restart();
    bool IsActive() const { return _core && _core.held()->active; }  // not killed
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;  // infinity for endless loops
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Kill every tween whose target is the object (or, for a Transform target, its GameObject).
    // Returns how many went.
    static int KillTweensOf(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static void KillAll(bool complete = false);

    explicit operator bool() const { return IsActive(); }
    // Internal: hands a made tween to the current engine's manager.
    static Tween Register(TweenCoreHold core);
    bool operator==(const Tween& other) const { return _core == other._core; }

private:
    friend class TweenManager;
    explicit Tween(TweenCoreHold core) : _core(std::move(core)) {}
    void KillRunning(bool complete);
    TweenCoreHold _core;
};

// Advances the tweens of one engine; the frame loop calls Step once per frame.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    // Tweens made during a frame start on the next one; the clock tells which frame is current.
    void SetClock(const Clock* clock) { _clock = clock; }
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // deltaTime scaled by the time scale, unscaledDeltaTime not; frame: the clock's frame count.
    void Step(double deltaTime, double unscaledDeltaTime, std::uint64_t frame);
    int ActiveCount() const;
    // Something moves: a tween is playing (counting a delay as playing).
    bool Animating() const;
    // Unscaled seconds until the first playing tween ends (its delay counted), 0 when one runs
    // for ever, infinity when none plays or only game-time ones under time scale 0.
    double TimeUntilNextEnd(double timeScale) const;

    // Used by Tween.
    void Add(const TweenCoreHold& core);
    void RemoveFromTop(const TweenCore* core);
    void Retarget(const TweenCore* core);  // the core's target changed
    int KillTarget(const void* target, bool complete);
    bool HasTarget(const void* target) const;
    void KillAll(bool complete);
    std::uint64_t CurrentFrame() const { return _frame; }

private:
    // A top-level tween in the order made. Its target is kept beside it, so a search by target
    // reads no tween that does not match.
    struct Slot {
        const void* target = nullptr;
        const void* owner = nullptr;
        TweenCoreHold core;  // null: taken out; the slot goes at the next compaction
    };
    // How many slots hold a target or owner in each of 8,192 buckets (by a hash of the pointer; a
    // slot counts once for each of the two it has). A search for a target whose bucket counts none
    // (most: every card asks as it stops at rest) reads no slot; a bucket shared by chance costs a
    // search of the whole list, so there are buckets enough for the hundred and more tweens (two
    // keys each) the deal keeps at once: with 2,048, one search in eight read the list for nothing.
    class TargetCounts {
    public:
        TargetCounts() : _buckets(kBuckets, 0) {}
        void Add(const void* key) { ++_buckets[Bucket(key)]; }
        void Remove(const void* key) { --_buckets[Bucket(key)]; }
        bool Any(const void* key) const { return _buckets[Bucket(key)] != 0; }
        void Clear() { std::fill(_buckets.begin(), _buckets.end(), 0u); }

    private:
        static constexpr int kBits = 13;
        static constexpr std::size_t kBuckets = std::size_t{1} << kBits;
        // Fibonacci hashing: the top bits of the product spread pointers that differ in low bits.
        static std::size_t Bucket(const void* key) {
            return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >>
                                            (64 - kBits));
        }
        std::vector<std::uint32_t> _buckets;
    };
    // Inline: every tween listed or leaving passes here (a thousand times a game).
    void Count(const Slot& slot) {
        if (slot.target) _targets.Add(slot.target);
        if (slot.owner) _targets.Add(slot.owner);
    }
    void Uncount(const Slot& slot) {
        if (slot.target) _targets.Remove(slot.target);
        if (slot.owner) _targets.Remove(slot.owner);
    }
    // The slot's tween left: it no longer counts for its target, at once (a search by target
    // made by a callback later in the same step reads no slot for it). The slot itself goes at
    // the next compaction.
    void Unlist(Slot& slot) {
        Uncount(slot);
        slot.target = nullptr;
        slot.owner = nullptr;
    }
    Slot* SlotOf(const TweenCore* core);
    // Notes that the tween at that place may have left the list (ended, killed, adopted).
    void MayBeGone(std::size_t slot) { _firstGone = std::min(_firstGone, slot); }
    // Drops the emptied slots and the tweens that ended or joined a sequence, in order.
    void Compact();
    std::vector<Slot> _tweens;
    TargetCounts _targets;
    // No slot before this one can have left the list since the last compaction (none: past the
    // end), so a compaction reads no core before it.
    std::size_t _firstGone = static_cast<std::size_t>(-1);
    const Clock* _clock = nullptr;
    std::uint64_t _frame = 0;
    int _stepping = 0;  // inside Step: removals wait for its end
};
