#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Button;
class CanvasGroup;
class Text;

// A button that locks itself for DisableTimeOut seconds after a click (so a double tap cannot buy
// twice) and can fade in late. Countdowns run on real time in 0.05 s (lock) and 0.1 s (fade)
// steps. They are not owned by the object, so a button hidden mid-lock still unlocks on time.
class ButtonAdvance final : public Component {
public:
    static constexpr double LockStep = 0.05;
    static constexpr double VisibilityStep = 0.1;

    Button* MyButton = nullptr;
    bool ResetOnEnabled = false;
    bool DisableOnClick = false;
    float DisableTimeOut = 1;
    Text* ButtonText = nullptr;
    std::string ButtonTextValue;
    bool DelayVisibility = false;
    bool DelayVisibilityOnStartOnly = false;
    float DelayVisibleTime = 0;
    CanvasGroup* MyCanvasGroup = nullptr;

    void SetButtonText(const std::string& text);
    Text* GetButtonText() const { return ButtonText; }
    void CancelDisableOnClick();
    void CancelDelayVisibility();
    void AddCanvasGroup();
    // Out-of-range values mean "fully visible".
    void SetButtonVisibility(float alpha);
    float ButtonVisibility() const { return _visibility; }
    bool IsClickLocked() const { return _lock != nullptr; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void StartDelayedAppearance();
    CancellationToken Keep(std::shared_ptr<CancellationSource>& slot);
    static void CancelSource(std::shared_ptr<CancellationSource>& slot);
    static Routine ClickLock(WeakRef<ButtonAdvance> self, WeakRef<Button> button, CancellationToken token,
                             int steps);
    static Routine DelayedAppearance(WeakRef<ButtonAdvance> self, CancellationToken token, int waitSteps);

    bool _clickJoined = false;
    float _visibility = 1;
    Event<>::Subscription _clickSub;
    std::shared_ptr<CancellationSource> _lock;
    std::shared_ptr<CancellationSource> _appearance;
    std::vector<std::shared_ptr<CancellationSource>> _sources;
};
