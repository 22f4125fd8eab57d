/*
 * Shows the win panel and decides whether the new-game button leads to a new game or first to a
 * rating request. ShowWinAnimation arms CanShowRatingPanel; on the click, RateOrContinueGame has
 * ShowRatePanel gather the current conditions and pass them to ShouldAskForRating, which depends
 * on its argument alone. The number of requests is kept in Preferences, the flag for this run in
 * Constant.
 */
#include "lobby/WinAnimationMainScript.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Platform.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "lobby/Constant.h"
#include "progression/Profile.h"

void WinAnimationMainScript::Start() {
    if (_newGameButton) _newGameSub = _newGameButton->OnClick().Subscribe([this] { RateOrContinueGame(); });
    if (_resultButton)
        _resultSub = _resultButton->OnClick().Subscribe([this] {
            // The callback is looked up at the click, so it may be assigned after Start.
            if (OnShowResults) OnShowResults();
        });
}

void WinAnimationMainScript::ShowWinAnimation(bool show) {
    Engine::Current().GetClock().SetTimeScale(1);
    if (_winAnimationPanel) _winAnimationPanel->SetActive(show);
    if (!show) {
        SetBackGroundOrderToDefault();
        return;
    }
    CanShowRatingPanel = true;
    // Moves the background to just behind the panel: a panel canvas at order 20 puts it at 19. If
    // both are the same canvas it is left alone, as it would sink by one at each showing.
    if (_backGroundCanvas && _winAnimationPanel)
        if (Canvas* panelCanvas = _winAnimationPanel->GetComponentInParent<Canvas>())
            if (panelCanvas != _backGroundCanvas)
                _backGroundCanvas->SetSortingOrder(panelCanvas->SortingOrder() - 1);
}

void WinAnimationMainScript::SetBackGroundOrderToDefault() {
    if (_backGroundCanvas) _backGroundCanvas->SetSortingOrder(DefaultBackgroundOrder);
}

void WinAnimationMainScript::ShowOnlyNewButton(bool showOnlyNewButton) {
    if (_newGameButton) _newGameButton->GetGameObject().SetActive(true);
    if (_resultButton) _resultButton->GetGameObject().SetActive(!showOnlyNewButton);
}

bool WinAnimationMainScript::ShouldAskForRating(const RateRequestState& s) {
    if (s.askedThisSession || s.rated || !s.networkReachable || !s.internetAvailable) return false;
    if (!(s.secondsSinceStart > 1)) return false;
    // The count starts at 1 and grows with each request: at 3, eight wins are too few and nine
    // suffice. The wider type keeps the square from overflowing an int.
    const long long n = s.shownCount;
    return s.gamesWon >= n * n;
}

bool WinAnimationMainScript::ShowRatePanel() const {
    const Preferences& prefs = Preferences::Current();
    RateRequestState state;
    state.askedThisSession = Constant::OnceRateAskedInThisSession;
    state.rated = prefs.GetInt(Constant::KEY_ONCE_RATED(), 0) != 0;
    state.networkReachable = NetworkReachable ? NetworkReachable() : Platform::IsNetworkReachable();
    state.internetAvailable = Constant::IsInternetAvailable;
    state.secondsSinceStart = Engine::Current().GetClock().UnscaledTime();
    state.gamesWon = Profile::GetPlayerStats(EPlayerStats::games_won, EGameMode::indian);
    state.shownCount = prefs.GetInt(Constant::RatePanelShownCount, 1);
    return ShouldAskForRating(state);
}

void WinAnimationMainScript::RateOrContinueGame() {
    if (CanShowRatingPanel && ShowRatePanel()) {
        // Cleared so that the next call goes straight on to OnNewGame, until another win arms it
        // again.
        CanShowRatingPanel = false;
        Preferences& prefs = Preferences::Current();
        prefs.SetInt(Constant::RatePanelShownCount, prefs.GetInt(Constant::RatePanelShownCount, 1) + 1);
        Constant::OnceRateAskedInThisSession = true;
        if (RatePanelTemplate) {
            Canvas* canvas =
                _winAnimationPanel ? _winAnimationPanel->GetComponentInParent<Canvas>() : nullptr;
            // Parented to the canvas rather than to the win panel, which is switched off below and
            // would hide its children too.
            Transform* parent = canvas ? &canvas->GetTransform() : &GetTransform();
            GameObject& panel = RatePanelTemplate(parent);
            Transform& t = panel.GetTransform();
            t.SetLocalScale(Vector3::One());
            t.SetLocalPosition(Vector3::Zero());
            t.SetAsLastSibling();
        }
        if (_winAnimationPanel) _winAnimationPanel->SetActive(false);
        return;
    }
    if (OnNewGame) OnNewGame();
}
