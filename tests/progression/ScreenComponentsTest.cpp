/*
 * Tests the widgets that put progression data on screen: coin and statistic counters, the name and
 * picture of the profile, the card back button, the avatar picker and the achievement panel. A
 * test builds a component on a shared canvas, connects its widgets, runs frames so that it starts,
 * then changes the data through the static facades and reads the widgets. Connections are made
 * before the first frame, because that is when the components start and first fill them. Counters
 * need several frames to arrive, which is what Settle() is for.
 */
#include <gtest/gtest.h>

#include "engine/render/CardArt.h"
#include "engine/render/Resources.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "progression/AchievementNotificationComponent.h"
#include "progression/AvatarListViewController.h"
#include "progression/CardBackSelectionButtonScript.h"
#include "progression/CurrencyUI.h"
#include "progression/PlayerStatsProgressUpdater.h"
#include "progression/PlayerStatsUpdater.h"
#include "progression/ProfileImageScript.h"
#include "progression/ProfileNameScript.h"
#include "progression/ProgressionArt.h"
#include "progression/ZeltoOfflinePluginHelper.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

class ScreenComponentsTest : public ProgressionEngineTest {
protected:
    void SetUp() override {
        ProgressionEngineTest::SetUp();
        // Pictures are looked up by path, so the art has to be registered before a widget asks for
        // one.
        CardArt::RegisterAll(Resources::Instance());
        ProgressionArt::RegisterAll(Resources::Instance());
        _canvas = &Style::MakeCanvas().GetTransform();
    }
    Text& MakeText() { return Style::MakeLabel(*_canvas, ""); }
    // Half a second by default, enough for the counts and the punch in these tests to finish.
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Owned by the scene, so it must not be used once the application has been torn down.
    Transform* _canvas = nullptr;
};

TEST_F(ScreenComponentsTest, CoinCounterShowsZeroUntilTheGiftThenCountsAndPunches) {
    auto& counter = Style::MakeRect(*_canvas, "coins").GetGameObject().AddComponent<CurrencyUI>();
    Text& text = MakeText();
    counter.ValueTextWidget = &text;
    // The balance is already 10000 here, but the counter keeps showing 0 as long as the first gift
    // has not been given.
    Settle();
    EXPECT_EQ(text.GetText(), "0");

    Currency::IncreaseCurrency(ECurrency::gem, 5);  // another currency: clears the flag, not this counter
    Settle();
    EXPECT_EQ(text.GetText(), "0");
    Currency::IncreaseCurrency(ECurrency::coin, 500);
    Frame();
    EXPECT_NE(counter.GetTransform().LocalScale().x, 1.0f);  // punched
    Settle();
    // The text now includes the 10000 held back until now as well as the 500 just added.
    EXPECT_EQ(text.GetText(), "10500");
    EXPECT_FLOAT_EQ(counter.GetTransform().LocalScale().x, 1.0f);

    // With the animate state off, the change still counts through to the text but leaves the scale
    // at 1.
    Currency::SetCurrencyAnimateState(false);
    Currency::DecreaseCurrency(ECurrency::coin, 500);
    Frame();
    EXPECT_FLOAT_EQ(counter.GetTransform().LocalScale().x, 1.0f);
    Settle();
    EXPECT_EQ(text.GetText(), "10000");
}

TEST_F(ScreenComponentsTest, TheMenuCounterDuringTheFirstLaunchGift) {
    auto& counter = Style::MakeRect(*_canvas, "coins").GetGameObject().AddComponent<CurrencyUI>();
    Text& text = MakeText();
    counter.ValueTextWidget = &text;
    std::function<void()> collect;
    int offered = 0;
    ZeltoOfflinePluginHelper::ShowCollectPanel = [&](const std::string&, int amount, std::function<void()> done) {
        offered = amount;
        collect = std::move(done);
    };
    auto& helper = Scenes().CreateObject("helper").AddComponent<ZeltoOfflinePluginHelper>();
    Settle();
    EXPECT_EQ(text.GetText(), "0");
    helper.GiveFirstTimeLogin();
    Settle();
    EXPECT_EQ(offered, 10000);
    EXPECT_EQ(text.GetText(), "0");
    // Giving the gift has emptied the balance, so adding the offered 10000 restores it. If the
    // balance had stayed in place, the counter would end at 20000.
    Currency::IncreaseCurrency(ECurrency::coin, offered);  // the coins fly in
    collect();
    Settle();
    EXPECT_EQ(text.GetText(), "10000");
}

