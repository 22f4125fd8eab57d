#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

[[gnu::noinline]] void CallGuarded(const std::function<void()>& f, const char* what) {
    try {
        f();
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("A tween's ") + what + " failed: " + e.what());
    } catch (...) {
        EngineLog::Error(std::string("A tween's ") + what + " failed");
    }
}
// Most callbacks asked for are not set: those cost only the look.
inline void Call(const std::function<void()>& f, const char* what) {
    if (f) CallGuarded(f, what);
}
}  // namespace

struct TweenCore : detail::TweenHeld {
    enum class Kind { Tweener, Sequence };
    // Written out, not defaulted: a value-initialised defaulted constructor would first clear the
    // whole core (hundreds of bytes, for every card move) before the member initialisers below set
    // it again. Every member has an initialiser or a constructor.
    TweenCore() {}

    Kind kind = Kind::Tweener;

    // Target: what KillTweensOf matches, and the life that ends the tween.
    const void* target = nullptr;
    const void* targetOwner = nullptr;
    std::weak_ptr<const void> life;
    bool hasLife = false;

    double duration = 0;  // one loop
    double delay = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    std::function<void()> onComplete;
    // What most tweens (a card's move or scale, made and dropped by the hundred every game) never
    // have: made on first need, so a tween is small to make and to drop.
    struct Hooks {
        std::function<void()> onStart, onUpdate, onKill;
        std::function<void()> capture;                      // a value tween: reads start values
        std::function<void(float eased, float raw)> apply;  // and sets the value at a progress
    };
    std::unique_ptr<Hooks> hooks;
    Hooks& MakeHooks() {
        if (!hooks) hooks = std::make_unique<Hooks>();
        return *hooks;
    }

    // active and inSequence: in TweenHeld.
    bool playing = true;
    bool complete = false;
    bool started = false;  // start values read
    double delayElapsed = 0;
    double position = 0;  // 0 .. duration * loops
    std::uint64_t createdFrame = 0;
    TweenManager* manager = nullptr;
    std::size_t slot = 0;  // its place in the manager's list while it is there
    TweenCore* nextSpare = nullptr;  // the next kept core while this one waits to be used again

    // Tweener: a value through hooks->capture and hooks->apply, or a transform's vector (position, scale or rotation) eased from its start value, kept
    // here rather than in closures: these are most tweens, made and dropped for every card move.
    Transform* vectorTarget = nullptr;
    Vector3 (Transform::*vectorGet)() const = nullptr;
    void (Transform::*vectorSet)(Vector3) = nullptr;
    Vector3 vectorFrom;
    Vector3 vectorTo;

    // Sequence.
    struct Item {
        TweenCoreHold tween;  // null: a callback
        double start = 0;
        std::function<void()> callback;
    };
    std::vector<Item> items;
    double lastAppendStart = 0;
    double seqLocal = -1;  // position inside the current loop; -1 before the start
    int seqLoop = 0;

    bool TargetDead() const { return hasLife && life.expired(); }
    bool Infinite() const { return loops < 0; }
    int LoopCount() const { return loops < 0 ? 1 : std::max(loops, 1); }
    // Length inside a parent sequence (endless loops count once there).
    double TotalInSequence() const { return delay + duration * LoopCount(); }
    double Total() const { return Infinite() ? kInfinity : duration * LoopCount(); }

    void RecomputeSequenceDuration() {
        double end = 0;
        for (const auto& item : items)
            end = std::max(end, item.start + (item.tween ? item.tween->TotalInSequence() : 0));
        duration = end;
    }

    void Start() {
        if (started) return;
        started = true;
        if (kind == Kind::Tweener && !TargetDead()) {
            if (vectorTarget)
                vectorFrom = (vectorTarget->*vectorGet)();
            else if (hooks && hooks->capture)
                hooks->capture();
        }
        if (hooks) Call(hooks->onStart, "OnStart");
    }

