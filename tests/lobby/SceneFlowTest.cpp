/*
 * Follows the player from the splash to the menu or to a saved table, and through Scene_Transition
 * with and without an interstitial. Each test starts a scene or a transition, steps time by fixed
 * amounts and checks the current scene, the fade and what is stored. Tests that want an ad set the
 * ad rules before asking for the load, and raise the opened and closed events themselves. The
 * focus tests use a wall clock of their own to decide how long the window was away.
 */
#include <chrono>

#include "engine/widgets/Text.h"
#include "lobby/BetPlaceDetails.h"
#include "lobby/RewardCollectingScript.h"
#include "lobby/SceneChanger.h"
#include "lobby/SceneTransitionScript.h"
#include "lobby/SplashController.h"
#include "progression/CurrencyUI.h"
#include "progression/ZeltoUtil.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

class SceneFlowTest : public LobbyTest {
protected:
    SplashController* Splash() { return FindObjectOfType<SplashController>(true); }
    // Looks the counter up afresh on each call, because a scene change replaces the objects. The
    // result is null when the canvas, the counter or its component is not there, as in any scene
    // but the menu.
    CurrencyUI* MenuCoins() {
        GameObject* canvas = app->GetEngine().Scenes().Find("MenuCanvas");
        Transform* counter = canvas ? canvas->GetTransform().Find("TopBar/CoinCounter") : nullptr;
        return counter ? counter->GetGameObject().GetComponent<CurrencyUI>() : nullptr;
    }
};

TEST_F(SceneFlowTest, FirstLaunchAsksForThePolicyThenTheMenuGivesTheGiftAndScrollsToTheSuggestedTable) {
    Load("Splash");
    // The privacy panel comes after the logo animation, so its length plus a small margin has to
    // pass first.
    Advance(SplashLogoAnimation::Duration + 0.2);
    ASSERT_EQ(Scene(), "Splash");
    ASSERT_TRUE(Splash()->PrivacyPanelShown());
    Advance(5);  // nothing goes on until the player accepts
    EXPECT_EQ(Scene(), "Splash");

    Click(Splash()->AcceptAndContinueButton);
    EXPECT_TRUE(PrivacyPolicy::IsPrivacyPolicyAccepted("20240118"));
    EXPECT_TRUE(RemoteServicesInit::IsInitialized());
    EXPECT_TRUE(AdsController::IsInitialized());
    ASSERT_TRUE(RunUntilScene("Scene_Transition", 1));
    ASSERT_TRUE(RunUntilScene("Main_Menu", 3));
    // Gives the new scene a frame of its own before its widgets are read.
    app->RunFrame(1.0 / 60.0);

    // The menu opens on 0 coins with the gift panel up.
    ASSERT_NE(MenuCoins(), nullptr);
    EXPECT_EQ(MenuCoins()->ValueText(), "0");
    auto* collector = RewardCollectingScript::GetInstance();
    ASSERT_NE(collector, nullptr);
    ASSERT_TRUE(collector->_panelToShowCollect->ActiveSelf());
    EXPECT_EQ(collector->_valueToShow->GetText(), "10000");
    // The gift is only offered at this point. Nothing is credited until the button is clicked, and
    // then the counter shows the 10000 shortened to 10K.
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 0);

    Click(collector->_buttonToCollect);
    Advance(4);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 10000);
    EXPECT_EQ(MenuCoins()->ValueText(), "10K");
    auto* list = GameEntryCityHandler::GetInstance();
    ASSERT_NE(list, nullptr);
    // The suggestion is made once the gift is in the balance. The list has to have scrolled to the
    // same entry, so both indexes are compared.
    EXPECT_EQ(list->LastSuggestedIndex(), 2);
    auto* snap = FindObjectOfType<ScrollSnapRect>();
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->CurrentItem(), 2);
    EXPECT_EQ(list->ListedCities()[2]->PerPoint(), 25);
    EXPECT_EQ(list->ListedCities()[2]->EntryFee(), 2000);
}

