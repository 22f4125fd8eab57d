/*
 * Shows and hides a UI panel with an optional backdrop, moving, scaling and fading it by the
 * chosen opening and closing animations. Enabling takes a number from the panels manager,
 * subscribes to the close events and plays the opening. A close goes through CloseIt, which
 * reports to the manager and then hides, or through CloseThisPanel, which animates first and
 * leaves the report to OnDisable; both end in HideOrDestroy. _disabledCalled marks a showing whose
 * close is already dealt with, and PlayAnimation kills the panel's running tweens before it starts
 * new ones.
 */
#include "ui/AnimatedPanel.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "ui/PanelsHandlerEvent.h"
#include "ui/PrintLog.h"
#include "ui/ScenePanelsManager.h"

namespace {

CanvasGroup& FindOrAddGroup(GameObject& object) {
    if (auto* group = object.GetComponent<CanvasGroup>()) return *group;
    return object.AddComponent<CanvasGroup>();
}

// The group is the tween's target, which is how KillPanelTweens finds the fade again. The lambdas
// hold a bare pointer, so the fade must be killed before the group goes away.
Tween FadeGroup(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return Tween::Fade(
               g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration)
        .SetUpdate(true);
}

}  // namespace

Button& AnimatedPanel::BackdropButton(GameObject& overlay) {
    auto& button = overlay.AddComponent<Button>();
    // The backdrop keeps its dim whether or not taps on it may close the panel.
    Selectable::Tints flat;
    flat.highlighted = flat.pressed = flat.disabled = flat.normal;
    button.SetTints(flat);
    return button;
}

// Looks the manager up on first use and again if the stored handle has gone empty. The result can
// be null, and callers check for it.
ScenePanelsManager* AnimatedPanel::Manager() {
    if (!_scenePanelsManager) _scenePanelsManager = ScenePanelsManager::GetInstance();
    return _scenePanelsManager.Get();
}

void AnimatedPanel::OnEnable() {
    ScenePanelsManager* manager = Manager();
    if (!IgnorePanelController) {
        _requestClose =
            PanelsHandlerEvent::RequestPanelClose.Subscribe([this](int index) { CloseThisPanel(index); });
        _forceClose = PanelsHandlerEvent::OnForceCLoseAllPanels.Subscribe([this] { ForceCloseThePanel(); });
        _sceneChanging =
            PanelsHandlerEvent::SceneIsBeingChangedEvent.Subscribe([this] { _sceneIsChanging = true; });
    }
    // Both flags may be left set by the last showing; with _disabledCalled still true, CloseIt
    // would return at once and the panel could not be closed by its button.
    _sceneIsChanging = false;
    _disabledCalled = false;
    if (manager) _index = manager->GetMyIndex();
    GetTransform().SetAsLastSibling();
    // The off-screen points are worked out on the first showing only and kept after that.
    if (!positionSet) SetOffScreenPosition();
    FindGroups();
    // The panel starts invisible so it isn't seen at full strength before the opening begins;
    // every opening animation brings the alpha back to 1.
    thisPanelCanvasGroup->SetAlpha(0);
    PlayAnimation(true);
}

void AnimatedPanel::Start() {
    if (Button* close = _closeButton.Get())
        _closeClick = close->OnClick().Subscribe([this] { ClosedWithButtonClick(); });
    if (CanCloseWithOverlayPanel) {
        if (GameObject* overlay = OverlayPanel.Get()) {
            Button* button = overlay->GetComponent<Button>();
            // A Button already on the overlay is used as it is, with its own tints; only one added
            // here gets the flat ones.
            if (!button) button = &BackdropButton(*overlay);
            _overlayClick = button->OnClick().Subscribe([this] { ClosedWithButtonClick(); });
        }
    }
}

void AnimatedPanel::OnDisable() {
    _requestClose.Reset();
    _forceClose.Reset();
    _sceneChanging.Reset();
    // A hidden panel's half-played tweens must not finish later and touch it.
    KillPanelTweens();
    // Hidden by anyone: the manager must still hear of it.
    if (!_disabledCalled) CloseIt();
}