    // Sets the tween to `pos` (0 .. Total). forward: the direction time moves (callbacks, completion).
    void Goto(double pos) {
        Start();
        if (kind == Kind::Tweener) {
            if (TargetDead() || (!vectorTarget && !(hooks && hooks->apply))) return;
            float raw = 1;
            if (loops == 1 && duration > 0) {
                // One loop (most tweens): what the loop arithmetic below gives, without it.
                raw = pos >= duration ? 1.0f : static_cast<float>(pos / duration);
            } else if (duration > 0) {
                const double loopsDone = std::floor(pos / duration);
                int loop = static_cast<int>(loopsDone);
                double local = pos - loopsDone * duration;
                if (!Infinite() && loop >= LoopCount()) {
                    loop = LoopCount() - 1;
                    local = duration;
                } else if (local == 0 && loop > 0 && pos > 0 && !Infinite() && pos >= Total()) {
                    loop -= 1;
                    local = duration;
                }
                raw = static_cast<float>(local / duration);
                if (loopType == LoopType::Yoyo && loop % 2 == 1) raw = 1 - raw;
            }
            try {
                if (vectorTarget)
                    (vectorTarget->*vectorSet)(Vector3::LerpUnclamped(vectorFrom, vectorTo, EvaluateEase(ease, raw)));
                else
                    hooks->apply(EvaluateEase(ease, raw), raw);
            } catch (const std::exception& e) {
                EngineLog::Error(std::string("A tween failed: ") + e.what());
            }
            return;
        }
        GotoSequence(pos);
    }

    void Rewind() {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->tween && it->tween->started) {
                it->tween->Goto(0);
                it->tween->complete = false;
                it->tween->Rewind();
            }
        seqLocal = -1;
    }

    void Sweep(double from, double to) {
        if (to >= from) {
            for (auto& item : items) {
                if (!item.tween) {
                    if ((item.start > from || (from < 0 && item.start >= 0)) && item.start <= to)
                        Call(item.callback, "callback");
                    continue;
                }
                TweenCore& t = *item.tween;
                const double end = item.start + t.TotalInSequence();
                if (item.start > to || end < from) continue;
                SetChild(t, to - item.start, true);
            }
        } else {
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                auto& item = *it;
                if (!item.tween) {
                    if (item.start >= to && item.start < from) Call(item.callback, "callback");
                    continue;
                }
                TweenCore& t = *item.tween;
                const double end = item.start + t.TotalInSequence();
                if (!t.started || item.start > from || end < to) continue;
                SetChild(t, to - item.start, false);
            }
        }
    }

    static void SetChild(TweenCore& t, double local, bool forward) {
        const double inner = local - t.delay;
        const double total = t.duration * t.LoopCount();
        if (inner < 0) {
            if (t.started) t.Goto(0);
            return;
        }
        t.Goto(std::min(inner, total));
        if (forward && inner >= total && !t.complete) {
            t.complete = true;
            Call(t.onComplete, "OnComplete");
        }
        if (!forward) t.complete = false;
    }

    void GotoSequence(double pos) {
        int loop = 0;
        double local = pos;
        if (duration > 0) {
            loop = static_cast<int>(std::floor(pos / duration));
            local = pos - loop * duration;
            if (!Infinite() && loop >= LoopCount()) {
                loop = LoopCount() - 1;
                local = duration;
            }
        } else {
            local = 0;
        }
        auto directed = [&](int l, double q) {
            return loopType == LoopType::Yoyo && l % 2 == 1 ? duration - q : q;
        };
        if (loop != seqLoop) {
            // Finish the loop we were in, then enter the new one from its start.
            const bool wasBackward = loopType == LoopType::Yoyo && seqLoop % 2 == 1;
            Sweep(seqLocal, wasBackward ? 0 : duration);
            seqLoop = loop;
            if (loopType == LoopType::Restart) {
                Rewind();
                seqLocal = -1;
            } else {
                seqLocal = directed(loop, 0);
            }
        }
        const double target = directed(loop, local);
        Sweep(seqLocal, target);
        seqLocal = target;
    }

    void ResetState() {
        position = 0;
        delayElapsed = 0;
        complete = false;
        seqLoop = 0;
    }
};

// ---- manager ----

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Add(const TweenCoreHold& core) {
    core->manager = this;
    core->createdFrame = _clock ? _clock->FrameCount() : _frame;
    core->slot = _tweens.size();
    Slot& slot = _tweens.emplace_back();
    slot.target = core->target;
    slot.owner = core->targetOwner;
    slot.core = core;
    Count(slot);
}