TEST_F(SceneFlowTest, ALaterLaunchWithASavedGameGoesStraightToTheTable) {
    AcceptPrivacyPolicyBefore();
    Preferences::Current().SetString(ZeltoConstants::Key::KEY_GAME_SAVED_DATA, "{\"turn\":3}");
    Load("Splash");
    Advance(SplashLogoAnimation::Duration + 0.2);
    // Splash() can be null here if the scene has already been left, hence the check before the
    // panel is asked for.
    EXPECT_FALSE(Splash() && Splash()->PrivacyPanelShown());
    ASSERT_TRUE(RunUntilScene("Rummy", 3));
    EXPECT_EQ(tableLoads, 1);
    // Going to the table must leave the stored game as it was, neither consumed nor rewritten.
    EXPECT_EQ(Preferences::Current().GetString(ZeltoConstants::Key::KEY_GAME_SAVED_DATA), "{\"turn\":3}");
    // The table has no ResumeScene of its own; the fade lifts all the same.
    Advance(1.3);
    EXPECT_FLOAT_EQ(SceneChanger::Instance().Opacity(), 0);
}

TEST_F(SceneFlowTest, ALaterLaunchWithoutASavedGameGoesToTheMenu) {
    AcceptPrivacyPolicyBefore();
    Preferences::Current().SetString(ZeltoConstants::Key::KEY_GAME_SAVED_DATA,
                                     " ");  // one character is no game
    Load("Splash");
    Advance(SplashLogoAnimation::Duration + 0.2);
    ASSERT_TRUE(RunUntilScene("Main_Menu", 3));
    EXPECT_EQ(tableLoads, 0);
}

// The transition with an interstitial wanted: an ad that never opens costs 5 s; one that opens
// holds the transition until it closes.
TEST_F(SceneFlowTest, TheTransitionWaitsFiveSecondsForAnInterstitialThatNeverOpens) {
    // The rule asks for an ad whatever the action. It has to be in place before the load is
    // requested, and here no event ever reports the ad as opened.
    ZeltoUtil::SetTransitionAdRules([](GameActionsEnum) {
        return ZeltoUtil::TransitionAdChoice{true, "house"};
    });
    ZeltoUtil::LoadMainScene(GameActionsEnum::exit_game);
    // A frame of zero length lets the scene change take place without using up any of the five
    // seconds measured below.
    app->RunFrame(0);
    ASSERT_EQ(Scene(), "Scene_Transition");
    EXPECT_TRUE(ZeltoConstants::ShowAdsOnTransition);
    // The checks at 4.5 s and 5.5 s lie on either side of the five-second limit, so the fade must
    // begin between them.
    Advance(4.5);
    EXPECT_EQ(Scene(), "Scene_Transition");
    EXPECT_FALSE(SceneChanger::Instance().IsFadingIn());
    Advance(1);
    EXPECT_TRUE(SceneChanger::Instance().IsFadingIn());
    EXPECT_EQ(SceneChanger::Instance().SceneToLoad(), "Main_Menu");
    EXPECT_TRUE(RunUntilScene("Main_Menu", 1.5));
}

TEST_F(SceneFlowTest, AnOpenedInterstitialHoldsTheTransitionUntilItCloses) {
    ZeltoUtil::SetTransitionAdRules([](GameActionsEnum) {
        return ZeltoUtil::TransitionAdChoice{true, "house"};
    });
    ZeltoUtil::LoadGameScene(GameActionsEnum::restart);
    app->RunFrame(0);
    Advance(1);
    // Raised after 1 s, well within the five-second wait. From here only the closed event may let
    // the transition go on.
    AdsController::OnInterstitialAdOpened.Invoke();
    Advance(10);  // a long ad: the time-out no longer applies
    EXPECT_EQ(Scene(), "Scene_Transition");
    AdsController::OnInterstitialAdClosed.Invoke();
    EXPECT_TRUE(RunUntilScene("Rummy", 1.5));
}

TEST_F(SceneFlowTest, WithoutAnInterstitialTheTransitionFadesOnAtOnceAndTheFadeLifts) {
    ZeltoUtil::LoadMainScene(GameActionsEnum::login);
    app->RunFrame(0);
    ASSERT_EQ(Scene(), "Scene_Transition");
    // No ad rule is set in this test, and the log line confirms that the transition decided
    // against an ad.
    EXPECT_NE(log.find("Don't show ads when transition"), std::string::npos);
    app->RunFrame(1.0 / 60.0);
    app->RunFrame(1.0 / 60.0);
    EXPECT_TRUE(SceneChanger::Instance().IsFadingIn());
    ASSERT_TRUE(RunUntilScene("Main_Menu", 1.2));
    // The menu becomes current while the screen is still fully covered. Only then does the fade
    // lift, which is finished after 1.3 s.
    EXPECT_NEAR(SceneChanger::Instance().Opacity(), 1, 1e-6);
    Advance(1.3);
    EXPECT_FLOAT_EQ(SceneChanger::Instance().Opacity(), 0);
    EXPECT_FALSE(SceneChanger::Instance().IsSceneSmoothlyChanging());
}

