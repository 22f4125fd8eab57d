/*
 * Start makes sure each item has a PuchukEffect, then a coroutine hides the items and shows them
 * one by one, which sets off their effects. Later enables replay the coroutine.
 */
#include "ui/PuchukEffectSequence.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/LayoutGroup.h"
#include "ui/PuchukEffect.h"

void PuchukEffectSequence::Start() {
    for (const WeakRef<GameObject>& ref : ItemList) {
        GameObject* item = ref.Get();
        if (!item) continue;
        auto* effect = item->GetComponent<PuchukEffect>();
        if (!effect) effect = &item->AddComponent<PuchukEffect>();
        if (TickThisToUseBelowValues) {
            effect->StartScale = StartScale;
            effect->FinalScale = FinalScale;
            effect->ScaleList = ScaleList;
            effect->TimerList = TimerList;
        }
    }
    _prepared = true;
    // The first enable came before the items had their effects.
    StartRoutine(PlaySequence(this));
}

void PuchukEffectSequence::OnEnable() {
    if (_prepared) StartRoutine(PlaySequence(this));
}

void PuchukEffectSequence::SetHelpersEnabled(bool on) {
    if (ContentSizeFitter_) ContentSizeFitter_->SetEnabled(on);
    if (LayoutGroup_) LayoutGroup_->SetEnabled(on);
}

// The coroutine can outlive the component, so it holds a weak reference and tests it again after
// each wait.
Routine PuchukEffectSequence::PlaySequence(WeakRef<PuchukEffectSequence> self) {
    if (!self) co_return;
    self->SetHelpersEnabled(false);
    for (const WeakRef<GameObject>& item : self->ItemList)
        if (item) item->SetActive(false);
    // With the default 0.03 interval and no delay, the items appear at about 0.03, 0.06 and 0.09
    // seconds.
    co_await Wait::Realtime(self->Interval + self->Delay);
    if (!self) co_return;
    // Iterating over a copy keeps the loop valid if the list changes or the component goes away
    // during a wait.
    const std::vector<WeakRef<GameObject>> items = self->ItemList;
    for (const WeakRef<GameObject>& item : items) {
        if (!self) co_return;
        if (item) item->SetActive(true);
        co_await Wait::Realtime(self->Interval);
    }
    if (self) self->SetHelpersEnabled(true);
}
