// The panels over the table: the new-game warning and the low-coins message, the exit panel and
// its charge, the back key, the top banner.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "progression/Currency.h"
#include "progression/ZeltoConstants.h"
#include "table/GameSceneExitPanelScript.h"
#include "table/GameShowingPanelScript.h"
#include "table/IAdsControllerRummy.h"
#include "table/ScoreBoardRummy.h"
#include "table/SettingsRummy.h"
#include "table/TableMessageBoxRummy.h"
#include "table/TablePanelsRummy.h"
#include "table/UIManagerRummy.h"
#include "tests/table/TableFlowHelpers.h"

using namespace table;

namespace {

struct RecordingAds : IAdsControllerRummy {
    int Shown = 0, Hidden = 0;
    void ShowBannerAd(BannerPosition position) override {
        if (position == BannerPosition::Top) ++Shown;
    }
    void HideBannerAd() override { ++Hidden; }
};

class TablePanelsTest : public TableFlowTest {
protected:
    void SetUp() override {
        TableFlowTest::SetUp();
        Remake();
    }
    // A fresh app whose scene loads are noted; the menu is where leaving the table goes.
    void Remake() {
        ResetTableStatics();
        MakeApp();
        SceneManager& scenes = App().GetEngine().Scenes();
        scenes.Register(ZeltoConstants::SceneNames::MainScene, [](SceneManager&) {});
        _loads =
            scenes.OnSceneLoaded().Subscribe([this](const std::string& name) { Loaded.push_back(name); });
        Loaded.clear();
    }
    // The scene loaded since the last look ("" : none).
    std::string Pending() {
        std::string last = Loaded.empty() ? std::string() : Loaded.back();
        Loaded.clear();
        return last;
    }
    std::vector<std::string> Loaded;

    TablePanelsRummy& Panels() { return *TablePanelsRummy::GetInstance(); }
    TableMessageBoxRummy& Box() { return *TableMessageBoxRummy::GetInstance(); }
    static int Coins() { return Currency::GetCurrencyValue(ECurrency::coin); }
    Event<const std::string&>::Subscription _loads;
    void PressBack() {
        App().GetEngine().GetInput().QueueBack();
        App().RunFrame(1.0 / 60.0);
    }
};

// At 50 coins per point a new game needs 4000 coins: with 3999 the low-coins message comes
// instead of the warning, from the settings and from the results alike.
TEST_F(TablePanelsTest, NewGameWarningAndLowCoins) {
    struct Case {
        int rate, coins;
        bool warn;
        std::string title;  // "" : no message
        bool reload;
        int coinsAfterYes;
    };
    for (const Case& c :
         {Case{50, 3999, true, "Low Currency", false, 3999}, Case{50, 4000, true, "New Game", true, 0},
          Case{50, 3999, false, "Low Currency", false, 3999}, Case{50, 4000, false, "", true, 4000},
          Case{0, 0, true, "", true, 0}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " coins " + std::to_string(c.coins) +
                     (c.warn ? " warned" : ""));
        Remake();
        ZeltoConstants::GameRate = c.rate;
        DealTable(2);
        Pending();
        Currency::SetCurrencyValue(ECurrency::coin, c.coins);
        Panels().LoadNewGame(c.warn);
        EXPECT_EQ(Box().IsShowing(), !c.title.empty());
        if (!c.title.empty()) {
            EXPECT_EQ(Box().Current().Title, c.title);
        }
        if (c.title == "Low Currency") {
            EXPECT_EQ(Box().Current().Text, "You don't have enough currency to play new game.");
            EXPECT_EQ(Box().Current().YesLabel, "OK");
            EXPECT_TRUE(Box().Current().CanWatchRewardAds);
            EXPECT_EQ(Box().Current().MessageKind, TableMessageRummy::Kind::Informative);
        }
        if (c.title == "New Game") {
            EXPECT_EQ(Box().Current().Text, "You will lose 4000 coins. \n Do you want to start new game ?");
            EXPECT_EQ(Box().Current().NoLabel, "NO");
            EXPECT_EQ(Box().Current().YesLabel, "YES");
            EXPECT_EQ(Pending(), "") << "nothing before the answer";
            EXPECT_NE(Stored(), "");
        }
        if (Box().IsShowing()) Box().Yes();
        EXPECT_EQ(Pending(), c.reload ? std::string(ZeltoConstants::SceneNames::GameScene) : std::string());
        EXPECT_EQ(Coins(), c.coinsAfterYes);
        if (c.reload) {
            EXPECT_EQ(Stored(), "") << "the saved game is gone";
        }
    }
}

// "NO" keeps the game as it was.
TEST_F(TablePanelsTest, DecliningTheWarningChangesNothing) {
    ZeltoConstants::GameRate = 10;
    DealTable(3);
    Pending();
    Currency::SetCurrencyValue(ECurrency::coin, 1000);
    const std::string record = Stored();
    SettingsRummy::GetInstance()->NewGameButtonPressed();
    ASSERT_TRUE(Box().IsShowing());
    Box().No();
    EXPECT_FALSE(Box().IsShowing());
    EXPECT_EQ(Pending(), "");
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Stored(), record);
}