void AnimatedPanel::OnDestroy() {
    _destroyCalled = true;
    // Only this panel's own tweens: the cards and counters elsewhere keep moving.
    KillPanelTweens();
}

// Runs at every enable and before every animation, so it only fills in what is absent: groups
// already found are kept, and overlayAttached is refreshed each time.
void AnimatedPanel::FindGroups() {
    if (!thisPanelCanvasGroup) thisPanelCanvasGroup = &FindOrAddGroup(GetGameObject());
    overlayAttached = OverlayPanel.Get() != nullptr;
    if (overlayAttached && !_overlayCanvasGroup) _overlayCanvasGroup = &FindOrAddGroup(*OverlayPanel.Get());
}

// Only stores the button. Start hooks up the click from whatever is stored by then, so this has to
// come first.
void AnimatedPanel::SetCloseButton(Button* button) {
    _closeButton = button;
}

void AnimatedPanel::ClosedWithButtonClick() {
    _closedWithButtonClick = true;
    CloseIt();
}

void AnimatedPanel::CloseIt() {
    if (_disabledCalled) return;
    // Set before anyone is told, because hiding the panel below runs OnDisable, which would
    // otherwise call back in here and report the same close twice.
    _disabledCalled = true;
    if (!IgnorePanelController) {
        PanelsHandlerEvent::InformPanelClose.Invoke(_index);
    } else if (ScenePanelsManager* manager = _scenePanelsManager.Get()) {
        // It took a number when shown; left in the stack, the back key would never reach the
        // exit panel again.
        manager->RemoveThePanelInfo(_index);
    }
    // Only a button click plays the closing animation. When OnDisable calls, the panel is already
    // hidden and there is nothing left to animate; during a scene change it goes at once.
    const bool animate = !_sceneIsChanging && _closedWithButtonClick;
    _closedWithButtonClick = false;
    // Last: hiding or destroying may end this component.
    if (animate)
        PlayAnimation(false);
    else
        HideOrDestroy();
}

void AnimatedPanel::CloseThisPanel(int index) {
    // The request reaches every subscribed panel, so each one compares the number with its own. If
    // the close was already reported, the panel goes at once, cutting short a closing animation
    // still under way; otherwise the animation runs and OnDisable reports at its end.
    if (index != _index || !_canCloseWithEscapeButton) return;
    if (_disabledCalled)
        HideOrDestroy();
    else
        PlayAnimation(false);
}

// Hides without animation. _disabledCalled is left alone, so OnDisable still reports the close,
// unlike in ForceCloseThePanel.
void AnimatedPanel::ForceCloseThisPanel(int) {
    _canCloseWithEscapeButton = true;
    GetGameObject().SetActive(false);
}

void AnimatedPanel::ForceCloseThePanel() {
    try {
        _canCloseWithEscapeButton = true;
        // With this set, OnDisable skips CloseIt, so a forced close sends no InformPanelClose. It
        // also only hides the panel, even when _needToBeDestroyed is set.
        _disabledCalled = true;
        KillPanelTweens();
        GetGameObject().SetActive(false);
    } catch (const std::exception& e) {
        PrintLog::Warning(std::string("Force close failed.") + e.what());
    }
}

// The last step of every closing animation and the fallback when one throws. It may end this
// component, so callers do nothing after it.
void AnimatedPanel::HideOrDestroy() {
    try {
        GameObject& object = GetGameObject();
        // Already going (a scene unloading, a destroy asked for): nothing to hide.
        if (object.IsDestroyPending()) return;
        if (_needToBeDestroyed) {
            ::Destroy(object);
        } else if (object.ActiveSelf()) {
            // Skipped when the panel is already inactive, as when CloseIt was called from
            // OnDisable.
            object.SetActive(false);
        }
    } catch (const std::exception& e) {
        PrintLog::Warning(std::string("NullReference exception: ") + e.what());
    }
}