TEST_F(ScreenComponentsTest, StatisticDisplaysFollowTheProfile) {
    auto& wins = Style::MakeRect(*_canvas, "wins").GetGameObject().AddComponent<PlayerStatsUpdater>();
    wins.StatsToUpdate = EPlayerStats::games_played;
    Text& winsText = MakeText();
    wins.ValueTextWidget = &winsText;
    auto& xp = Style::MakeRect(*_canvas, "xp").GetGameObject().AddComponent<PlayerStatsUpdater>();
    xp.StatsToUpdate = EPlayerStats::xp;
    Text& xpText = MakeText();
    xp.ValueTextWidget = &xpText;
    auto& level = Style::MakeRect(*_canvas, "level").GetGameObject().AddComponent<PlayerStatsUpdater>();
    // No text widget is connected here: the component keeps its text itself, and ValueText() reads
    // it.
    level.StatsToUpdate = EPlayerStats::level;
    auto& bar = Style::MakeRect(*_canvas, "bar").GetGameObject().AddComponent<PlayerStatsProgressUpdater>();
    Image& fill = bar.GetGameObject().AddComponent<Image>();
    // The fill amount matters only for an image of the filled type.
    fill.SetType(Image::Type::Filled);
    bar.FillImage = &fill;
    Text& barText = MakeText();
    bar.ProgressText = &barText;
    Settle();
    EXPECT_EQ(winsText.GetText(), "0");
    EXPECT_EQ(level.ValueText(), "1");
    EXPECT_EQ(barText.GetText(), "0/100");

    // 12345 games show in short form as 12.35K, rounded to two decimals. The same amount of XP is
    // level 10, which starts at 8100 and is 11900 wide, so the bar stands at 12345 - 8100 = 4245.
    Profile::IncreasePlayerStats(EPlayerStats::games_played, 12345);
    Profile::IncreasePlayerStats(EPlayerStats::xp, 12345);
    Settle(60);
    EXPECT_EQ(winsText.GetText(), "12.35K");
    EXPECT_EQ(xpText.GetText(), "12345");  // XP in full
    EXPECT_EQ(level.ValueText(), "10");
    EXPECT_EQ(barText.GetText(), "4245/11900");
    EXPECT_NEAR(fill.FillAmount(), 4245.0f / 11900.0f, 1e-4f);
}

TEST(ProfileNameScriptTest, NamesAreCutToFitThePlate) {
    // A name of 16 characters passes whole. The longer ones here are cut at the first blank after
    // position 0, and whatever remains is limited to 16. With the blank at position 21, the first
    // cut leaves 21 characters and the limit does the rest. The accented letters take two bytes
    // each, so a limit in bytes would keep only eight.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Short Name", "Short Name"},
        {"Sixteen chars ok", "Sixteen chars ok"},
        {"Arjuna Kumar Singh X", "Arjuna"},                // 20 characters, a blank at position 6
        {"Abcdefghijklmnopqrst", "Abcdefghijklmnop"},      // no blank: the first 16
        {" Abcdefghijklmnopqrst", " Abcdefghijklmno"},     // a leading blank does not cut
        {"Abcdefghijklmnopqrstu vw", "Abcdefghijklmnop"},  // cut at the blank, still too long
        {"ééééééééééééééééééé", "éééééééééééééééé"},       // characters, not bytes
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(ProfileNameScript::ShortName(name), shown) << name;
}

TEST_F(ScreenComponentsTest, NameAndPictureOfTheProfile) {
    auto& name = Style::MakeRect(*_canvas, "name").GetGameObject().AddComponent<ProfileNameScript>();
    Text& nameText = MakeText();
    name.NameText = &nameText;
    auto& picture = Style::MakeRect(*_canvas, "face").GetGameObject().AddComponent<ProfileImageScript>();
    picture.DefaultSprite = "Images/Avatars/avatar-0";
    picture._image = &picture.GetGameObject().AddComponent<Image>();
    Frame();
    EXPECT_EQ(nameText.GetText(), Profile::GetPlayerName());
    // The fresh profile has no avatar yet, so the default sprite is shown.
    EXPECT_EQ(picture.ShownPath(), "Images/Avatars/avatar-0");

    // No frame runs between the change and the check: the profile's event updates the text
    // directly. The name has 20 characters and is cut at its blank.
    Profile::SetPlayerName("Priyanka Raghunathan");
    EXPECT_EQ(nameText.GetText(), "Priyanka");
    Profile::SetAvatar("avatar-7", Resources::Instance().Load("Images/Avatars/avatar-7"));
    EXPECT_EQ(picture.ShownPath(), "Images/Avatars/avatar-7");
    EXPECT_NE(picture._image->GetPicture(), nullptr);
}

