#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class Image;
class Text;

// The loading screen between two scenes. It may first show an interstitial (when the scene
// change asked for one and names a network); an ad that never opens costs at most TimeOutForAds
// seconds. Then it fades on to ZeltoConstants::SceneNames::SceneToLoad.
class SceneTransitionScript final : public Component {
public:
    static constexpr const char* Key_wait_ads_close = "key_transition_wait_ads_close";
    static constexpr double TimeOutForAds = 5;
    static constexpr double DotInterval = 0.25;
    Image* Loader = nullptr;
    Text* LoadingText = nullptr;
    int TotalDots = 3;

    bool Proceeded() const { return _proceeded; }
    bool WaitingForAd() const { return _subscribed && !_proceeded; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Proceed();
    Routine ProceedNextFrame();

    bool _canFillLoadingImage = false;
    bool _subscribed = false;
    bool _proceeded = false;
    int _loadingDotCount = 0;
    double _dotTime = 0;
    Event<>::Subscription _adOpened;
    Event<>::Subscription _adClosed;
};

// Builds the "Scene_Transition" scene.
void BuildTransitionScene();