// The exit panel names 80 times the rate; leaving before the hand is shown or submitted costs
// that, after it nothing; a practice table keeps the coin line folded.
TEST_F(TablePanelsTest, ExitPanelChargeAndLeaving) {
    struct Case {
        int rate;
        bool humanDone;
        std::string line;
        int charge;
    };
    for (const Case& c :
         {Case{10, false, "You will lose 800", 800}, Case{50, false, "You will lose 4000", 4000},
          Case{10, true, "You will lose 800", 0}, Case{0, false, "You will lose 0", 0}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + (c.humanDone ? " after the show" : ""));
        Remake();
        ZeltoConstants::GameRate = c.rate;
        DealTable(3);
        Pending();
        Currency::SetCurrencyValue(ECurrency::coin, 5000);
        if (c.humanDone) Game().HumanShowedCard = true;
        Panels().ShowExitPanel(true);
        EXPECT_FALSE(Flags().IsGameActive);
        auto* script = Panels().ExitPanel->GetComponent<GameSceneExitPanelScript>();
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->CoinText->GetText(), c.line);
        EXPECT_FALSE(script->CoinLine->ActiveSelf()) << "folded at once";
        Run(1);
        EXPECT_EQ(script->CoinLine->ActiveSelf(), c.rate > 0);
        Panels().ExitYesPressed(true);
        EXPECT_EQ(Coins(), 5000 - c.charge);
        EXPECT_EQ(Pending(), ZeltoConstants::SceneNames::MainScene);
        EXPECT_EQ(Stored(), "");
        EXPECT_TRUE(GameManagerRummy::IsFirstGame);
        EXPECT_EQ(PlayersManagerRummy::NumberOfPlayers, 0);
    }
}

// "NO" on the exit panel closes it and the game goes on; a submitted hand stays closed.
TEST_F(TablePanelsTest, ExitNoClosesThePanel) {
    DealTable(2);
    Pending();
    Currency::SetCurrencyValue(ECurrency::coin, 5000);
    Panels().ShowExitPanel(true);
    Panels().ExitYesPressed(false);
    EXPECT_FALSE(Panels().ExitPanelIsActive());
    EXPECT_FALSE(Panels().ExitPanel->ActiveSelf());
    EXPECT_TRUE(Flags().IsGameActive);
    EXPECT_EQ(Pending(), "");
    EXPECT_EQ(Coins(), 5000);
    // After the final submit the hand stays closed to touches when the panel closes.
    Game().SetBotWinner(1);
    ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 10));
    Game().ArrangeAndSubmitHumanCards();
    ASSERT_FALSE(Flags().IsGameActive);
    Panels().ShowExitPanel(true);
    Panels().ExitYesPressed(false);
    EXPECT_FALSE(Flags().IsGameActive);
}

