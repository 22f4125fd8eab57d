/*
 * Checks the number formatting, coin rate, transition ad and scene loading helpers of ZeltoUtil.
 * The formatting tests are pure string comparisons, while the later ones run on the
 * ProgressionEngineTest fixture and communicate with the helpers through ZeltoConstants. Those
 * values are static, so each test sets the ones it depends on before calling a helper.
 */
#include <gtest/gtest.h>

#include "progression/ZeltoUtil.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

TEST(ZeltoUtilFormatTest, ShortNumbers) {
    // Numbers below 10000 stay plain. Thousands round, so 12345 gives 12.35K and 99999 becomes
    // 100K, but millions are cut: 99999999 stays at 99.99M. Two decimals are kept below 100 units
    // and one from there on, with trailing zeros dropped.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"},           {9999, "9999"},       {10000, "10K"},      {10500, "10.5K"},
        {12300, "12.3K"},   {12345, "12.35K"},    {99999, "100K"},     {100000, "100K"},
        {123456, "123.5K"}, {150000, "150K"},     {1000000, "1M"},     {1234567, "1.23M"},
        {1500000, "1.5M"},  {99999999, "99.99M"}, {150000000, "150M"}, {123456789, "123.4M"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(ZeltoUtil::FormatNumberToMillion(number), text) << number;
}

TEST(ZeltoUtilFormatTest, ThousandsSeparatorsAndCutting) {
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(ZeltoUtil::AddComma(number), text) << number;
    EXPECT_EQ(ZeltoUtil::FormatNumberHelper("1.23456", "M", 2), "1.23M");
    // The last argument is a maximum: a shorter fraction is not padded with zeros.
    EXPECT_EQ(ZeltoUtil::FormatNumberHelper("1.2", "M", 2), "1.2M");
    EXPECT_EQ(ZeltoUtil::FormatNumberHelper("15", "K", 1), "15K");
}

using ZeltoUtilTest = ProgressionEngineTest;

TEST_F(ZeltoUtilTest, CoinsPerPointFollowTheTable) {
    ZeltoConstants::GameRate = 25;
    EXPECT_EQ(ZeltoUtil::GetCoinPerPoint(80), 2000);
    ZeltoConstants::GameRate = 0;
    EXPECT_EQ(ZeltoUtil::GetCoinPerPoint(80), 0);
    // 80000 * 100000 is 8000000000, beyond a 32-bit int, so the result stops at 2147483647 instead
    // of wrapping.
    ZeltoConstants::GameRate = 100000;
    EXPECT_EQ(ZeltoUtil::GetCoinPerPoint(80000), 2147483647);
}

TEST_F(ZeltoUtilTest, OnlySomeReasonsMayShowAnInterstitial) {
    // A leftover network name must be cleared even when the answer is no.
    ZeltoConstants::AdNetworkToShowInTransition = "stale";
    EXPECT_FALSE(ZeltoUtil::CanShowInterstitialAds(GameActionsEnum::start));
    EXPECT_EQ(ZeltoConstants::AdNetworkToShowInTransition, "");  // no ad rules yet

    ZeltoUtil::SetTransitionAdRules(
        [](GameActionsEnum action) -> std::optional<ZeltoUtil::TransitionAdChoice> {
            // The rule names a network for every action but allows only end_game.
            return ZeltoUtil::TransitionAdChoice{action == GameActionsEnum::end_game, "house"};
        });
    EXPECT_TRUE(ZeltoUtil::CanShowInterstitialAds(GameActionsEnum::end_game));
    EXPECT_EQ(ZeltoConstants::AdNetworkToShowInTransition, "house");
    EXPECT_FALSE(ZeltoUtil::CanShowInterstitialAds(GameActionsEnum::restart));
    for (auto action :
         {GameActionsEnum::none, GameActionsEnum::login, GameActionsEnum::continue_saved_game}) {
        // The rule refuses these actions too, so the false result alone proves little; the log
        // line, cleared for each action, shows the refusal was reported.
        ClearLog();
        EXPECT_FALSE(ZeltoUtil::CanShowInterstitialAds(action));
        EXPECT_TRUE(Logged("Don't show ads when transition")) << GameActionName(action);
    }
}

TEST_F(ZeltoUtilTest, SceneChangesGoThroughTheTransitionSceneWhenThereIsOne) {
    std::vector<std::string> built;
    for (const char* name : {"Splash", "Main_Menu", "Rummy"})
        Scenes().Register(name, [&built, name](SceneManager&) { built.emplace_back(name); });
    ZeltoConstants::CurrentScene = "Splash";
    ZeltoUtil::LoadMainScene(GameActionsEnum::login);
    EXPECT_EQ(Scenes().ActiveSceneName(), "Main_Menu");
    EXPECT_EQ(ZeltoConstants::LastScene, "Splash");
    EXPECT_EQ(ZeltoConstants::CurrentScene, "Main_Menu");
    EXPECT_EQ(ZeltoConstants::SceneNames::SceneToLoad, "Main_Menu");
    EXPECT_FALSE(ZeltoConstants::ShowAdsOnTransition);

    // From here on a load stops at the transition scene and leaves its target in SceneToLoad, so
    // Rummy is never built.
    Scenes().Register("Scene_Transition",
                      [&built](SceneManager&) { built.emplace_back("Scene_Transition"); });
    ZeltoUtil::LoadGameScene(GameActionsEnum::none);
    EXPECT_EQ(Scenes().ActiveSceneName(), "Scene_Transition");
    EXPECT_EQ(ZeltoConstants::SceneNames::SceneToLoad, "Rummy");
    EXPECT_EQ(built, (std::vector<std::string>{"Main_Menu", "Scene_Transition"}));
}

}  // namespace
