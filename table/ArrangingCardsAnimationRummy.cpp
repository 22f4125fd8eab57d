/*
 * Loops a label through the base text and a growing row of dots while enabled, and puts the plain
 * text back on disable.
 */
#include "table/ArrangingCardsAnimationRummy.h"

#include "engine/render/TextMeshRenderer.h"

namespace table {

void ArrangingCardsAnimationRummy::OnEnable() { StartRoutine(Animate()); }

void ArrangingCardsAnimationRummy::OnDisable() {
    _current = TextToAnimate;
    if (Label) Label->SetText(_current);
}

Routine ArrangingCardsAnimationRummy::Animate() {
    for (;;) {
        _current = TextToAnimate;
        if (Label) Label->SetText(_current);
        for (int dot = 0; dot <= _dotCount; ++dot) {
            co_await Wait::Realtime(DelayTime);
            // With 3 dots the loop waits 4 times, 1.2 s a cycle, so the full row also shows for
            // one DelayTime.
            if (dot == _dotCount) break;
            _current += ".";
            if (Label) Label->SetText(_current);
        }
    }
}

}  // namespace table
