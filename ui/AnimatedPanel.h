#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/AnimationAction.h"

class Button;
class CanvasGroup;
class GameObject;
class ScenePanelsManager;

// A pop-up panel: showing its object plays the opening animation and takes a number from the
// scene's panel manager; closing plays the closing animation, tells the manager and then hides
// (or destroys) the object. Every tween runs on real time, so panels move while the game is paused.
// However the object is hidden, the manager learns of it.
class AnimatedPanel : public Component {
public:
    // A close asked for by the player (close button, backdrop, dialogue answers): animated.
    void ClosedWithButtonClick();
    // Closes once per showing.
    void CloseIt();
    // Answer to the manager's close request for a number.
    void CloseThisPanel(int index);
    void ForceCloseThisPanel(int index);
    // Answer to "close every panel": hidden at once, no animation.
    void ForceCloseThePanel();
    void HideOrDestroy();
    void PlayAnimation(bool playOpenAnimation);
    void SetOffScreenPosition();
    // A button for a backdrop that never tints it (pressed or not, allowed to close or not).
    static Button& BackdropButton(GameObject& overlay);

    bool CanCloseWithEscapeButton() const { return _canCloseWithEscapeButton; }
    void SetCanCloseWithEscapeButton(bool on) { _canCloseWithEscapeButton = on; }
    void SetNeedToBeDestroyed(bool on) { _needToBeDestroyed = on; }
    void SetClosedWithButtonClick(bool on) { _closedWithButtonClick = on; }
    void SetCloseButton(Button* button);
    void SetOffSetDistanceFromCenter(float distance) {
        _offSetDistanceFromCenter = distance;
        positionSet = false;
    }

    int Index() const { return _index; }
    bool ClosingBegun() const { return _disabledCalled; }
    bool SceneIsChanging() const { return _sceneIsChanging; }
    CanvasGroup* PanelCanvasGroup() const { return thisPanelCanvasGroup.Get(); }
    CanvasGroup* OverlayCanvasGroup() const { return _overlayCanvasGroup.Get(); }
    Vector3 LeftOffScreenPosition() const { return leftOffScreenPosition; }
    Vector3 RightOffScreenPosition() const { return rightOffScreenPosition; }
    Vector3 TopOffScreenPosition() const { return topOffScreenPosition; }
    Vector3 BottomOffScreenPosition() const { return bottomOffScreenPosition; }

    // Scene settings.
    Ease openingEase = Ease::OutBack;
    Ease closingEase = Ease::InBack;
    WeakRef<GameObject> OverlayPanel;
    AnimationAction openAnimation = AnimationAction::popUp;
    AnimationAction closeAnimation = AnimationAction::popIn;
    bool CanCloseWithOverlayPanel = false;
    float animationTime = 0.25f;
    bool IgnorePanelController = false;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindGroups();
    void KillPanelTweens();
    void Pop(bool open, float scale, Vector3 position);
    void Slide(bool open, Vector3 position);
    void SlideAcross(bool open, Vector3 from, Vector3 to, bool horizontal);
    void Fade(bool open);
    ScenePanelsManager* Manager();

    int _index = 0;
    bool _needToBeDestroyed = false;
    bool _canCloseWithEscapeButton = true;
    WeakRef<CanvasGroup> thisPanelCanvasGroup;
    WeakRef<CanvasGroup> _overlayCanvasGroup;
    bool _sceneIsChanging = false;
    float _offSetDistanceFromCenter = 1500;
    Vector3 leftOffScreenPosition, rightOffScreenPosition, topOffScreenPosition, bottomOffScreenPosition;
    bool positionSet = false;
    bool overlayAttached = false;
    bool _disabledCalled = false;
    WeakRef<Button> _closeButton;
    bool _destroyCalled = false;
    bool _closedWithButtonClick = false;
    WeakRef<ScenePanelsManager> _scenePanelsManager;

    Event<int>::Subscription _requestClose;
    Event<>::Subscription _forceClose;
    Event<>::Subscription _sceneChanging;
    Event<>::Subscription _closeClick;
    Event<>::Subscription _overlayClick;
};
