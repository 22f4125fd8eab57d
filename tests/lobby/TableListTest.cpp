/*
 * Checks how the main menu's list of tables answers to a player's balance and to taps. Each test
 * opens the menu with a chosen number of coins, lets the list settle, then reads cards by index or
 * taps them. The result of a tap shows in the shared ZeltoConstants::GameRate, the captured
 * messages and the current scene. Card indices follow the point values upwards, with the practice
 * table at 0.
 */
#include <limits>

#include "engine/widgets/Text.h"
#include "lobby/BetPlaceDetails.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

class TableListTest : public LobbyTest {
protected:
    // The menu of a returning player with `coins`, settled after the list's time-out and scroll.
    GameEntryCityHandler& OpenMenu(int coins) {
        // Policy and balance have to be in place before the scene loads, because the list chooses
        // its resting table from the balance as the menu opens.
        AcceptPrivacyPolicyBefore();
        ReturningPlayer(coins);
        Load("Main_Menu");
        Advance(4);
        auto* list = GameEntryCityHandler::GetInstance();
        EXPECT_NE(list, nullptr);
        return *list;
    }
    ScrollSnapRect& Snap() { return *FindObjectOfType<ScrollSnapRect>(); }
    BetPlaceDetails& Card(GameEntryCityHandler& list, int index) {
        return *list.ListedCities()[static_cast<std::size_t>(index)];
    }
    // Calls the card's handler directly, so its position on screen plays no part; the one frame
    // lets the click take effect.
    void Tap(BetPlaceDetails& card) {
        card.Clicked();
        app->RunFrame(1.0 / 60.0);
    }
};

TEST_F(TableListTest, ThePracticeTableLeadsAndEveryPointValueShowsItsEntryFee) {
    GameEntryCityHandler& list = OpenMenu(500);
    const std::vector<int> perPoint = {0, 10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000};
    ASSERT_EQ(list.ListedCities().size(), perPoint.size());
    // The fee is 80 times the point value, so the dearest table costs 25000 x 80 = 2,000,000
    // coins. The practice table costs nothing and hides its fee panel.
    for (std::size_t i = 0; i < perPoint.size(); ++i) {
        EXPECT_EQ(list.ListedCities()[i]->PerPoint(), perPoint[i]) << i;
        EXPECT_EQ(list.ListedCities()[i]->EntryFee(), perPoint[i] * 80) << i;
        EXPECT_EQ(list.ListedCities()[i]->EntryFeePanel->ActiveSelf(), perPoint[i] > 0) << i;
    }
    EXPECT_EQ(Card(list, 8).EntryCoinText->GetText(), "200K");  // 2500 x 80 in the short format
    // A remote point value whose fee would pass the 32-bit range is held at its top.
    Card(list, 11).SetData(30000000, nullptr, -1, "");
    // 30,000,000 x 80 is 2,400,000,000, above the int maximum of 2,147,483,647.
    EXPECT_EQ(Card(list, 11).EntryFee(), std::numeric_limits<int>::max());
    // 500 coins are below any suggestion: the list rests on the practice table.
    EXPECT_EQ(list.LastSuggestedIndex(), 0);
    EXPECT_EQ(Snap().CurrentItem(), 0);
}

TEST_F(TableListTest, TheBalanceSuggestsATable) {
    struct Case {
        int coins, pointValue;
    };
    GameEntryCityHandler& list = OpenMenu(10000);
    EXPECT_EQ(list.LastSuggestedIndex(), 2);  // the 25-point table, in the middle
    EXPECT_EQ(Snap().ListPosition(), Snap().ItemPositions()[2]);
    // The expected values fit a balance divided by 400: 10000 gives 25 and 1000000 gives 2500.
    // 3000 / 400 = 7.5 and a single coin both end at 10, the lowest paid table, and 40,000,000 /
    // 400 = 100,000 is held at 25000, the highest one.
    for (Case c :
         {Case{10000, 25}, Case{1000000, 2500}, Case{3000, 10}, Case{1, 10}, Case{400 * 25000 * 4, 25000}})
        EXPECT_EQ(list.GetSuggestedPointValue(c.coins), c.pointValue) << c.coins;
    EXPECT_EQ(list.GetSuggestedEntryFee(2000), 1500);
    EXPECT_EQ(list.GetSuggestedEntryFee(10), 150);
    PointValueData noDivider;
    // With nothing to divide by, even a million coins fall back to the lowest suggestion.
    noDivider.divider = 0;
    list.SetPointValueData(&noDivider);
    EXPECT_EQ(list.GetSuggestedPointValue(1000000), 10);
}

