/*
 * Binds one on-screen counter to one currency: it shows the balance on start, then follows the
 * shared currency event and ignores identifiers other than its own. Each accepted change sets the
 * number, then the label, then plays the punch if animation is allowed.
 */
#include "progression/CurrencyUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "progression/Currency.h"

void CurrencyUI::Start() {
    Subscribe();
    if (CanWatchAdsOnClick) {
        _button = GetComponent<Button>();
        if (!_button) _button = &GetGameObject().AddComponent<Button>();
        _click = _button->OnClick().Subscribe([this] { ShowPanelToWatchAds(); });
    }
}

void CurrencyUI::Subscribe() {
    SetValue(Currency::GetCurrencyValue(eCurrencyType, true));
    _updated = Currency::OnCurrencyUpdated.Subscribe(
        [this](const std::string& identifier, int value) { CurrencyUpdated(identifier, value); });
    _animate =
        Currency::OnAnimateStatusChange.Subscribe([this](bool canAnimate) { _canAnimate = canAnimate; });
}

void CurrencyUI::CurrencyUpdated(const std::string& identifier, int value) {
    if (identifier != CurrencyIdentifier(eCurrencyType)) return;
    // A new user's counter stays at 0 until the gift clears the flag.
    SetValue(Currency::IsNewUser() ? 0 : value);
    SetLabel(identifier);
    Animate();
}

void CurrencyUI::Animate() {
    if (!_canAnimate || !IsActiveAndEnabled()) return;
    // A punch cut off midway can leave the scale off, so it is set back to 1 before the next;
    // otherwise quick changes could build up a wrong size.
    Tween::KillTweensOf(GetTransform());
    GetTransform().SetLocalScale({1, 1, 1});
    Tween::PunchScale(GetTransform(), {0.3f, 0.3f, 0.3f}, 0.1f, 10, 1).SetEase(Ease::Linear);
}

void CurrencyUI::ShowPanelToWatchAds() {
    if (ShowPanelToWatchAdsHandler) ShowPanelToWatchAdsHandler(eCurrencyType);
}

void CurrencyUI::OnDisable() {
    Tween::KillTweensOf(GetTransform());
    NumberDataUpdater::OnDisable();
}

void CurrencyUI::OnDestroy() {
    // The handlers capture this, so they must not outlive the component.
    _updated.Reset();
    _animate.Reset();
    _click.Reset();
    if (LabelTextWidget) LabelTextWidget->SetText("");
}