TweenManager::Slot* TweenManager::SlotOf(const TweenCore* core) {
    if (core->slot >= _tweens.size()) return nullptr;
    Slot& slot = _tweens[core->slot];
    return slot.core.get() == core ? &slot : nullptr;
}

void TweenManager::RemoveFromTop(const TweenCore* core) {
    MayBeGone(core->slot);
    Slot* slot = SlotOf(core);
    if (!slot) return;
    Unlist(*slot);
    // While Step runs, the tweens stay in the list (Step walks it by position) and leave at its
    // end: a killed or adopted one is passed over meanwhile. Otherwise the slot is emptied in
    // place (the list keeps its order).
    if (_stepping == 0) slot->core.Reset();
}

void TweenManager::Retarget(const TweenCore* core) {
    if (Slot* slot = SlotOf(core)) {
        Uncount(*slot);
        slot->target = core->target;
        slot->owner = core->targetOwner;
        Count(*slot);
    }
}

void TweenManager::Compact() {
    if (_firstGone >= _tweens.size()) {
        _firstGone = static_cast<std::size_t>(-1);
        return;
    }
    const std::size_t from = _firstGone;
    _firstGone = static_cast<std::size_t>(-1);
    // The places before the first that may have gone stay as they are (most frames: all).
    std::size_t kept = from;
    for (std::size_t i = from; i < _tweens.size(); ++i) {
        Slot& s = _tweens[i];
        if (s.core && s.core->active && !s.core->inSequence) {
            if (kept != i) {
                Slot& to = _tweens[kept];
                to.target = s.target;
                to.owner = s.owner;
                to.core = std::move(s.core);
                to.core->slot = kept;
            }
            ++kept;
        } else if (s.core) {
            Unlist(s);
        }
    }
    _tweens.resize(kept);
}

namespace {
void KillCore(TweenCore& t, bool complete) {
    if (!t.active) return;
    if (complete && !t.complete && !t.TargetDead()) {
        const double end = t.Infinite() ? t.duration : t.Total();
        t.delayElapsed = t.delay;
        t.position = end;
        t.Goto(end);
        t.complete = true;
        Call(t.onComplete, "OnComplete");
    }
    t.active = false;
    t.playing = false;
    if (t.hooks) Call(t.hooks->onKill, "OnKill");
}

// Advances one top-level tween; false when it is finished and should leave the list.
bool Advance(TweenCore& t, double dt) {
    if (!t.active) return false;
    if (t.TargetDead()) {
        t.active = false;
        return false;
    }
    if (!t.playing || t.complete) return true;
    if (t.delayElapsed < t.delay) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return true;
        dt = t.delayElapsed - t.delay;
        t.delayElapsed = t.delay;
    }
    t.position += dt;
    const double total = t.Total();
    if (t.position >= total) {
        t.position = total;
        t.Goto(total);
        if (!t.active) return false;
        if (t.hooks) Call(t.hooks->onUpdate, "OnUpdate");
        t.complete = true;
        Call(t.onComplete, "OnComplete");
        if (t.autoKill && t.active) {
            t.active = false;
            if (t.hooks) Call(t.hooks->onKill, "OnKill");
            return false;
        }
        return t.active;
    }
    t.Goto(t.position);
    if (t.hooks) Call(t.hooks->onUpdate, "OnUpdate");
    return t.active;
}
}  // namespace

void TweenManager::Step(double deltaTime, double unscaledDeltaTime, std::uint64_t frame) {
    _frame = frame;
    // Callbacks may make, kill or adopt tweens while this runs: made ones are appended past
    // `count` (they start next frame anyway), and none leaves the list until the end, so each
    // core stays alive and in place while it is advanced.
    ++_stepping;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // By pointer: a callback that makes a tween may move the slots.
        TweenCore* core = _tweens[i].core.get();
        if (!core) continue;
        TweenCore& t = *core;
        if (!t.active || t.inSequence) continue;
        // Starts on the frame after it was made. The list is in the order made, so every tween
        // past the first one made this frame was made this frame too: none of them runs yet.
        if (t.createdFrame >= frame) break;
        if (!Advance(t, t.unscaled ? unscaledDeltaTime : deltaTime)) {
            t.active = false;
            MayBeGone(i);
            // Callbacks may have moved the slots (not the tween's place among them).
            Slot& slot = _tweens[i];
            if (slot.target || slot.owner) Unlist(slot);
        }
    }
    --_stepping;
    if (_stepping == 0) {
        if (_firstGone < _tweens.size())
            Compact();
        else
            _firstGone = static_cast<std::size_t>(-1);  // most frames: nothing left
    }
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const Slot& s) {
        return s.core && s.core->active && !s.core->inSequence;
    }));
}