// The back key: nothing before the first turn; then it opens the exit panel and a second press
// closes it; with another panel open it closes that one instead.
TEST_F(TablePanelsTest, BackKeyOrder) {
    Preferences::Current().SetInt("playerNUmber", 3);
    LoadTable();
    ASSERT_FALSE(Flags().GameStarted);
    Pending();
    PressBack();
    EXPECT_FALSE(Panels().ExitPanelIsActive()) << "nothing before the game has started";

    GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
    ASSERT_TRUE(RunUntil([&] { return Flags().GameStarted; }, 10));
    PressBack();
    EXPECT_TRUE(Panels().ExitPanelIsActive());
    EXPECT_TRUE(Panels().ExitPanel->ActiveSelf());
    EXPECT_FALSE(Flags().IsGameActive);
    PressBack();
    EXPECT_FALSE(Panels().ExitPanelIsActive());
    EXPECT_TRUE(Flags().IsGameActive);

    struct Open {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };
    const Open panels[] = {
        {"settings", [] { TablePanelsRummy::GetInstance()->ShowSettingPanel(); },
         [] { return SettingsRummy::GetInstance()->IsShowing(); }},
        {"rules", [] { TablePanelsRummy::GetInstance()->ShowRulesPanel(true); },
         [] { return TablePanelsRummy::GetInstance()->RulePanelIsActive(); }},
        {"score", [] { ScoreBoardRummy::GetInstance()->ShowScoreBoard(true); },
         [] { return ScoreBoardRummy::GetInstance()->ScorePanelIsActive(); }},
        {"message", [] { TablePanelsRummy::GetInstance()->LoadNewGame(true); },
         [] { return TableMessageBoxRummy::GetInstance()->IsShowing(); }},
    };
    Currency::SetCurrencyValue(ECurrency::coin, 5000);
    for (const Open& p : panels) {
        SCOPED_TRACE(p.name);
        p.open();
        ASSERT_TRUE(p.isOpen());
        EXPECT_FALSE(Flags().IsGameActive);
        PressBack();
        EXPECT_FALSE(p.isOpen());
        EXPECT_FALSE(Panels().ExitPanelIsActive()) << "the open panel closes first";
        EXPECT_TRUE(Flags().IsGameActive);
    }
    EXPECT_EQ(Pending(), "");
}

