/*
 * Keeps a loading screen moving while an optional interstitial runs, then hands over to
 * SceneChanger. Start chooses the path: without an ad it proceeds one frame later, otherwise the
 * ad's closing or the timeout calls Proceed. Proceed acts once, so whichever comes second changes
 * nothing. Update animates the dots and the ring on unscaled time throughout.
 */
#include "lobby/SceneTransitionScript.h"

#include <exception>

#include "ads/AdsController.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/SceneChanger.h"
#include "progression/ZeltoConstants.h"
#include "ui/PrintLog.h"
#include "ui/TaskTimeOut.h"

void SceneTransitionScript::Start() {
    _canFillLoadingImage = Loader != nullptr;
    Clock::Main().SetTimeScale(1);
    // A standard exception from the ads layer is only logged, so it does not stop the transition.
    try {
        AdsController::HideBanner();
    } catch (const std::exception& e) {
        PrintLog::Error(std::string("Failed to hide the banner: ") + e.what());
    }
    if (!ZeltoConstants::ShowAdsOnTransition || ZeltoConstants::AdNetworkToShowInTransition.empty()) {
        StartRoutine(ProceedNextFrame());
        return;
    }
    _subscribed = true;
    // Once the ad is open the timeout is dropped, so watching may take longer than TimeOutForAds;
    // the closing event then moves things on.
    _adOpened =
        AdsController::OnInterstitialAdOpened.Subscribe([] { TaskTimeOut::Cancel(Key_wait_ads_close); });
    _adClosed = AdsController::OnInterstitialAdClosed.Subscribe([this] { Proceed(); });
    AdsController::ShowInterstitial(ZeltoConstants::AdNetworkToShowInTransition);
    TaskTimeOut::NewTimeOut(Key_wait_ads_close, TimeOutForAds, nullptr, [this] { Proceed(); });
}

Routine SceneTransitionScript::ProceedNextFrame() {
    co_await Wait::NextFrame();
    Proceed();
}

void SceneTransitionScript::Proceed() {
    if (_proceeded) return;
    _proceeded = true;
    SceneChanger::Instance().ChangeSceneTo(ZeltoConstants::SceneNames::SceneToLoad);
}

void SceneTransitionScript::Update() {
    const double dt = Clock::Main().UnscaledDeltaTime();
    if (LoadingText) {
        _dotTime += dt;
        // A loop rather than a single test, so long frames catch up: 0.6 s from zero adds two dots
        // and carries 0.1 s over.
        while (_dotTime >= DotInterval) {
            _dotTime -= DotInterval;
            ++_loadingDotCount;
            // With three dots the count runs 0, 1, 2, 3 and back to 0, a cycle of one second.
            if (_loadingDotCount > TotalDots) _loadingDotCount = 0;
        }
        LoadingText->SetText("Loading" + std::string(static_cast<std::size_t>(_loadingDotCount), '.'));
    }
    if (_canFillLoadingImage && Loader) {
        float fill = Loader->FillAmount() + static_cast<float>(dt);
        if (fill >= 1) fill = 0;
        Loader->SetFillAmount(fill);
    }
    Engine::Current().RequestFrame();
}

void SceneTransitionScript::OnDestroy() {
    // The timeout's callback captures this, so it must not outlive the component.
    TaskTimeOut::Cancel(Key_wait_ads_close);
    _adOpened.Reset();
    _adClosed.Reset();
}

void BuildTransitionScene() {
    Camera::CreateMain(Palette::FeltDark);

    Canvas& canvas = LobbyWidgets::MakeFeltCanvas("TransitionCanvas");
    Transform& root = canvas.GetTransform();

    Image& loader = LobbyWidgets::MakeLoaderRing(root, {0.5f, 0.5f}, {0, 40}, 140);

    // Left-aligned from a fixed point so the word stays still while the dots come and go.
    Text& loading = LobbyWidgets::Label(root, "Loading", {0.5f, 0.5f}, {60, -100}, {400, 70}, 52,
                                        Palette::TextLight, true);
    loading.SetAlignment(Text::Alignment::MiddleLeft);
    loading.SetShadow(Color{0, 0, 0, 0.4f}, {0, -3});

    auto& script = GameObject::Create("SceneTransitionScript").AddComponent<SceneTransitionScript>();
    // Start reads Loader to decide whether the ring turns, so it has to be set before Start runs.
    script.Loader = &loader;
    script.LoadingText = &loading;
    GameObject::Create("ResumeScene").AddComponent<ResumeScene>();
}