bool TweenManager::Animating() const {
    return std::any_of(_tweens.begin(), _tweens.end(), [](const Slot& s) {
        return s.core && s.core->active && !s.core->inSequence && s.core->playing && !s.core->complete;
    });
}

double TweenManager::TimeUntilNextEnd(double timeScale) const {
    double best = kInfinity;
    for (const Slot& s : _tweens) {
        const TweenCore* t = s.core.get();
        if (!t || !t->active || t->inSequence || !t->playing || t->complete) continue;
        if (t->Infinite()) return 0;
        const double left = std::max(0.0, t->delay - t->delayElapsed) + std::max(0.0, t->Total() - t->position);
        if (t->unscaled)
            best = std::min(best, left);
        else if (timeScale > 0)
            best = std::min(best, left / timeScale);
    }
    return best;
}

namespace {
// KillTarget's search, apart so that the many calls that find nothing pay for no more than the
// look at the counts (Slots: the manager's list).
template <typename Slots>
[[gnu::noinline]] int KillMatching(TweenManager& manager, const Slots& tweens, const void* target, bool complete) {
    auto matches = [target](const TweenCore& t) {
        return t.active && !t.inSequence && (t.target == target || t.targetOwner == target);
    };
    std::vector<TweenCoreHold> hits;
    for (const auto& s : tweens)
        if ((s.target == target || s.owner == target) && s.core && matches(*s.core)) hits.push_back(s.core);
    if (hits.empty()) return 0;
    // The callbacks run on kill may make or kill others: only the ones found here go, each if
    // still running when its turn comes.
    int n = 0;
    for (const auto& t : hits)
        if (matches(*t)) {
            KillCore(*t, complete);
            ++n;
            // Taken out as Kill takes a tween out: at once outside Step, at its end inside.
            manager.RemoveFromTop(t.get());
        }
    return n;
}
}  // namespace

int TweenManager::KillTarget(const void* target, bool complete) {
    // Most calls find nothing (a card stopped at rest): no slot is read for those.
    if (!target || !_targets.Any(target)) return 0;
    return KillMatching(*this, _tweens, target, complete);
}

bool TweenManager::HasTarget(const void* target) const {
    if (!target || !_targets.Any(target)) return false;
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const Slot& s) {
        return (s.target == target || s.owner == target) && s.core && s.core->active && !s.core->inSequence;
    });
}

void TweenManager::KillAll(bool complete) {
    std::vector<TweenCoreHold> snapshot;
    snapshot.reserve(_tweens.size());
    for (const Slot& s : _tweens)
        if (s.core) snapshot.push_back(s.core);
    for (const auto& t : snapshot) KillCore(*t, complete);
    MayBeGone(0);
    if (_stepping == 0) {
        // The callbacks run on kill may have made new ones: they go as well, as before.
        _tweens.clear();
        _targets.Clear();
        _firstGone = static_cast<std::size_t>(-1);
    }  // inside Step the killed ones leave at its end
}

// ---- making tweens ----

namespace {
TweenManager& Manager() {
    return Engine::Current().Tweens();
}

// Cores whose last hold went, made afresh and kept for the next tweens: hundreds come and go
// every game, and a kept one costs no trip to the allocator either way. They are chained through
// the cores themselves, so taking or keeping one touches no list of pointers.
constexpr int kMaxSpareCores = 256;
thread_local bool spareCoresGone = false;  // a handle let go during the thread's exit
struct SpareCores {
    TweenCore* first = nullptr;
    int count = 0;
    ~SpareCores() {
        spareCoresGone = true;
        while (first) std::unique_ptr<TweenCore> dying(std::exchange(first, first->nextSpare));
    }
};
SpareCores& Spares() {
    thread_local SpareCores spares;
    return spares;
}

[[gnu::always_inline]] inline TweenCoreHold TakeCore() {
    SpareCores& spares = Spares();
    TweenCore* core = spares.first;
    if (!core) return TweenCoreHold(std::make_unique<TweenCore>().release());
    spares.first = std::exchange(core->nextSpare, nullptr);
    --spares.count;
    return TweenCoreHold(core);
}
}  // namespace

