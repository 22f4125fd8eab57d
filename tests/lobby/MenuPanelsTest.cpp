/*
 * Opens the menu's panels the way a player does and compares their widgets with the stored profile
 * and preferences. A test that needs particular stored data writes it first and then calls Menu(),
 * which accepts the policy, prepares a returning player and loads Main_Menu. From there a panel is
 * reached through its own button or switched on directly with Open. The statistics texts are
 * checked without any scene, and the settings file and the policy acceptance without the menu.
 */
#include <fstream>

#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "lobby/Constant.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/MainSceneSettingScript.h"
#include "lobby/MainSceneUiManager.h"
#include "lobby/PlayersStatisticsScripts.h"
#include "lobby/ProfilePanelScript.h"
#include "lobby/RateScript.h"
#include "progression/Profile.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/ProgressIndicator.h"

namespace {

class MenuPanelsTest : public LobbyTest {
protected:
    // Loads the menu as a returning player with 10000 coins, so neither the policy nor a first
    // launch is in play. Call it after writing the statistics a panel should show.
    MainSceneUiManager& Menu() {
        AcceptPrivacyPolicyBefore();
        ReturningPlayer(10000);
        Load("Main_Menu");
        auto* menu = MainSceneUiManager::GetInstance();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // Switches the panel on without going through its menu button, then runs half a second before
    // the widgets are read. The result is whatever GetComponent finds, so callers assert that it
    // is not null before using it.
    template <typename T>
    T* Open(GameObject* panel) {
        EXPECT_NE(panel, nullptr);
        panel->SetActive(true);
        Advance(0.5);
        return panel->GetComponent<T>();
    }
};

// A won game is also a completed one, so 8 completed against 10 won cannot be right. Opening the
// panel raises the stored count to 10: the completed ring then shows 10 of 12 played, and the win
// ring is full.
TEST_F(MenuPanelsTest, OpeningTheProfileCorrectsACompletedCountBelowTheWins) {
    Profile::SetPlayerStats(EPlayerStats::games_played, 12);
    Profile::SetPlayerStats(EPlayerStats::games_won, 10);
    Profile::SetPlayerStats(EPlayerStats::games_completed, 8);
    MainSceneUiManager& menu = Menu();
    Click(menu._profilePanelBtn);
    Advance(0.5);
    auto* profile = menu._profilePanel->GetComponent<ProfilePanelScript>();
    ASSERT_NE(profile, nullptr);
    // Read from the profile and not from a widget, which shows that the correction is stored as
    // well as displayed.
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_completed), 10);
    EXPECT_FLOAT_EQ(profile->GameCompleteIndicator->Fraction(), 10.0f / 12.0f);
    EXPECT_FLOAT_EQ(profile->GameWinIndicator->Fraction(), 1.0f);
    EXPECT_EQ(profile->TxtWinCount->GetText(), "10");
}

TEST_F(MenuPanelsTest, ABlankNameIsRefusedAndTheEditorStaysOpen) {
    MainSceneUiManager& menu = Menu();
    auto* profile = Open<ProfilePanelScript>(menu._profilePanel);
    ASSERT_NE(profile, nullptr);
    const std::string before = Profile::GetPlayerName();
    Click(profile->NameEditButton);
    ASSERT_TRUE(profile->NameEditorOpen());
    EXPECT_EQ(profile->UserNameInputField->GetText(), before);
    // The editor is not reopened between rounds, so each round depends on the one before having
    // left it open. Spaces and tabs count as blank just as the empty text does.
    for (const char* blank : {"", "   ", " \t "}) {
        profile->UserNameInputField->SetText(blank);
        Click(profile->NameEditDoneButton);
        EXPECT_TRUE(profile->NameEditorOpen()) << '"' << blank << '"';
        EXPECT_EQ(Profile::GetPlayerName(), before);
    }
    // The same editor session accepts a proper name after three refusals, closes, and updates both
    // the profile and the label on the panel.
    profile->UserNameInputField->SetText("Asha");
    Click(profile->NameEditDoneButton);
    EXPECT_FALSE(profile->NameEditorOpen());
    EXPECT_EQ(Profile::GetPlayerName(), "Asha");
    EXPECT_EQ(profile->NameText->GetText(), "Asha");
}