TEST_F(SceneFlowTest, TheLoadingTextGainsADotEveryQuarterSecondAndStartsAgain) {
    // Wanting an ad that never opens keeps the transition waiting for five seconds, long enough to
    // watch the text change.
    ZeltoUtil::SetTransitionAdRules([](GameActionsEnum) {
        return ZeltoUtil::TransitionAdChoice{true, "house"};
    });
    ZeltoUtil::LoadMainScene(GameActionsEnum::end_game);
    app->RunFrame(0);
    auto* transition = FindObjectOfType<SceneTransitionScript>();
    ASSERT_NE(transition, nullptr);
    std::vector<std::string> seen;
    // Dots arrive at multiples of 0.25 s, so this offset puts the samples at 0.30, 0.55, 0.80,
    // 1.05 and 1.30 s, never on a change. The fourth sample shows the text starting again without
    // dots.
    Advance(0.05);  // sample between dots
    for (int i = 0; i < 5; ++i) {
        Advance(0.25);
        seen.push_back(transition->LoadingText->GetText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
}

class FocusTest : public LobbyTest {
protected:
    // The wall clock of these tests. It moves only when a test moves it, so the time away is
    // exact.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1766500000);
};

TEST_F(FocusTest, ReturningAfterTenSecondsRaisesForeGroundAndAfterTwoDoesNot) {
    AppFocusInformer::Now = [this] { return now; };
    Load("Splash");
    std::vector<AppFocusStatus> raised;
    auto sub =
        AppFocusInformer::OnApplicationFocusChanged.Subscribe([&](AppFocusStatus s) { raised.push_back(s); });
    struct Case {
        int away;
        bool foreground;
    };
    // Five seconds away already counts as a return and two do not, so the limit lies above 2 and
    // includes 5.
    for (Case c : {Case{10, true}, Case{2, false}, Case{5, true}}) {
        raised.clear();
        AppFocusInformer::ApplicationFocus(false);
        EXPECT_FALSE(Preferences::Current().GetString(AppFocusInformer::Key_last_disconnect_time).empty());
        Advance(static_cast<double>(c.away));  // the loop keeps running while the window is unfocused
        // Advance moves only the frame loop. The time away is taken from Now, so this clock has to
        // be moved by the same amount before focus returns.
        now += std::chrono::seconds(c.away);
        AppFocusInformer::ApplicationFocus(true);
        // BackGround is raised each time focus is lost. ForeGround follows only when the absence
        // was long enough.
        const std::vector<AppFocusStatus> expected =
            c.foreground ? std::vector{AppFocusStatus::BackGround, AppFocusStatus::ForeGround}
                         : std::vector{AppFocusStatus::BackGround};
        EXPECT_EQ(raised, expected) << c.away << " s away";
        // The stored time is removed on return even after a short absence, so it cannot be counted
        // again later.
        EXPECT_FALSE(Preferences::Current().HasKey(AppFocusInformer::Key_last_disconnect_time));
    }
}

TEST_F(FocusTest, AStoredTimeThatCannotBeReadIsReportedAndRaisesNothing) {
    Load("Splash");
    std::vector<std::string> reports;
    auto crash =
        CrashReport::OnHandledError().Subscribe([&](const std::string& text) { reports.push_back(text); });
    int raised = 0;
    auto sub = AppFocusInformer::OnApplicationFocusChanged.Subscribe([&](AppFocusStatus) { ++raised; });
    // Stands in for the time written when focus is lost. Text that is no time must raise no focus
    // event and lead to one report.
    Preferences::Current().SetString(AppFocusInformer::Key_last_disconnect_time, "yesterday-ish");
    AppFocusInformer::ApplicationFocus(true);
    EXPECT_EQ(raised, 0);
    ASSERT_EQ(reports.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix and leaves the rest of the report open.
    EXPECT_EQ(reports[0].rfind("Couldn't parse the stored time.: ", 0), 0u);
}

}  // namespace
