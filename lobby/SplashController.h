#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class AnimationTriggerHandler;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// The logo of the splash screen, drawn by code: three cards fan out, the title fades in, and at
// the end the animation's trigger fires (which starts loading).
class SplashLogoAnimation final : public Component {
public:
    static constexpr double Duration = 2.2;
    std::vector<RectTransform*> Cards;
    Text* Title = nullptr;
    Text* Subtitle = nullptr;
    AnimationTriggerHandler* Trigger = nullptr;

    double Elapsed() const { return _elapsed; }

protected:
    void Start() override;
    void Update() override;

private:
    void Pose(double t);
    double _elapsed = 0;
    bool _ended = false;
};

// Start-up: starts the progression layer once, asks for the privacy policy's acceptance unless it
// was given for this version, then consent and the tracking permission, starts the remote
// services and ads, and goes on to the saved game or the main menu.
class SplashController final : public Component {
public:
    bool ShowLogs = true;
    AnimationTriggerHandler* _animationTriggerHandler = nullptr;
    GameObject* PrivacyAcceptingPanel = nullptr;
    Button* AcceptAndContinueButton = nullptr;
    Button* PrivacyPolicyButton = nullptr;
    Image* Loader = nullptr;

    void StartSceneLoading();
    void AcceptAndContinue();
    void StartLoadingMainScene();
    bool PrivacyPanelShown() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Routine LoadNextSceneAfterAFrame();

    bool _canFillLoadingImage = false;
    bool _leaving = false;
    Event<>::Subscription _animationEnded;
    Event<>::Subscription _consentCompleted;
    Event<>::Subscription _trackingConfirmed;
    Event<>::Subscription _acceptClick;
    Event<>::Subscription _policyClick;
};

// Builds the "Splash" scene.
void BuildSplashScene();