TEST(StatisticsTexts, WinRatioAndPointsBalance) {
    struct Ratio {
        int won, played;
        const char* text;
    };
    // Ratios have at most two decimals and no trailing zeros: 3 of 9 gives 33.33, 1 of 8 gives
    // 12.5 and 1 of 2 gives 50. With no games played the answer is 0, with no division by zero.
    // The space after the percent sign is part of the expected text.
    for (Ratio r : {Ratio{3, 9, "Win Ratio : 33.33 % "}, Ratio{0, 0, "Win Ratio : 0 % "},
                    Ratio{0, 5, "Win Ratio : 0 % "}, Ratio{1, 2, "Win Ratio : 50 % "},
                    Ratio{2, 3, "Win Ratio : 66.67 % "}, Ratio{1, 8, "Win Ratio : 12.5 % "},
                    Ratio{7, 7, "Win Ratio : 100 % "}})
        EXPECT_EQ(PlayersStatisticsScripts::WinRatioText(r.won, r.played), r.text)
            << r.won << "/" << r.played;
    struct Balance {
        long long won, lost;
        const char* text;
    };
    // The word follows the sign of won minus lost and the number is its size: 1500 - 2000 = -500
    // reads "Lost 500 points". A difference of zero counts as won, and large amounts are
    // shortened, 12300 to 12.3K.
    for (Balance b : {Balance{1500, 2000, "Lost 500 points"}, Balance{2000, 1500, "Won 500 points"},
                      Balance{0, 0, "Won 0 points"}, Balance{1500000, 0, "Won 1.5M points"},
                      Balance{0, 12300, "Lost 12.3K points"}})
        EXPECT_EQ(PlayersStatisticsScripts::PointsBalanceText(b.won, b.lost), b.text)
            << b.won << "-" << b.lost;
}

TEST_F(MenuPanelsTest, TheStatisticsPanelShowsTheIndianRecord) {
    Profile::SetPlayerStats(EPlayerStats::games_played, 9);
    Profile::SetPlayerStats(EPlayerStats::games_won, 3);
    // The record is fetched after the two counters are set, so writing the whole record back keeps
    // them. The points are changed in a local copy and count only once SetPlayerData is called.
    ProfileFullData data = Profile::GetProfileData();
    data.stats.at(0).point_won = 1500;
    data.stats.at(0).point_lost = 2000;
    Profile::SetPlayerData(data);
    MainSceneUiManager& menu = Menu();
    Click(menu._statisticsPanelBtn);
    Advance(0.5);
    auto* stats = PlayersStatisticsScripts::GetInstance();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->_gamePlayedText->GetText(), "9");
    EXPECT_EQ(stats->_gameWinText->GetText(), "3");
    EXPECT_EQ(stats->_winPercentText->GetText(), "Win Ratio : 33.33 % ");
    EXPECT_EQ(stats->_remainingPointText->GetText(), "Lost 500 points");
}

TEST_F(MenuPanelsTest, SettingsShowTheVersionAndAPageWithoutAnAddressSaysSo) {
    MainSceneUiManager& menu = Menu();
    Click(menu._settingPanelBtn);
    Advance(0.5);
    auto* settings = menu._settingPanel->GetComponent<MainSceneSettingScript>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->_versionText->GetText(), "Version " + Config::AppApiVersion);
    // Emptied so that the message found below can only come from the click on the feedback button.
    messages.clear();
    Click(settings->_feedbackButton);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->message, LobbyWidgets::NoAddressMessage("Feedback"));
    Click(settings->_moreSettingsButton);
    EXPECT_TRUE(menu._moreSettingPanel->ActiveSelf());
}