void detail::TweenReleased(TweenHeld* held) {
    std::unique_ptr<TweenCore> core(static_cast<TweenCore*>(held));
    if (spareCoresGone) return;
    SpareCores& spares = Spares();
    if (spares.count >= kMaxSpareCores) return;
    // Made afresh now, so what the old tween held (callbacks and their captures) goes with it.
    std::destroy_at(core.get());
    std::construct_at(core.get());
    core->nextSpare = spares.first;
    spares.first = core.release();
    ++spares.count;
}

namespace {

// Inline in each maker: a card's move or scale is made hundreds of times a game.
[[gnu::always_inline]] inline TweenCoreHold NewCore(const Object* target, const void* owner, float duration) {
    TweenCoreHold core = TakeCore();
    core->target = target;
    core->targetOwner = owner;
    if (target) {
        core->life = target->Life();
        core->hasLife = true;
    }
    core->duration = std::max(0.0f, duration);
    return core;
}

template <typename V>
TweenCoreHold ValueCore(const Object* target, const void* owner, std::function<V()> get,
                                     std::function<void(V)> set, V to, float duration,
                                     V (*lerp)(V, V, float)) {
    auto core = NewCore(target, owner, duration);
    auto from = std::make_shared<V>();
    TweenCore::Hooks& hooks = core->MakeHooks();
    hooks.capture = [from, get] { *from = get(); };
    hooks.apply = [from, set, to, lerp](float e, float) { set(lerp(*from, to, e)); };
    return core;
}

float LerpF(float a, float b, float t) {
    return Mathf::LerpUnclamped(a, b, t);
}
Vector3 LerpV(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Color LerpC(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Tween TransformVector3(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                       Vector3 to, float duration);

float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    float s = std::sin(t * Mathf::Pi * static_cast<float>(std::max(vibrato, 1)));
    if (s < 0) s *= Mathf::Clamp01(elasticity);
    return s * (1 - t);
}
}  // namespace

namespace {
// Flattened: the making and the listing of a card's move or scale (hundreds a game) in one body.
[[gnu::flatten]] Tween TransformVector3(Transform& t, Vector3 (Transform::*get)() const,
                                        void (Transform::*set)(Vector3), Vector3 to, float duration) {
    auto core = NewCore(&t, &t.GetGameObject(), duration);
    core->vectorTarget = &t;
    core->vectorGet = get;
    core->vectorSet = set;
    core->vectorTo = to;
    return Tween::Register(std::move(core));
}

Tween JumpTween(Transform& t, bool local, Vector3 to, float power, int jumps, float duration) {
    Transform* tp = &t;
    auto core = NewCore(tp, &t.GetGameObject(), duration);
    auto from = std::make_shared<Vector3>();
    jumps = std::max(jumps, 1);
    TweenCore::Hooks& hooks = core->MakeHooks();
    hooks.capture = [from, tp, local] { *from = local ? tp->LocalPosition() : tp->Position(); };
    hooks.apply = [from, tp, local, to, power, jumps](float e, float raw) {
        Vector3 p = Vector3::LerpUnclamped(*from, to, e);
        const float phase = raw * static_cast<float>(jumps);
        const float f = raw >= 1 ? 0 : phase - std::floor(phase);
        p.y = Mathf::LerpUnclamped(from->y, to.y, raw) + power * 4 * f * (1 - f);
        if (local)
            tp->SetLocalPosition(p);
        else
            tp->SetPosition(p);
    };
    return Tween::Register(core);
}

Tween PunchTween(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                 Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* tp = &t;
    auto core = NewCore(tp, &t.GetGameObject(), duration);
    auto from = std::make_shared<Vector3>();
    TweenCore::Hooks& hooks = core->MakeHooks();
    hooks.capture = [from, tp, get] { *from = (tp->*get)(); };
    hooks.apply = [from, tp, set, punch, vibrato, elasticity](float e, float) {
        (tp->*set)(*from + punch * PunchCurve(e, vibrato, elasticity));
    };
    return Tween::Register(core);
}
}  // namespace

Tween Tween::Register(TweenCoreHold core) {
    Manager().Add(core);
    return Tween(std::move(core));
}

Tween Tween::Move(Transform& t, Vector3 to, float d) {
    return TransformVector3(t, &Transform::Position, &Transform::SetPosition, to, d);
}
Tween Tween::LocalMove(Transform& t, Vector3 to, float d) {
    return TransformVector3(t, &Transform::LocalPosition, &Transform::SetLocalPosition, to, d);
}
Tween Tween::Scale(Transform& t, Vector3 to, float d) {
    return TransformVector3(t, &Transform::LocalScale, &Transform::SetLocalScale, to, d);
}
Tween Tween::Scale(Transform& t, float to, float d) {
    return Scale(t, Vector3{to, to, to}, d);
}
Tween Tween::Rotate(Transform& t, Vector3 to, float d) {
    return TransformVector3(t, &Transform::EulerAngles, &Transform::SetEulerAngles, to, d);
}
Tween Tween::LocalRotate(Transform& t, Vector3 to, float d) {
    return TransformVector3(t, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, to, d);
}
Tween Tween::Jump(Transform& t, Vector3 to, float power, int jumps, float d) {
    return JumpTween(t, false, to, power, jumps, d);
}
Tween Tween::LocalJump(Transform& t, Vector3 to, float power, int jumps, float d) {
    return JumpTween(t, true, to, power, jumps, d);
}
Tween Tween::PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchTween(t, &Transform::LocalScale, &Transform::SetLocalScale, punch, d, vibrato, elasticity);
}
Tween Tween::PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchTween(t, &Transform::LocalPosition, &Transform::SetLocalPosition, punch, d, vibrato,
                      elasticity);
}
Tween Tween::PunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchTween(t, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, punch, d, vibrato,
                      elasticity);
}

