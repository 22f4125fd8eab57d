/*
 * Covers the start of the progression plugin and the menu helper that works with it. Init()
 * creates one manager that outlives scene changes and starts the modules its settings switch on,
 * while facades left out start themselves when first used. The helper handles the first coin gift,
 * the default avatar, the move of older preference keys into the profile, and remote settings.
 * Hooks, settings and stored keys are put in place before Init() or before the helper is created,
 * because those steps read them.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Text.h"
#include "progression/AchievementDataHandler.h"
#include "progression/AchievementNotificationComponent.h"
#include "progression/Avatars.h"
#include "progression/UserDataManager.h"
#include "progression/ZeltoOfflinePluginHelper.h"
#include "progression/ZeltoPluginManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using ZeltoPluginTest = ProgressionEngineTest;

TEST_F(ZeltoPluginTest, StartsEveryModuleOnceAndSurvivesSceneChanges) {
    Scenes().Register("Main_Menu", [](SceneManager&) {});
    bool remoteStarted = false;
    // Init() calls this hook, so it has to be set first.
    ZeltoPluginManager::StartRemoteContent = [&] { remoteStarted = true; };
    ZeltoOfflinePlugin::Init();
    // The second call must change nothing: exactly one manager is found below.
    ZeltoOfflinePlugin::Init();
    ZeltoPluginManager* manager = ZeltoPluginManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().Name(), "ZeltoPluginOffline");
    EXPECT_TRUE(manager->PluginInitialized());
    EXPECT_TRUE(Images::IsInitialized() && Profile::IsInitialized() && Currency::IsInitialized() &&
                Avatars::IsInitialized() && Achievements::IsInitialized() && Inventory::IsInitialized());
    EXPECT_TRUE(remoteStarted);
    EXPECT_EQ(Scenes().FindObjectsOfType<ZeltoPluginManager>(true).size(), 1u);
    Scenes().LoadScene("Main_Menu");
    // The same pointer after the scene change means the manager's object was carried over, not
    // built again.
    EXPECT_EQ(ZeltoPluginManager::Instance(), manager);
}

// The run's handler and tray come with the plugin: a goal reached in any scene is claimed, paid once
// and shown, and the tray's chime goes to whoever plays it.
TEST_F(ZeltoPluginTest, AGoalReachedInAnySceneIsPaidOnceAndShown) {
    Scenes().Register("Rummy", [](SceneManager&) {});
    int chimes = 0;
    // The tray plays no sound of its own here; the counter stands in for whoever does.
    AchievementDisplayer::PlayNotificationSound = [&] { ++chimes; };
    ZeltoOfflinePlugin::Init();
    ZeltoPluginManager* manager = ZeltoPluginManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(AchievementDataHandler::Instance(), nullptr);
    ASSERT_NE(manager->Tray(), nullptr);
    Scenes().LoadScene("Rummy");
    Frame();
    AchievementDisplayer* tray = manager->Tray();
    ASSERT_NE(tray, nullptr);  // kept through the scene change

    // Taken after the start and before the goal, so the difference is the reward alone.
    const int coins = Currency::GetCurrencyValue(ECurrency::coin);
    UserDataManager::IncrementGameStarted();  // "First Deal": games_played 1, +100 coins, +20 XP
    // The second game passes the goal of one game again, but the reward has already been claimed,
    // so coins and XP rise only once.
    UserDataManager::IncrementGameStarted();
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), coins + 100);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::xp), 20);
    // The reward is paid during the call, but the tray needs a frame to bring up its panel.
    Frame();
    ASSERT_TRUE(tray->IsShowing());
    ASSERT_NE(tray->Panel(), nullptr);
    EXPECT_TRUE(tray->Panel()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(tray->Panel()->NotificationTxt->GetText(), "You played your first game! +100 coins");
    EXPECT_EQ(chimes, 1);
    // Five seconds of frames, by which time the tray has hidden the notification. A count of 1
    // shows that the second game queued no other.
    for (int i = 0; i < 60 * 5; ++i) Frame();
    EXPECT_FALSE(tray->IsShowing());
    EXPECT_EQ(tray->ShownCount(), 1);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), coins + 100);  // the tray pays nothing again
}

TEST_F(ZeltoPluginTest, TheSwitchesDecideWhatStarts) {
    ZeltoPluginOfflineConfig config;
    config.Achivement = false;
    config.Inventory = false;
    // The switches have to be set before Init(), which reads them. With achievements off, the
    // handler and the tray that depend on them are not created either.
    ProgressionAssets::SetPluginConfig(config);
    ZeltoOfflinePlugin::Init();
    EXPECT_TRUE(Currency::IsInitialized());
    EXPECT_FALSE(Achievements::IsInitialized());
    EXPECT_FALSE(Inventory::IsInitialized());
    EXPECT_EQ(AchievementDataHandler::Instance(), nullptr);
    EXPECT_EQ(ZeltoPluginManager::Instance()->Tray(), nullptr);
}

TEST_F(ZeltoPluginTest, WithoutItsSettingsThePluginStaysOffAndFacadesStartByThemselves) {
    // Without settings, Init() logs the error and starts nothing. The first request for a balance
    // then starts Currency by itself, with the usual 10000 coins.
    ProgressionAssets::SetPluginConfig(std::nullopt);
    ZeltoOfflinePlugin::Init();
    EXPECT_TRUE(LoggedAt(EngineLog::Level::Error, "Config file is not fetched for zelto plugin offline."));
    EXPECT_FALSE(Currency::IsInitialized());
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 10000);
}

// Replaces the collect panel with a recorder. Offered gifts wait in _panels until a test calls
// Collect(), and _collected holds the amounts that OnFirstCoinCollected reported.
class FirstGiftTest : public ProgressionEngineTest {
protected:
    struct Panel {
        std::string image;
        int amount = 0;
        std::function<void()> onCollected;
    };
    void SetUp() override {
        ProgressionEngineTest::SetUp();
        InstallPanel();
    }
    // Separate from SetUp() because a relaunch drops the static hook and the subscription, so a
    // test has to install them again afterwards.
    void InstallPanel() {
        ZeltoOfflinePluginHelper::ShowCollectPanel = [this](const std::string& image, int amount,
                                                            std::function<void()> done) {
            _panels.push_back({image, amount, std::move(done)});
        };
        _collectedSub = ZeltoOfflinePluginHelper::OnFirstCoinCollected.Subscribe(
            [this](int amount) { _collected.push_back(amount); });
    }
    // Stands for one visit to the menu: each call makes a new helper and runs a frame so that it
    // starts.
    ZeltoOfflinePluginHelper& Helper() {
        auto& helper = Scenes().CreateObject("helper").AddComponent<ZeltoOfflinePluginHelper>();
        Frame();
        return helper;
    }
    // What the reward collector does when the player taps collect.
    void Collect(const Panel& panel) {
        // The coins are added first, so the balance is already complete when the callback reports
        // the gift as collected.
        Currency::IncreaseCurrency(ECurrency::coin, panel.amount);
        panel.onCollected();
    }
    std::vector<Panel> _panels;
    std::vector<int> _collected;
    Event<int>::Subscription _collectedSub;
};

TEST_F(FirstGiftTest, AFreshInstallShowsZeroThenCollectsTheWholeBalance) {
    ZeltoOfflinePlugin::Init();
    // This form of the query gives the amount to show, which is 0 until the gift has been
    // collected.
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin, true), 0);
    Helper().GiveFirstTimeLogin();
    ASSERT_EQ(_panels.size(), 1u);
    EXPECT_EQ(_panels[0].image, "coin_multiple");
    EXPECT_EQ(_panels[0].amount, 10000);
    // The whole balance has moved into the offer, so collecting it brings back 10000 and not
    // 20000.
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 0);
    // The stored flag is already cleared for later launches, while this session still counts as
    // the first. The default of 1 in the query tells a stored 0 from a missing key.
    EXPECT_TRUE(ZeltoOfflinePluginHelper::IsFirstTime());
    EXPECT_EQ(Prefs().GetInt("Key_first_time_login", 1), 0);

    Collect(_panels[0]);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin, true), 10000);
    EXPECT_EQ(_collected, std::vector<int>{10000});
    EXPECT_FALSE(Prefs().HasKey("Key_first_time_login_collected"));

    Helper().GiveFirstTimeLogin();  // the next visit to the menu
    // Still one panel: a collected gift is not offered again.
    EXPECT_EQ(_panels.size(), 1u);
}

TEST_F(FirstGiftTest, AGiftCutShortByClosingTheAppIsOfferedAgainOnce) {
    Helper().GiveFirstTimeLogin();
    ASSERT_EQ(_panels.size(), 1u);
    // The app closes between the offer and the collection. The amount must survive on disk, since
    // the balance was emptied when the gift was offered.
    Relaunch();
    InstallPanel();
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin, true), 0);
    Helper().GiveFirstTimeLogin();
    ASSERT_EQ(_panels.size(), 2u);
    EXPECT_EQ(_panels[1].amount, 10000);
    // Only the second offer is collected. The callback of the first is left unused, so the gift is
    // reported once and the balance ends at 10000.
    Collect(_panels[1]);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 10000);
    EXPECT_EQ(_collected, std::vector<int>{10000});
}

TEST_F(FirstGiftTest, WithoutACollectorTheGiftIsPaidAtOnce) {
    // With no one to show the panel, the helper pays directly, and the collected event still comes
    // with the full amount.
    ZeltoOfflinePluginHelper::ShowCollectPanel = nullptr;
    Helper().GiveFirstTimeLogin();
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin, true), 10000);
    EXPECT_EQ(_collected, std::vector<int>{10000});
}

TEST_F(FirstGiftTest, AnEmptyPurseGivesNoGift) {
    // Stored before Currency is first used, so it starts from 0 instead of the usual balance.
    // There is nothing to offer, yet the first-login flag is cleared all the same.
    Prefs().SetInt("coin", 0);
    Helper().GiveFirstTimeLogin();
    EXPECT_TRUE(_panels.empty());
    EXPECT_EQ(Prefs().GetInt("Key_first_time_login", 1), 0);
}

TEST_F(FirstGiftTest, LeavingTheMenuClearsTheFirstLaunchFlag) {
    auto& helper = Helper();
    // No gift was asked for: destroying the helper is enough to clear the flag.
    Scenes().DestroyImmediate(helper.GetGameObject());
    EXPECT_EQ(Prefs().GetInt("Key_first_time_login", 1), 0);
}

TEST_F(ZeltoPluginTest, TheMenuPicksTheDefaultAvatarForTheProfile) {
    ZeltoOfflinePlugin::Init();
    Scenes().CreateObject("helper").AddComponent<ZeltoOfflinePluginHelper>();
    Frame();
    EXPECT_EQ(Avatars::GetSelectedAvatar(), nullptr);
    // The choice comes with a delay: nothing is selected after the first frame, and the default is
    // there 2.1 seconds later. It reaches the profile too, as does the later choice.
    _app->Advance(2.1);
    ASSERT_NE(Avatars::GetSelectedAvatar(), nullptr);
    EXPECT_EQ(Avatars::GetSelectedAvatar()->id, "avatar-0");
    EXPECT_EQ(Profile::GetProfileData().avatar, "avatar-0");

    Avatars::SetAvatarSelection("avatar-5");
    EXPECT_EQ(Profile::GetProfileData().avatar, "avatar-5");
}

TEST_F(ZeltoPluginTest, ThePreviousVersionsKeysBecomeTheProfile) {
    Prefs().SetInt("rummyplayed", 12);
    Prefs().SetInt("rummywon", 5);
    Prefs().SetInt("playefacenum", 3);
    Prefs().SetString("playername", "Old Timer");
    Prefs().SetInt("CardFrontNum", 2);
    Prefs().SetInt("CardBackNum", 1);
    ZeltoOfflinePlugin::Init();
    auto& helper = Scenes().CreateObject("helper").AddComponent<ZeltoOfflinePluginHelper>();
    EXPECT_TRUE(helper.TransferOldDataToNew());
    // A second run reports that nothing was moved, and the games played stay at 12 instead of
    // being counted again.
    EXPECT_FALSE(helper.TransferOldDataToNew());

    const ProfileFullData& profile = Profile::GetProfileData();
    EXPECT_EQ(profile.name, "Old Timer");
    // The old face number becomes the avatar id: 3 gives "avatar-3".
    EXPECT_EQ(profile.avatar, "avatar-3");
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_played), 12);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_won), 5);
    ASSERT_NE(Avatars::GetSelectedAvatar(), nullptr);
    EXPECT_EQ(Avatars::GetSelectedAvatar()->id, "avatar-3");
    // The card choices keep their keys, because they are still read from the preferences. Only the
    // four keys moved into the profile are removed.
    EXPECT_EQ(Prefs().GetInt("CardFrontNum", -1), 2);
    EXPECT_EQ(Prefs().GetInt("CardBackNum", -1), 1);
    for (const char* key : {"rummywon", "rummyplayed", "playername", "playefacenum"})
        EXPECT_FALSE(Prefs().HasKey(key)) << key;

    // After the relaunch the figures come from the profile file, since the old keys are gone.
    Relaunch();
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_played), 12);
}

TEST_F(ZeltoPluginTest, UpdateRequirementAndTableDataFromRemoteSettings) {
    struct Case {
        int hardUpdateAt, currentVersion;
        EUpdateType expected;
    };
    // hardUpdateAt decides first: 20240119 forces the update even with currentVersion 0, while
    // 20240118 does not. After that currentVersion counts: 20240119 gives the light form and
    // 20240118 gives none.
    const std::vector<Case> cases = {{20240119, 0, EUpdateType::hardUpgrade},
                                     {20240118, 20240119, EUpdateType::lightUpgrade},
                                     {20240118, 20240118, EUpdateType::noUpgrade},
                                     {0, 20240119, EUpdateType::lightUpgrade}};
    for (const auto& c : cases) {
        UpdateData data;
        data.hardUpdateAt = c.hardUpdateAt;
        data.currentVersion = c.currentVersion;
        EXPECT_EQ(ZeltoOfflinePluginHelper::RequirementOf(data), c.expected)
            << c.hardUpdateAt << " " << c.currentVersion;
    }

    std::vector<std::string> reports;
    auto sub =
        CrashReport::OnHandledError().Subscribe([&](const std::string& text) { reports.push_back(text); });
    RemoteSettingsRelay::Publish("app_update",
                                 R"({"hardUpdateAt":20240119})");  // before the menu: kept for it
    auto& helper = Scenes().CreateObject("helper").AddComponent<ZeltoOfflinePluginHelper>();
    Frame();
    EXPECT_EQ(helper.GetUpdateRequirement(), EUpdateType::hardUpgrade);
    // Published while the helper exists, so it arrives at once and no frame is needed.
    RemoteSettingsRelay::Publish("game_rate_data", R"({"pointValueList":[5,50],"divider":200})");
    EXPECT_EQ(helper.GetGameRateData().pointValueList, (std::vector<int>{5, 50}));
    EXPECT_EQ(helper.GetGameRateData().entryFeeList.size(), 11u);  // absent members keep their defaults

    // Text that cannot be parsed is reported once and leaves the earlier requirement in force.
    RemoteSettingsRelay::Publish("app_update", "{broken");
    EXPECT_EQ(helper.GetUpdateRequirement(), EUpdateType::hardUpgrade);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("Failed to parse update data: ", 0), 0u);
    // An empty object is valid, so the number of reports must not grow.
    RemoteSettingsRelay::Publish("notification_data", "{}");
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
