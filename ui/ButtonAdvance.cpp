/*
 * Runs two independent countdowns for one button: a lock after a click and a late fade-in. Each
 * has a slot (_lock, _appearance) holding the cancellation source of its current run, and an empty
 * slot means that nothing is running. Starting a countdown first cancels the one in its slot, then
 * Keep makes a new source, then a static routine starts with weak references, because it may
 * outlive the component. OnDisable cancels them only with ResetOnEnabled, while OnDestroy always
 * does.
 */
#include "ui/ButtonAdvance.h"

#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"

namespace {
// Whole steps of `step` seconds in `seconds`, counted as integers: summing 0.05 twenty times in
// floating point does not land on 1.
int StepsIn(double seconds, double step) {
    // Written as a negation so that NaN gives zero steps too, like zero and negative times.
    if (!(seconds > 0)) return 0;
    // Rounds up, so 0.12 s in steps of 0.05 takes 3. The small subtraction absorbs float error:
    // 0.3f / 0.1 is slightly above 3 and would otherwise round up to 4.
    return static_cast<int>(std::ceil(seconds / step - 1e-6));
}
}  // namespace

void ButtonAdvance::Start() {
    // DisableOnClick is read here only, so switching it on after Start adds no lock. The flag
    // keeps the click from being joined twice.
    if (DisableOnClick && MyButton && !_clickJoined) {
        _clickJoined = true;
        _clickSub = MyButton->OnClick().Subscribe([this] { OnClicked(); });
    }
    // The "start only" delay runs once, here; later enables show the button at once.
    if (MyButton && DelayVisibility && DelayVisibilityOnStartOnly) StartDelayedAppearance();
}

void ButtonAdvance::OnEnable() {
    if (!MyButton) {
        EngineLog::Warning("Button is not added so custom options can't be added");
        return;
    }
    if (ResetOnEnabled) MyButton->SetInteractable(true);
    // With locking off, a countdown left from before is dropped and the button is opened by hand,
    // since cancelling alone does not unlock it.
    if (!DisableOnClick) {
        CancelDisableOnClick();
        MyButton->SetInteractable(true);
    }
    if (DelayVisibility && !DelayVisibilityOnStartOnly)
        StartDelayedAppearance();
    else if (!_appearance)
        SetButtonVisibility(1);
}

void ButtonAdvance::OnDisable() {
    // Without the reset, both countdowns go on while the object is hidden.
    if (!ResetOnEnabled) return;
    CancelDisableOnClick();
    CancelDelayVisibility();
}

void ButtonAdvance::OnDestroy() {
    for (auto& source : _sources) CancelSource(source);
    _sources.clear();
    _lock.reset();
    _appearance.reset();
    _clickSub.Reset();
}

// Puts a new source in the slot and returns its token. Callers cancel the slot's old source first;
// otherwise the old routine would run on and clear the slot under the new one.
CancellationToken ButtonAdvance::Keep(std::shared_ptr<CancellationSource>& slot) {
    // Sources nobody else holds belong to finished countdowns.
    std::erase_if(_sources, [](const std::shared_ptr<CancellationSource>& s) { return s.use_count() == 1; });
    slot = std::make_shared<CancellationSource>();
    _sources.push_back(slot);
    return slot->Token();
}

void ButtonAdvance::CancelSource(std::shared_ptr<CancellationSource>& slot) {
    if (!slot) return;
    slot->Cancel();
    slot.reset();
}

// Stops the countdown and leaves the button as it is: a caller that wants it pressable must set
// that itself.
void ButtonAdvance::CancelDisableOnClick() {
    if (_lock) _lock->Cancel();
    _lock.reset();
}

void ButtonAdvance::CancelDelayVisibility() {
    if (_appearance) _appearance->Cancel();
    _appearance.reset();
}

void ButtonAdvance::OnClicked() {
    if (!MyButton) return;
    CancelDisableOnClick();
    MyButton->SetInteractable(false);
    const CancellationToken token = Keep(_lock);
    ::StartRoutine(nullptr, ClickLock(this, MyButton, token, StepsIn(DisableTimeOut, LockStep)));
}

Routine ButtonAdvance::ClickLock(WeakRef<ButtonAdvance> self, WeakRef<Button> button, CancellationToken token,
                                 int steps) {
    try {
        // Twenty steps mean twenty waits of 0.05 s, then the unlock; zero steps unlock without
        // waiting. The component is checked on each pass because it may be destroyed during a
        // wait.
        for (int left = steps;; --left) {
            if (!self) co_return;
            if (left <= 0) {
                if (button) button->SetInteractable(true);
                // The empty slot makes IsClickLocked false again.
                self->_lock.reset();
                co_return;
            }
            if (token.IsCancelled()) co_return;
            if (!co_await Wait::Realtime(LockStep).Unless(token)) co_return;
        }
    } catch (const std::exception& e) {
        EngineLog::Warning(std::string("Exception: ") + e.what());
        if (self) self->_lock.reset();
    }
}

void ButtonAdvance::StartDelayedAppearance() {
    CancelDelayVisibility();
    const CancellationToken token = Keep(_appearance);
    SetButtonVisibility(0);
    ::StartRoutine(nullptr, DelayedAppearance(this, token, StepsIn(DelayVisibleTime, VisibilityStep)));
}

Routine ButtonAdvance::DelayedAppearance(WeakRef<ButtonAdvance> self, CancellationToken token,
                                         int waitSteps) {
    try {
        // With a delay of 0.3 s this waits three steps; the fade then adds ten, so the button is
        // fully visible after about 1.3 s.
        for (int i = 0; i < waitSteps; ++i)
            if (!co_await Wait::Realtime(VisibilityStep).Unless(token) || !self) co_return;
        // Ten steps of a tenth each up to full opacity.
        for (int tenth = 1; tenth <= 10; ++tenth) {
            if (!co_await Wait::Realtime(VisibilityStep).Unless(token) || !self) co_return;
            self->SetButtonVisibility(static_cast<float>(tenth) / 10.0f);
        }
        self->SetButtonVisibility(1);
        // OnEnable reads this slot to tell a running fade, which it leaves alone, from a finished
        // one.
        self->_appearance.reset();
    } catch (const std::exception& e) {
        EngineLog::Warning(std::string("Exception: ") + e.what());
        if (self) self->_appearance.reset();
    }
}

void ButtonAdvance::SetButtonVisibility(float alpha) {
    // The negated test also turns NaN into full visibility.
    if (!(alpha >= 0 && alpha <= 1)) alpha = 1;
    // Remembered even without a group, so that AddCanvasGroup can apply it later.
    _visibility = alpha;
    if (MyCanvasGroup) MyCanvasGroup->SetAlpha(alpha);
}

void ButtonAdvance::AddCanvasGroup() {
    if (!MyCanvasGroup) MyCanvasGroup = GetComponent<CanvasGroup>();
    if (!MyCanvasGroup) MyCanvasGroup = &GetGameObject().AddComponent<CanvasGroup>();
    MyCanvasGroup->SetAlpha(_visibility);
}

void ButtonAdvance::SetButtonText(const std::string& text) {
    ButtonTextValue = text;
    if (ButtonText) ButtonText->SetText(text);
}