class SettingsFileTest : public LobbyTest {
protected:
    // Replaces the whole settings.json, creating the folder if needed. The stream is a temporary
    // that is closed at the end of its statement, so the text is on disk before the caller loads
    // it.
    std::filesystem::path Write(const std::string& text) {
        const auto folder = AppSettings::Folder();
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "settings.json") << text;
        return folder / "settings.json";
    }
};

TEST_F(SettingsFileTest, AddressesComeFromTheSettingsFileAndABadFileLeavesThemEmpty) {
    EXPECT_EQ(AppSettings::Folder().filename(), "rummy");
    Write(
        R"({"privacyPolicyUrl":"https://example.org/privacy","feedbackUrl":"https://example.org/f","adUnit":"x"})");
    // The extra adUnit key does not keep the two addresses from loading, and the store address,
    // absent from the file, stays empty.
    AppSettings::Load();
    EXPECT_EQ(ZeltoConstants::Url::PrivacyPolicy, "https://example.org/privacy");
    EXPECT_EQ(ZeltoConstants::Url::Feedback, "https://example.org/f");
    EXPECT_EQ(AppSettings::Current().storePageUrl, "");

    // The JSON breaks off after the key. Loading it clears the address read a moment ago instead
    // of keeping the old one, and the failure goes to the log.
    Write("{\"privacyPolicyUrl\": ");
    AppSettings::Load();
    EXPECT_EQ(ZeltoConstants::Url::PrivacyPolicy, "");
    EXPECT_NE(log.find("Failed to parse the settings file"), std::string::npos);
}

TEST_F(LobbyTest, PrivacyAcceptanceCountsForItsOwnVersionOnly) {
    EXPECT_FALSE(PrivacyPolicy::IsPrivacyPolicyAccepted());
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyVersion(), "20240118");
    int raised = 0;
    auto sub = PrivacyPolicy::OnPrivacyPolicyAccepted.Subscribe([&] { ++raised; });
    PrivacyPolicy::AcceptPrivacyPolicy();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(PrivacyPolicy::IsPrivacyPolicyAccepted("20240118"));
    EXPECT_FALSE(PrivacyPolicy::IsPrivacyPolicyAccepted("20240119"));
    // Acceptance has to outlive the running application, so it is asked for again after a restart.
    Relaunch();
    EXPECT_TRUE(PrivacyPolicy::IsPrivacyPolicyAccepted());
}

}  // namespace

namespace {

TEST_F(MenuPanelsTest, RateRemembersTheRatingLaterDoesNotAndAtATableANewGameLoads) {
    MainSceneUiManager& menu = Menu();
    auto* rate = Open<RateScript>(menu._ratePanel);
    ASSERT_NE(rate, nullptr);
    Click(rate->RateLaterBtn);
    Advance(0.5);
    // Later closes the panel but leaves the flag at 0; only the Rate button below sets it to 1,
    // even when there is no store page to open.
    EXPECT_EQ(Preferences::Current().GetInt(Constant::KEY_ONCE_RATED(), 0), 0);
    EXPECT_FALSE(menu._ratePanel->ActiveSelf());

    Open<RateScript>(menu._ratePanel);
    messages.clear();
    Click(rate->RateBtn);
    Advance(0.5);
    EXPECT_EQ(Preferences::Current().GetInt(Constant::KEY_ONCE_RATED(), 0), 1);
    ASSERT_NE(LastMessage(), nullptr);  // no store page is set
    EXPECT_EQ(LastMessage()->message, LobbyWidgets::NoAddressMessage("Store"));
    EXPECT_FALSE(menu._ratePanel->ActiveSelf());
    EXPECT_EQ(Scene(), "Main_Menu");

    ZeltoConstants::CurrentScene = ZeltoConstants::SceneNames::GameScene;  // as if shown after a win
    // Called directly because the panel is closed by now. With the table as the current scene,
    // Later also starts a new game, whereas the click in the menu above only closed the panel.
    rate->Later();
    EXPECT_EQ(ZeltoConstants::SceneNames::SceneToLoad, "Rummy");
    EXPECT_TRUE(RunUntilScene("Rummy", 3));
}

}  // namespace