Tween Tween::Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                   float d) {
    return Tween::Register(ValueCore<float>(target, nullptr, std::move(get), std::move(set), to, d, &LerpF));
}
Tween Tween::Vector(const Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                    Vector3 to, float d) {
    return Tween::Register(
        ValueCore<Vector3>(target, nullptr, std::move(get), std::move(set), to, d, &LerpV));
}
Tween Tween::ColorTo(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                     Color to, float d) {
    return Tween::Register(ValueCore<Color>(target, nullptr, std::move(get), std::move(set), to, d, &LerpC));
}
Tween Tween::Fade(const Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                  float to, float d) {
    return Float(target, std::move(getAlpha), std::move(setAlpha), to, d);
}
Tween Tween::Fade(const Object* target, std::function<Color&()> color, float to, float d) {
    return Float(
        target, [color] { return color().a; }, [color](float a) { color().a = a; }, to, d);
}
Tween Tween::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = NewCore(nullptr, nullptr, 0);
    core->delay = std::max(0.0f, delay);
    core->unscaled = ignoreTimeScale;
    core->onComplete = std::move(callback);
    return Tween::Register(core);
}

Tween Tween::Sequence() {
    auto core = NewCore(nullptr, nullptr, 0);
    core->kind = TweenCore::Kind::Sequence;
    core->ease = Ease::Linear;
    return Tween::Register(core);
}

// ---- sequence building ----

namespace {
bool Adoptable(TweenCore* seq, const Tween& child, const TweenCoreHold& core) {
    if (!seq || seq->kind != TweenCore::Kind::Sequence) {
        EngineLog::Error("Tweens can only be added to a sequence");
        return false;
    }
    if (!core || !core->active || core->inSequence || core.get() == seq) {
        EngineLog::Error("A tween can be added to one sequence once");
        return false;
    }
    (void)child;
    return true;
}
}  // namespace

Tween& Tween::Insert(float at, Tween tween) {
    if (!Adoptable(_core.get(), tween, tween._core)) return *this;
    auto child = tween._core;
    if (child->manager) child->manager->RemoveFromTop(child.get());
    child->inSequence = true;
    _core->items.push_back({child, std::max(0.0f, at), {}});
    _core->lastAppendStart = std::max(0.0f, at);
    _core->RecomputeSequenceDuration();
    return *this;
}

Tween& Tween::Append(Tween tween) {
    if (!_core) return *this;
    return Insert(static_cast<float>(_core->duration), std::move(tween));
}

