/*
 * Leads from the logo animation to the first playable scene through a chain of events. The end of
 * the animation calls StartSceneLoading, which requests consent or, if the policy is not yet
 * accepted, shows the panel whose accept button makes the same request. Completed consent asks for
 * the tracking confirmation, and that event starts the load. SplashController::Start makes the
 * subscriptions that link these steps, so it has to run before the first event fires.
 * BuildSplashScene creates the objects and hands the components their pointers.
 */
#include "lobby/SplashController.h"

#include <cmath>
#include <string>

#include "ads/AdConsentHandler.h"
#include "ads/EUValidator.h"
#include "ads/IOSATTScript.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CardArt.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "lobby/AppFocusInformer.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/SceneChanger.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoPluginManager.h"
#include "progression/ZeltoUtil.h"
#include "services/PrivacyPolicy.h"
#include "ui/AnimatedPanel.h"
#include "ui/AnimationTriggerHandler.h"
#include "ui/PanelStyle.h"
#include "ui/PrintLog.h"

namespace {

// Rises from 0 to 1 and overshoots before settling: t = 0.5 gives 1 - 2.70158 * 0.125 + 1.70158 *
// 0.25, about 1.09. Callers clamp t to 0..1, because the cubic runs far off outside that range.
double EaseOutBack(double t) {
    const double c1 = 1.70158, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
}

double Clamp01(double t) {
    return t < 0 ? 0 : t > 1 ? 1 : t;
}

}  // namespace

// ---- the logo ----

void SplashLogoAnimation::Start() {
    // Puts the cards at scale zero and the texts at alpha zero, so they are not seen at their
    // built size before the first Update.
    Pose(0);
}

void SplashLogoAnimation::Update() {
    _elapsed += Clock::Main().UnscaledDeltaTime();
    Pose(_elapsed);
    if (!_ended) Engine::Current().RequestFrame();
    if (!_ended && _elapsed >= Duration) {
        // Update goes on posing after the end, so this flag is what keeps the trigger from firing
        // again.
        _ended = true;
        if (Trigger) Trigger->TriggerAnimationEnd();
    }
}

// Works out the whole picture from t alone, with nothing carried between calls, so a slow frame
// skips ahead without building up an error.
void SplashLogoAnimation::Pose(double t) {
    // Cards pop up one after another, then fan out from the middle one.
    const float fanAngles[] = {16, 0, -16};
    const float fanOffsets[] = {-150, 0, 150};
    // The angle and offset tables hold three entries, hence the second bound; further cards would
    // be left as they are.
    for (std::size_t i = 0; i < Cards.size() && i < 3; ++i) {
        // Card i starts at 0.12 * i seconds and takes 0.45, so the third pops up from 0.24 to
        // 0.69. The fan begins at 0.55 for all cards and overlaps the end of that.
        const double pop = EaseOutBack(Clamp01((t - 0.12 * static_cast<double>(i)) / 0.45));
        const double fan = EaseOutBack(Clamp01((t - 0.55) / 0.5));
        RectTransform* card = Cards[i];
        const float s = static_cast<float>(pop);
        card->GetTransform().SetLocalScale({s, s, 1});
        card->GetTransform().SetLocalEulerAngles({0, 0, fanAngles[i] * static_cast<float>(fan)});
        // The outer cards sink as they spread: 110 - 150 * 0.12 = 92 at full fan, while the middle
        // one stays at 110.
        const float y = 110 - std::abs(fanOffsets[i]) * 0.12f * static_cast<float>(fan);
        card->SetAnchoredPosition({fanOffsets[i] * static_cast<float>(fan), y});
    }
    const float titleAlpha = static_cast<float>(Clamp01((t - 0.8) / 0.5));
    if (Title) Title->SetAlpha(titleAlpha);
    // Title and subtitle are fully visible at 1.3 and 1.6 seconds, which leaves a short rest
    // before Duration ends at 2.2.
    if (Subtitle) Subtitle->SetAlpha(static_cast<float>(Clamp01((t - 1.1) / 0.5)));
}

// ---- start-up ----

void SplashController::Awake() {
    ZeltoConstants::CurrentScene = ZeltoConstants::SceneNames::SplashScene;
}