void AnimatedPanel::SetOffScreenPosition() {
    const float d = _offSetDistanceFromCenter;
    leftOffScreenPosition = {-d, 0, 0};
    rightOffScreenPosition = {d, 0, 0};
    topOffScreenPosition = {0, d, 0};
    bottomOffScreenPosition = {0, -d, 0};
    positionSet = true;
}

// The transform carries the move and scale tweens, the two groups their fades. Either group may be
// empty, before FindGroups has run or when there is no overlay.
void AnimatedPanel::KillPanelTweens() {
    Tween::KillTweensOf(GetTransform());
    if (auto* group = thisPanelCanvasGroup.Get()) Tween::KillTweensOf(*group);
    if (auto* group = _overlayCanvasGroup.Get()) Tween::KillTweensOf(*group);
}

// Opening comes in from `from` to the centre on the slide's axis (the other axis stays);
// closing leaves towards `to`.
void AnimatedPanel::SlideAcross(bool open, Vector3 from, Vector3 to, bool horizontal) {
    if (!open) {
        Slide(false, to);
        return;
    }
    Transform& t = GetTransform();
    t.SetLocalPosition(from);
    const Vector3 p = t.LocalPosition();
    Slide(true, horizontal ? Vector3{0, p.y, 0} : Vector3{p.x, 0, 0});
}

void AnimatedPanel::PlayAnimation(bool open) {
    Transform& t = GetTransform();
    // A popUp close leaves the scale at 2 and a popIn close at 0. Slides and fades don't touch
    // scale, so a panel shown again with one of them would keep the wrong size.
    t.SetLocalScale(Vector3::One());
    FindGroups();
    // A close during the opening (or the reverse) must not fight the running tweens.
    KillPanelTweens();
    const AnimationAction action = open ? openAnimation : closeAnimation;
    try {
        switch (action) {
            case AnimationAction::popUp:
                // Both pops open from 0 to 1. On closing, popUp grows to 2 while fading out and
                // popIn shrinks to 0.
                Pop(open, open ? 1.0f : 2.0f, Vector3{});
                break;
            case AnimationAction::popIn:
                Pop(open, open ? 1.0f : 0.0f, Vector3{});
                break;
            case AnimationAction::slideToRight:
                // With _offSetDistanceFromCenter at 1000, this opens from x = -1000 to 0 and
                // closes from there to x = 1000.
                SlideAcross(open, leftOffScreenPosition, rightOffScreenPosition, true);
                break;
            case AnimationAction::slideToLeft:
                SlideAcross(open, rightOffScreenPosition, leftOffScreenPosition, true);
                break;
            case AnimationAction::slideUp:
                SlideAcross(open, bottomOffScreenPosition, topOffScreenPosition, false);
                break;
            case AnimationAction::slideDown:
                SlideAcross(open, topOffScreenPosition, bottomOffScreenPosition, false);
                break;
            case AnimationAction::fadeInOut:
                // A slide close may have left the panel off screen, and the fade itself doesn't
                // move it.
                t.SetLocalPosition(Vector3{});
                Fade(open);
                break;
            case AnimationAction::noAction:
                if (open) {
                    // OnEnable set the alpha to 0 and no tween will raise it here.
                    thisPanelCanvasGroup->SetAlpha(1);
                    if (auto* overlay = _overlayCanvasGroup.Get()) overlay->SetAlpha(1);
                    GetGameObject().SetActive(true);
                } else {
                    HideOrDestroy();
                }
                break;
        }
    } catch (const std::exception& e) {
        PrintLog::Warning(std::string("Panel animation failed: ") + e.what());
        HideOrDestroy();
    }
}