Tween& Tween::Join(Tween tween) {
    if (!_core) return *this;
    const float at = static_cast<float>(_core->lastAppendStart);
    Insert(at, std::move(tween));
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (!_core || _core->kind != TweenCore::Kind::Sequence) return *this;
    Insert(static_cast<float>(_core->duration), Tween::DelayedCall(seconds, {}));
    return *this;
}

Tween& Tween::PrependInterval(float seconds) {
    if (!_core || _core->kind != TweenCore::Kind::Sequence) return *this;
    for (auto& item : _core->items) item.start += seconds;
    _core->lastAppendStart += seconds;
    _core->RecomputeSequenceDuration();
    _core->duration = std::max(_core->duration, static_cast<double>(seconds));
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (!_core) return *this;
    return InsertCallback(static_cast<float>(_core->duration), std::move(callback));
}

Tween& Tween::InsertCallback(float at, std::function<void()> callback) {
    if (!_core || _core->kind != TweenCore::Kind::Sequence) return *this;
    _core->items.push_back({TweenCoreHold{}, std::max(0.0f, at), std::move(callback)});
    _core->lastAppendStart = std::max(0.0f, at);  // a Join after a callback runs with it
    _core->duration = std::max(_core->duration, static_cast<double>(std::max(0.0f, at)));
    return *this;
}

// ---- settings ----

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (_core) _core->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) {
        _core->loops = loops < 0 ? -1 : std::max(loops, 1);
        _core->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (_core) _core->unscaled = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (_core) {
        _core->target = target;
        _core->targetOwner = nullptr;
        _core->hasLife = target != nullptr;
        _core->life = target ? target->Life() : std::weak_ptr<const void>{};
        if (_core->manager) _core->manager->Retarget(_core.get());
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (_core) _core->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
    if (_core) _core->MakeHooks().onStart = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    if (_core) _core->MakeHooks().onUpdate = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (_core) _core->onComplete = std::move(f);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
    if (_core) _core->MakeHooks().onKill = std::move(f);
    return *this;
}

// ---- control ----

void Tween::KillRunning(bool complete) {
    auto keep = _core;  // the callbacks run on kill may let the handle go
    KillCore(*keep, complete);
    if (keep->manager) keep->manager->RemoveFromTop(keep.get());
}

void Tween::Complete() {
    if (!_core || !_core->active || _core->complete || _core->inSequence) return;
    auto keep = _core;
    const double end = keep->Infinite() ? keep->duration : keep->Total();
    keep->delayElapsed = keep->delay;
    keep->position = end;
    keep->Goto(end);
    keep->complete = true;
    Call(keep->onComplete, "OnComplete");
    if (keep->autoKill) Kill(false);
}

void Tween::Pause() {
    if (_core) _core->playing = false;
}
void Tween::Play() {
    if (_core && _core->active) _core->playing = true;
}
void Tween::Restart() {
    if (!_core || !_core->active) return;
    if (_core->started) {
        // A sequence rewinds its children without sweeping (no callbacks); a tweener goes to 0.
        if (_core->kind == TweenCore::Kind::Sequence)
            _core->Rewind();
        else
            _core->Goto(0);
    }
    _core->ResetState();
    _core->seqLocal = -1;
    _core->playing = true;
}
bool Tween::IsPlaying() const {
    return IsActive() && _core->playing && !_core->complete;
}
bool Tween::IsComplete() const {
    return _core && _core->complete;
}
float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0;
    return static_cast<float>(includeLoops ? _core->Total() : _core->duration);
}
float Tween::Elapsed(bool includeLoops) const {
    if (!_core) return 0;
    if (includeLoops || _core->duration <= 0) return static_cast<float>(_core->position);
    return static_cast<float>(std::fmod(_core->position, _core->duration));
}
int Tween::CompletedLoops() const {
    if (!_core || _core->duration <= 0) return _core && _core->complete ? 1 : 0;
    const int n = static_cast<int>(std::floor(_core->position / _core->duration));
    return _core->Infinite() ? n : std::min(n, _core->LoopCount());
}

int Tween::KillTweensOf(const Object& target, bool complete) {
    return Manager().KillTarget(&target, complete);
}
bool Tween::IsTweening(const Object& target) {
    return Manager().HasTarget(&target);
}
void Tween::KillAll(bool complete) {
    Manager().KillAll(complete);
}