TEST_F(TableListTest, TheFirstTapCentresAnOffCentreTableAndTheSecondEntersIt) {
    std::vector<bool> handed;
    GameEntryCityHandler::HandVariantToTable = [&](bool indian) { handed.push_back(indian); };
    GameEntryCityHandler& list = OpenMenu(10000);
    ASSERT_EQ(Snap().CurrentItem(), 2);
    GameEntryCityHandler::SetThisGameIsIndian(false);
    Tap(Card(list, 3));  // 50 per point, off centre
    Advance(2);
    EXPECT_EQ(Snap().CurrentItem(), 3);
    EXPECT_EQ(Scene(), "Main_Menu");
    Tap(Card(list, 3));
    EXPECT_EQ(ZeltoConstants::GameRate, 50);
    EXPECT_EQ(handed, std::vector<bool>{false});
    EXPECT_TRUE(RunUntilScene("Rummy", 3));
}

TEST_F(TableListTest, RealTapsOnTheCarouselCentreThenEnter) {
    GameEntryCityHandler& list = OpenMenu(10000);
    ASSERT_EQ(Snap().CurrentItem(), 2);
    const float rowY = 540 - 60;   // the carousel's middle line on screen
    TapScreen({960 + 450, rowY});  // the next card to the right
    Advance(2);
    EXPECT_EQ(Snap().CurrentItem(), 3);
    EXPECT_EQ(Scene(), "Main_Menu");
    const int perPoint = Card(list, 3).PerPoint();  // the list goes with the menu
    TapScreen({960, rowY});
    EXPECT_EQ(ZeltoConstants::GameRate, perPoint);
    EXPECT_TRUE(RunUntilScene("Rummy", 3));
}

TEST_F(TableListTest, APointValueTheBalanceDoesNotCoverSaysHowMuchIsMissing) {
    // 7 is no table's point value, so finding it unchanged later shows that a refused tap leaves
    // the rate alone.
    ZeltoConstants::GameRate = 7;
    GameEntryCityHandler& list = OpenMenu(5000);
    struct Case {
        std::optional<int> reward;
        std::string text;
    };
    // The missing sum is 8000 - 5000 = 3000. Without a configured reward the text offers 10 coins,
    // and only the reward is written with a thousands separator.
    for (const Case& c : {Case{200, "You lack 3000.\n Get 200 coins by watching video ad"},
                          Case{std::nullopt, "You lack 3000.\n Get 10 coins by watching video ad"},
                          Case{1500, "You lack 3000.\n Get 1,500 coins by watching video ad"}}) {
        AdsController::SetRewardAdGiveCoins(c.reward);
        // The table is centred first, since a tap on an off-centre one would only scroll to it.
        Snap().JumpTo(4);  // the 100-point table, entry 8,000
        Advance(2);
        messages.clear();
        Tap(Card(list, 4));
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->title, "Low Currency");
        EXPECT_EQ(LastMessage()->message, c.text);
        EXPECT_EQ(LastMessage()->image_url, "coin_multiple");
        auto* informative = dynamic_cast<const InformativePanelMessage*>(LastMessage());
        ASSERT_NE(informative, nullptr);
        EXPECT_TRUE(informative->canWatchRewardAds);
        EXPECT_TRUE(informative->canCloseWithOverlayPanel && informative->canCloseWithEscapeButton);
        EXPECT_EQ(ZeltoConstants::GameRate, 7);
        Advance(2);
        EXPECT_EQ(Scene(), "Main_Menu");
    }
    // The picture depends on the amount missing: 1 coin here, 40 coins on the next line, 3000 in
    // the cases above.
    EXPECT_EQ(GameEntryCityHandler::LowCurrencyMessage(8000, 7999, 10)->image_url, "coin");
    EXPECT_EQ(GameEntryCityHandler::LowCurrencyMessage(8000, 7960, 10)->image_url, "coin_small_heap");
}

TEST_F(TableListTest, ThePracticeTableEntersWhateverTheBalanceAndForgetsASavedGame) {
    GameEntryCityHandler& list = OpenMenu(0);
    // The rate and the saved game are planted so that the tap can be seen to replace both.
    ZeltoConstants::GameRate = 25;
    Preferences::Current().SetString(ZeltoConstants::Key::KEY_GAME_SAVED_DATA, "{\"left\":1}");
    Tap(Card(list, 0));
    EXPECT_EQ(ZeltoConstants::GameRate, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Preferences::Current().GetString(ZeltoConstants::Key::KEY_GAME_SAVED_DATA), "");
    EXPECT_TRUE(RunUntilScene("Rummy", 3));
}

}  // namespace