void SplashController::Start() {
    // Fields are set after AddComponent, so everything that reads them starts here.
    _canFillLoadingImage = Loader != nullptr;
    // Without a handler no event starts the chain, and StartSceneLoading would have to be called
    // from elsewhere.
    if (_animationTriggerHandler)
        _animationEnded =
            _animationTriggerHandler->OnAnimationEnded().Subscribe([this] { StartSceneLoading(); });
    _consentCompleted = AdConsentHandler::OnConsentCompleted.Subscribe(
        [] { IOSATTScript::RequestAppTrackingConfirmation(); });
    _trackingConfirmed = IOSATTScript::OnAATConfirmed.Subscribe([this] { StartLoadingMainScene(); });

    ZeltoOfflinePlugin::Init();
    if (ShowLogs)
        PrintLog::StartLog();
    else
        PrintLog::StopLog();
    if (PrivacyAcceptingPanel) PrivacyAcceptingPanel->SetActive(false);
    if (PrivacyPolicyButton)
        _policyClick = PrivacyPolicyButton->OnClick().Subscribe(
            [] { LobbyWidgets::OpenLink(ZeltoConstants::Url::PrivacyPolicy, "Privacy Policy"); });
    if (AcceptAndContinueButton)
        _acceptClick = AcceptAndContinueButton->OnClick().Subscribe([this] { AcceptAndContinue(); });
}

void SplashController::Update() {
    if (!_canFillLoadingImage || !Loader) return;
    // One turn a second, starting again from empty.
    float fill = Loader->FillAmount() + static_cast<float>(Clock::Main().UnscaledDeltaTime());
    if (fill >= 1) fill = 0;
    Loader->SetFillAmount(fill);
    Engine::Current().RequestFrame();
}

bool SplashController::PrivacyPanelShown() const {
    return PrivacyAcceptingPanel && PrivacyAcceptingPanel->ActiveSelf();
}

void SplashController::StartSceneLoading() {
    if (PrivacyPolicy::IsPrivacyPolicyAccepted()) {
        AdConsentHandler::RequestConsent();
        return;
    }
    if (PrivacyAcceptingPanel) {
        PrivacyAcceptingPanel->SetActive(true);
    } else {
        // Without a panel to ask with there is no way on; say so rather than hang silently.
        PrintLog::Error("No privacy panel in the splash scene");
    }
}

// Picks up where StartSceneLoading stopped to ask: the acceptance is recorded first, then the
// consent request goes out.
void SplashController::AcceptAndContinue() {
    PrivacyPolicy::AcceptPrivacyPolicy();
    if (PrivacyAcceptingPanel) PrivacyAcceptingPanel->SetActive(false);
    AdConsentHandler::RequestConsent();
}

void SplashController::StartLoadingMainScene() {
    // A repeated tracking event would otherwise start the services and the scene load a second
    // time.
    if (_leaving) return;
    _leaving = true;
    EUValidator::StartActions();
    StartRoutine(LoadNextSceneAfterAFrame());
}

Routine SplashController::LoadNextSceneAfterAFrame() {
    // Puts the load in the next frame, outside the event callback that led here.
    co_await Wait::NextFrame();
    const std::string saved = Preferences::Current().GetString(ZeltoConstants::Key::KEY_GAME_SAVED_DATA, "");
    // A string of one character or none counts as no saved game and leads to the main menu; two
    // characters are enough to open the game scene.
    if (saved.size() > 1)
        ZeltoUtil::LoadGameScene(GameActionsEnum::none);
    else
        ZeltoUtil::LoadMainScene(GameActionsEnum::login);
}

// ---- the scene ----