void AnimatedPanel::Pop(bool open, float s, Vector3 p) {
    try {
        Transform& t = GetTransform();
        CanvasGroup* panel = thisPanelCanvasGroup.Get();
        CanvasGroup* overlay = _overlayCanvasGroup.Get();
        const float T = animationTime;
        if (open) {
            if (overlay) overlay->SetAlpha(0);
            t.SetLocalScale(Vector3{0, 0, 0});
            Tween::LocalMove(t, p, T).SetUpdate(true).OnComplete([&t, p] { t.SetLocalPosition(p); });
            FadeGroup(*panel, 1, T);
            // The backdrop waits for the panel to reach full size: with animationTime 0.3 it
            // starts to fade in at 0.3 s and is full at 0.6 s. Its group is fetched again because
            // it may be gone by then.
            Tween::Scale(t, s, T).SetEase(openingEase).SetUpdate(true).OnComplete([this, p] {
                if (auto* o = _overlayCanvasGroup.Get(); o && thisPanelCanvasGroup)
                    FadeGroup(*o, 1, animationTime);
                GetTransform().SetLocalPosition(p);
            });
            return;
        }
        if (_destroyCalled) return;
        if (overlay) {
            // With a backdrop the close takes half the time: for animationTime 0.5, the move,
            // scale and backdrop fade take 0.25 s and the panel's own fade 0.2 s, so it is
            // invisible before the scale ends and hides it.
            FadeGroup(*overlay, 0, T * 0.5f);
            Tween::LocalMove(t, Vector3{}, T * 0.5f).SetUpdate(true);
            FadeGroup(*panel, 0, T / 2.5f);
            Tween::Scale(t, s, T * 0.5f).SetEase(closingEase).SetUpdate(true).OnComplete([this] {
                HideOrDestroy();
            });
        } else {
            Tween::LocalMove(t, p, T).SetUpdate(true);
            FadeGroup(*panel, 0, T);
            Tween::Scale(t, s, T).SetEase(closingEase).SetUpdate(true).OnComplete([this] {
                HideOrDestroy();
            });
        }
    } catch (const std::exception& e) {
        PrintLog::Warning(std::string("Exception throw on panel pop animation. ") + e.what());
        HideOrDestroy();
    }
}

// p is the end point both ways; SlideAcross has already put an opening panel at its start.
void AnimatedPanel::Slide(bool open, Vector3 p) {
    try {
        Transform& t = GetTransform();
        CanvasGroup* panel = thisPanelCanvasGroup.Get();
        CanvasGroup* overlay = _overlayCanvasGroup.Get();
        const float T = animationTime;
        if (open) {
            if (overlay) overlay->SetAlpha(0);
            // The backdrop fades in on real time too, so a paused game still gets it.
            Tween::LocalMove(t, p, T).SetEase(openingEase).SetUpdate(true).OnComplete([this, p] {
                if (auto* o = _overlayCanvasGroup.Get()) FadeGroup(*o, 1, animationTime);
                GetTransform().SetLocalPosition(p);
            });
            FadeGroup(*panel, 1, T);
            return;
        }
        if (_destroyCalled) return;
        // The panel keeps its alpha while it leaves; only the backdrop fades, over the same time.
        Tween::LocalMove(t, p, T).SetEase(closingEase).SetUpdate(true).OnComplete([this] {
            HideOrDestroy();
        });
        if (overlay) FadeGroup(*overlay, 0, T);
    } catch (const std::exception& e) {
        PrintLog::Warning(std::string("Exception throw on panel sliding animation. ") + e.what());
        HideOrDestroy();
    }
}

void AnimatedPanel::Fade(bool open) {
    try {
        CanvasGroup* panel = thisPanelCanvasGroup.Get();
        CanvasGroup* overlay = _overlayCanvasGroup.Get();
        const float T = animationTime;
        if (open) {
            if (overlay) {
                overlay->SetAlpha(0);
                FadeGroup(*overlay, 1, T);
            }
            if (panel) FadeGroup(*panel, 1, T);
            return;
        }
        if (_destroyCalled) return;
        // Hiding hangs on the end of the panel's fade, so without a group to fade it must be done
        // here.
        if (!panel) {
            HideOrDestroy();
            return;
        }
        FadeGroup(*panel, 0, T).OnComplete([this] { HideOrDestroy(); });
        if (overlay) FadeGroup(*overlay, 0, T);
    } catch (const std::exception& e) {
        PrintLog::Warning(std::string("Exception throw on panel sliding animation. ") + e.what());
        HideOrDestroy();
    }
}
