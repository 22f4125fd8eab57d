/*
 * Steps a card design on a tap and shows it on the sample cards. Tap starts a delayed routine that
 * calls ShowDesign, which stores the number and puts its picture on the panel's child images.
 * Start, and OnEnable after it, show the stored design again.
 */
#include "progression/CardDesignButtonScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

void CardDesignButtonScript::Start() {
    _started = true;
    Button* button = GetComponent<Button>();
    if (!button) button = &GetGameObject().AddComponent<Button>();
    _click = button->OnClick().Subscribe([this] { Tap(); });
    ShowDesign(CardDesignSelection(_side, TotalBackCards).Current());
}

void CardDesignButtonScript::OnEnable() {
    if (_started) ShowDesign(CardDesignSelection(_side, TotalBackCards).Current());
}

void CardDesignButtonScript::OnDestroy() {
    _click.Reset();
}

void CardDesignButtonScript::ShowDesign(int design) {
    _currentSelectedCard = design;
    _currentSelectedBackSprite = CardDesignSelection(_side, TotalBackCards).Show(design);
    if (!CardsHolderPanel) return;
    for (Transform* child : CardsHolderPanel->Children())
        if (auto* image = child->GetGameObject().GetComponent<Image>())
            image->SetPicture(_currentSelectedBackSprite);
}

void CardDesignButtonScript::Tap() {
    if (_clickAnimation) return;  // one step per press animation
    _clickAnimation = true;
    // A result of 0 is taken as no routine started. The step is then made at once and the flag
    // cleared, since a flag left set would block later taps.
    if (StartRoutine(ShowNextAfterDelay()) == 0) {
        _clickAnimation = false;
        ShowDesign((_currentSelectedCard + 1) % std::max(1, TotalBackCards));
    }
}

Routine CardDesignButtonScript::ShowNextAfterDelay() {
    co_await Wait::Realtime(kTapDelay);
    ShowDesign((_currentSelectedCard + 1) % std::max(1, TotalBackCards));
    _clickAnimation = false;
}