void BuildSplashScene() {
    Camera::CreateMain(Palette::FeltDark);

    // The run-wide objects: the fade and the focus watcher live from here on.
    SceneChanger::Instance();
    // Looks for a watcher first, so building this scene again does not add another.
    if (!FindObjectOfType<AppFocusInformer>(true))
        GameObject::Create("AppFocusInformer").AddComponent<AppFocusInformer>();

    Canvas& canvas = LobbyWidgets::MakeFeltCanvas("SplashCanvas");
    Transform& root = canvas.GetTransform();
    // A darker band at the top and bottom frames the logo.
    for (float y : {1.0f, 0.0f}) {
        RectTransform& band = Style::MakeRect(root, "Band");
        // y serves as both anchor and pivot: at 1 the band hangs from the top edge, at 0 it stands
        // on the bottom one. The anchors span the full width, so a size delta of 0 keeps that
        // width.
        band.SetAnchors({0, y}, {1, y});
        band.SetPivot({0.5f, y});
        band.SetSizeDelta({0, 120});
        band.SetAnchoredPosition({0, 0});
        Image& bandImage = band.GetGameObject().AddComponent<Image>();
        bandImage.SetColor(Color{0, 0, 0, 0.18f});
        bandImage.SetRaycastTarget(false);
    }

    auto& trigger = canvas.GetGameObject().AddComponent<AnimationTriggerHandler>();
    auto& logo = canvas.GetGameObject().AddComponent<SplashLogoAnimation>();
    logo.Trigger = &trigger;
    // The order matters: Pose sends index 0 to the left, 1 to the middle and 2 to the right, so
    // the joker stays upright between the other two.
    const std::string faces[] = {CardArt::FrontPath(0, 0), CardArt::kJokerPath, CardArt::FrontPath(0, 13)};
    for (const std::string& face : faces) {
        RectTransform& card = Style::MakeRect(root, "LogoCard");
        card.Place({0.5f, 0.5f}, {0, 110}, {240, 336});
        // The low pivot makes the cards turn about a point near their lower edge, like cards held
        // in a hand.
        card.SetPivot({0.5f, 0.2f});
        Image& image = card.GetGameObject().AddComponent<Image>();
        image.SetPicture(face);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        logo.Cards.push_back(&card);
    }
    Text& title = LobbyWidgets::Label(root, "Indian Rummy", {0.5f, 0.5f}, {0, -185}, {1200, 130}, 110,
                                      Palette::TextLight, true);
    title.SetShadow(Color{0, 0, 0, 0.5f}, {0, -5});
    logo.Title = &title;
    Text& subtitle =
        LobbyWidgets::Label(root, "13 cards  \xC2\xB7  10 cards  \xC2\xB7  play offline", {0.5f, 0.5f},
                            {0, -280}, {1200, 60}, 40, Color::FromRgba8(255, 226, 150), false);
    logo.Subtitle = &subtitle;

    // The loader: a gold ring that fills round once a second.
    Image& loader = LobbyWidgets::MakeLoaderRing(root, {0.5f, 0}, {0, 130}, 92);

    // The privacy acceptance.
    Canvas& panelCanvas = Style::MakeCanvas("PrivacyCanvas", 50);
    PanelStyle::MakePanelsManager();
    // Order 60 puts messages above the privacy panel at 50, and both stay under the fade's canvas
    // at 1000.
    PanelStyle::MakeMessagePanels(Style::MakeCanvas("MessageCanvas", 60).GetTransform());
    PanelStyle::StyledPanel privacy = PanelStyle::MakePanel(
        panelCanvas.GetTransform(), "PrivacyAcceptingPanel", {1100, 660}, "Privacy Policy");
    // Dismissing the panel would leave start-up waiting with no consent request sent, so both
    // Escape and the close button are turned off.
    privacy.panel->SetCanCloseWithEscapeButton(false);
    privacy.closeButton->GetGameObject().SetActive(false);
    Text& body =
        Style::MakeLabel(*privacy.body,
                         "Welcome to Indian Rummy!\n\nBefore you play, please read our privacy policy. "
                         "By tapping \"Accept and continue\" you agree to it.",
                         Style::LabelSize, PanelPalette::Body, false);
    body.SetWrap(true);
    body.GetRectTransform().Stretch(30, 150, 30, 10);
    Button& policy = LobbyWidgets::ButtonAt(*privacy.body, "Privacy Policy", {0.5f, 0}, {-230, 60},
                                            {400, 100}, PanelPalette::Video);
    Button& accept = LobbyWidgets::ButtonAt(*privacy.body, "Accept and continue", {0.5f, 0}, {230, 60},
                                            {440, 100}, PanelPalette::Yes);

    auto& controller = GameObject::Create("SplashController").AddComponent<SplashController>();
    // This must be the same trigger that the logo fires, or the end of the animation would not
    // reach the controller.
    controller._animationTriggerHandler = &trigger;
    controller.PrivacyAcceptingPanel = privacy.root;
    controller.PrivacyPolicyButton = &policy;
    controller.AcceptAndContinueButton = &accept;
    controller.Loader = &loader;

    GameObject::Create("ResumeScene").AddComponent<ResumeScene>();
}