TEST_F(ScreenComponentsTest, CardBackButtonStepsAfterItsPress) {
    // The stored choice has to be there before the first frame, when the button reads it and
    // paints the samples.
    Prefs().SetInt("CardBackNum", 3);
    RectTransform& holder = Style::MakeRect(*_canvas, "samples");
    std::vector<Image*> samples;
    for (int i = 0; i < 3; ++i)
        samples.push_back(
            &Style::MakeRect(holder.GetTransform(), "card").GetGameObject().AddComponent<Image>());
    auto& button =
        Style::MakeRect(*_canvas, "back").GetGameObject().AddComponent<CardBackSelectionButtonScript>();
    button.CardsHolderPanel = &holder.GetTransform();
    Frame();
    EXPECT_EQ(samples[2]->PicturePath(), "Images/CardsBack/3");

    // The tap only starts the press animation. After 0.1 seconds the choice is still 3, and after
    // 0.25 the press is over and the choice has moved on. 3 is the last card back, so the step
    // wraps round to 0, which is saved and painted on all three samples.
    button.Tap();
    EXPECT_TRUE(button.Playing());
    _app->Advance(0.1);
    EXPECT_EQ(button.CurrentSelectedCard(), 3);
    _app->Advance(0.15);
    EXPECT_FALSE(button.Playing());
    EXPECT_EQ(button.CurrentSelectedCard(), 0);
    EXPECT_EQ(Prefs().GetInt("CardBackNum", -1), 0);
    for (Image* sample : samples) EXPECT_EQ(sample->PicturePath(), "Images/CardsBack/0");
}

TEST_F(ScreenComponentsTest, AvatarPickerShowsEveryFaceAndPicksOnTap) {
    auto& picker =
        Style::MakeRect(*_canvas, "picker").GetGameObject().AddComponent<AvatarListViewController>();
    Frame();
    // The cells are given time to appear, so they are counted only after a second.
    _app->Advance(1.0);
    ASSERT_EQ(picker.ViewItemList.size(), 12u);
    EXPECT_EQ(picker.ShownViews(), 12);
    EXPECT_EQ(picker.ViewItemList[4]->Data()->id, "avatar-4");
    EXPECT_NE(picker.ViewItemList[4]->ProfileImage->GetPicture(), nullptr);

    picker.ViewItemList[4]->Tap();
    EXPECT_EQ(Avatars::GetSelectedAvatar()->id, "avatar-4");
    EXPECT_TRUE(picker.ViewItemList[4]->SelectionShown());
    // A choice made outside the picker moves the mark as well, so the cells follow the Avatars
    // facade and not just their own taps.
    Avatars::SetAvatarSelection("avatar-6");
    EXPECT_FALSE(picker.ViewItemList[4]->SelectionShown());
    EXPECT_TRUE(picker.ViewItemList[6]->SelectionShown());

    // Shown again, the same cells are reused.
    picker.GetGameObject().SetActive(false);
    // Filling the list again on activation must not add cells: the size has to stay 12, not grow
    // to 24, and the mark has to be on the current choice.
    picker.GetGameObject().SetActive(true);
    _app->Advance(1.0);
    EXPECT_EQ(picker.ViewItemList.size(), 12u);
    EXPECT_TRUE(picker.ViewItemList[6]->SelectionShown());
}

TEST_F(ScreenComponentsTest, NotificationPanelShowsOnlyWhatIsPaid) {
    auto& panel = AchievementNotificationComponent::Create(*_canvas);
    struct Case {
        int coins, xp;
        bool area, coin, xpPart;
    };
    // Coins show for any amount other than zero, so -80 is visible as a loss, while XP shows only
    // above zero. The surrounding area is visible when at least one of the two parts is.
    const std::vector<Case> cases = {{0, 0, false, false, false}, {50, 0, true, true, false},
                                     {0, 12, true, false, true},  {-80, 0, true, true, false},
                                     {10, 5, true, true, true},   {0, -3, false, false, false}};
    for (const auto& c : cases) {
        panel.SetAchievementValues(c.coins, c.xp);
        EXPECT_EQ(panel.PanelRewardValues->ActiveSelf(), c.area) << c.coins << " " << c.xp;
        EXPECT_EQ(panel.CoinContainer->ActiveSelf(), c.coin) << c.coins << " " << c.xp;
        EXPECT_EQ(panel.XpContainer->ActiveSelf(), c.xpPart) << c.coins << " " << c.xp;
    }
    panel.Set({"Ten wins!", 500, 50, true});
    EXPECT_EQ(panel.NotificationTxt->GetText(), "Ten wins!");
    EXPECT_EQ(panel.TxtCoinValue->GetText(), "500");
    EXPECT_EQ(panel.TxtXpValue->GetText(), "50");
}

}  // namespace