// The panels most games never open are made when first shown: a hidden, empty root until then,
// filled once, whatever way it comes up, with buttons that answer.
TEST_F(TablePanelsTest, RarelyOpenedPanelsAreFilledWhenFirstShown) {
    ZeltoConstants::GameRate = 10;  // a new game asks first
    DealTable(3);
    Pending();
    Currency::SetCurrencyValue(ECurrency::coin, 5000);
    auto pressButton = [](GameObject& root, const std::string& label) {
        for (Button* button : root.GetComponentsInChildren<Button>(true))
            if (const Text* text = Style::ButtonLabel(*button); text && text->GetText() == label) {
                button->Press();
                return true;
            }
        return false;
    };
    struct Case {
        const char* name;
        GameObject* root;
        std::function<void()> open;
        const char* button;  // pressing it closes the panel
        std::function<bool()> isOpen;
    };
    TablePanelsRummy& panels = Panels();
    const Case cases[] = {
        {"settings", SettingsRummy::GetInstance()->Panel, [&] { panels.ShowSettingPanel(); }, "Continue",
         [] { return SettingsRummy::GetInstance()->IsShowing(); }},
        {"exit", panels.ExitPanel, [&] { panels.ShowExitPanel(true); }, "NO",
         [&] { return panels.ExitPanelIsActive(); }},
        {"rules", panels.RulesPanel, [&] { panels.ShowRulesPanel(true); }, "OK",
         [&] { return panels.RulePanelIsActive(); }},
        {"score", ScoreBoardRummy::GetInstance()->ScorePanel,
         [] { ScoreBoardRummy::GetInstance()->ShowScoreBoard(true); }, "Resume",
         [] { return ScoreBoardRummy::GetInstance()->ScorePanelIsActive(); }},
        {"message", Box().Panel, [&] { panels.LoadNewGame(true); }, "NO", [this] { return Box().IsShowing(); }},
        // Shown straight, as a tool or a test might: it fills as it wakes.
        {"resume", panels.ResumePanel, [&] { panels.ResumePanel->SetActive(true); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.root, nullptr);
        EXPECT_FALSE(c.root->ActiveSelf());
        EXPECT_EQ(c.root->GetTransform().ChildCount(), 0) << "nothing inside before it is first shown";
        c.open();
        App().RunFrame(1.0 / 60.0);
        EXPECT_TRUE(c.root->ActiveInHierarchy());
        const int children = c.root->GetTransform().ChildCount();
        EXPECT_GE(children, 2) << "the backdrop and the panel";
        if (!c.button) continue;
        EXPECT_TRUE(c.isOpen());
        ASSERT_TRUE(pressButton(*c.root, c.button));
        EXPECT_FALSE(c.isOpen());
        c.open();
        EXPECT_EQ(c.root->GetTransform().ChildCount(), children) << "filled once";
        EXPECT_TRUE(pressButton(*c.root, c.button));
        EXPECT_FALSE(c.isOpen());
    }
    EXPECT_EQ(Pending(), "");
}

// The score panel opens during play only, and holds the hand while it is open.
TEST_F(TablePanelsTest, ScorePanelDuringPlayOnly) {
    DealTable(3);
    ScoreBoardRummy& score = *ScoreBoardRummy::GetInstance();
    score.ShowScoreBoard(true);
    EXPECT_TRUE(score.ScorePanelIsActive());
    EXPECT_TRUE(score.ScorePanel->ActiveSelf());
    EXPECT_FALSE(Flags().IsGameActive);
    EXPECT_FALSE(score.NextRound->GetGameObject().ActiveSelf());
    EXPECT_EQ(score.SeatLines[0]->GetText(), "You   -   Points : " + std::to_string(Hand(0).playerPoint));
    EXPECT_FALSE(score.SeatLines[3]->GetGameObject().ActiveSelf()) << "three seats";
    score.Resume->Press();
    EXPECT_FALSE(score.ScorePanelIsActive());
    EXPECT_TRUE(Flags().IsGameActive);
    Flags().GameFinished = true;
    score.ShowScoreBoard(true);
    EXPECT_FALSE(score.ScorePanelIsActive()) << "not once the game is over";
}

// The show area lights up for a card dragged in only when the human could show.
TEST_F(TablePanelsTest, ShowAreaLightsOnlyForACompleteHand) {
    DealTable(2);
    GameShowingPanelScript& area = *App().GetEngine().Scenes().FindObjectOfType<GameShowingPanelScript>(true);
    Card* card = Hand(0).CardList[0];
    struct Case {
        int turn;
        bool drawn;
        int points;
        bool lights;
    };
    for (const Case c : {Case{0, true, 0, true}, Case{0, false, 0, false}, Case{1, true, 0, false},
                         Case{0, true, 5, false}}) {
        SCOPED_TRACE("turn " + std::to_string(c.turn) + (c.drawn ? " drawn" : "") + " points " +
                     std::to_string(c.points));
        Turns().CurrentTurn = c.turn;
        Flags().CardDrawn = c.drawn;
        Hand(0).playerPoint = c.points;
        area.OnCardEnter(card);
        EXPECT_EQ(area.CardIsWithInShowingArea(), c.lights);
        EXPECT_EQ(area._showHereImage->GetColor() == GameShowingPanelScript::kInsideTint, c.lights);
        area.OnCardExit(card);
        EXPECT_FALSE(area.CardIsWithInShowingArea());
        EXPECT_EQ(area._showHereImage->GetColor(), Color::White());
    }
}

// The top banner: only with 3 or 5 seats (no seat at the top) and on a table at least 1.7 times
// as wide as high; a showing notification holds it back and it returns after.
TEST_F(TablePanelsTest, TopBannerBySeatsAndRatio) {
    RecordingAds ads;
    IAdsControllerRummy::SetCurrent(&ads);
    LoadTable();
    struct Case {
        int seats;
        Vector2 table;
        bool shown;
    };
    for (const Case c : {Case{4, {17.8f, 10}, false}, Case{2, {17.8f, 10}, false}, Case{3, {17.8f, 10}, true},
                         Case{5, {17.8f, 10}, true}, Case{3, {16, 10}, false}, Case{3, {17, 10}, true}}) {
        SCOPED_TRACE(std::to_string(c.seats) + " seats, " + std::to_string(c.table.x) + " wide");
        PlayersManagerRummy::NumberOfPlayers = c.seats;
        UIManagerRummy::GetInstance()->ScreenDimensionPreset = c.table;
        ads = {};
        Panels().ShowBannerOnTop(false);
        EXPECT_EQ(ads.Shown, c.shown ? 1 : 0);
        EXPECT_TRUE(Panels().BannerIsAskedToShow());
    }
    EXPECT_NE(Log.find("hiding the banner for the ratio"), std::string::npos);

    UIManagerRummy::GetInstance()->ScreenDimensionPreset = {17.8f, 10};
    PlayersManagerRummy::NumberOfPlayers = 3;
    ads = {};
    Panels().NotificationIsShowing(true);
    EXPECT_EQ(ads.Hidden, 1);
    Panels().ShowBannerOnTop(false);
    EXPECT_EQ(ads.Shown, 0) << "not over a notification";
    Panels().NotificationIsShowing(false);
    EXPECT_EQ(ads.Shown, 1) << "back once the notification ends";
    Panels().HideBannerOnTop(false);
    Panels().NotificationIsShowing(true);
    Panels().NotificationIsShowing(false);
    EXPECT_EQ(ads.Shown, 1) << "not wanted any more";
    IAdsControllerRummy::ClearCurrent(&ads);
}

}  // namespace
