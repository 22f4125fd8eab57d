// The end of a game on the table: badges, the winner's presentation, the coin settlement, the
// experience and the results board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progression/Currency.h"
#include "progression/EPlayerStats.h"
#include "progression/Profile.h"
#include "progression/ZeltoConstants.h"
#include "rules/Card.h"
#include "table/CardViewRummy.h"
#include "table/DisplayCardsWithScoreRummy.h"
#include "table/ITableRewardsRummy.h"
#include "table/ResultBoardItem.h"
#include "table/ResultCardStrip.h"
#include "table/ScoreSetterInProfilePicRummy.h"
#include "table/TableMessageBoxRummy.h"
#include "table/WinnerTrophyRummy.h"
#include "tests/table/TableFlowHelpers.h"

using namespace table;

namespace {

// Notes the flights and the celebration the results ask for, with the game time of each.
struct RecordingRewards : ITableRewardsRummy {
    struct Flight {
        int value;
        Transform* destination;
    };
    std::vector<Flight> Flights;
    double WinAnimationAt = -1;
    void MoveCoinToDestination(int value, Vector3, Transform* destination) override {
        Flights.push_back({value, destination});
    }
    void ShowWinAnimation(bool show) override {
        if (show) WinAnimationAt = Engine::Current().GetClock().Time();
    }
};

class ResultsTest : public TableFlowTest {
protected:
    void SetUp() override {
        TableFlowTest::SetUp();
        ITableRewardsRummy::SetCurrent(&Rewards);
    }
    void TearDown() override {
        ITableRewardsRummy::ClearCurrent(&Rewards);
        TableFlowTest::TearDown();
    }

    WinnerTrophyRummy& Trophy() { return *WinnerTrophyRummy::GetInstance(); }
    DisplayCardsWithScoreRummy& Board() { return *DisplayCardsWithScoreRummy::GetInstance(); }
    static int Coins() { return Currency::GetCurrencyValue(ECurrency::coin); }

    // Once the reveal has scored every bot, give the seats the points of the case: the
    // presentation reads them only after its own waits.
    void SetPointsAfterReveal(const std::vector<int>& points) {
        ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard && Game().HumanShowedCard; }, 10));
        for (std::size_t i = 0; i < points.size(); ++i) Hand(static_cast<int>(i)).playerPoint = points[i];
    }

    bool RunToBoard() {
        return RunUntil([&] { return Board().IsShown(); }, 20);
    }

    RecordingRewards Rewards;
};

// The settlement's arithmetic for every kind of ending.
TEST(SettlementTest, OnlyTheHumansBalanceChanges) {
    struct Case {
        std::vector<int> points;
        int winner, rate, change;
    };
    for (const Case& c :
         {Case{{0, 80, 34, 0}, 0, 10, 1140},   // the human wins the bots' points
          Case{{80, 0, 34, 80}, 1, 10, -800},  // a bot wins: the human pays only its own
          Case{{12, 45, 0}, 2, 50, -600}, Case{{0, 80, 34, 0}, 0, 0, 0},                // practice table
          Case{{80, 0}, 1, 0, 0}, Case{{0, 80, 80, 80, 80}, 0, 10000000, 2147483647}})  // held in range
        EXPECT_EQ(WinnerTrophyRummy::HumanBalanceChange(c.points, c.winner, c.rate), c.change)
            << "winner " << c.winner << " rate " << c.rate;
}

// The human wins at 10 coins per point against 80, 34 and 0: 1140 coins, the board shows the
// human first with 0 points and 1140 coins, then the bots from the fewest points up; 30 XP.
TEST_F(ResultsTest, HumanWinSettlesAndFillsTheBoard) {
    DealTable(4);
    Currency::SetCurrencyValue(ECurrency::coin, 5000);
    const int xp = Profile::GetPlayerStats(EPlayerStats::xp);
    Game().SetHumanGameWinner(0);
    ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 10));
    // Each bot's badge shows the points the reveal gave it; the human has none.
    EXPECT_FALSE(Trophy().GetPointShowingCanvasOfPlayers(0)->IsShown());
    for (int seat = 1; seat < 4; ++seat) {
        const ScoreSetterInProfilePicRummy* badge = Trophy().GetPointShowingCanvasOfPlayers(seat);
        EXPECT_TRUE(badge->IsShown());
        EXPECT_EQ(badge->ShownText(), std::to_string(Hand(seat).playerPoint));
    }
    SetPointsAfterReveal({0, 80, 34, 0});
    // The frame the saved game goes, the coins, the win and the experience are all counted: a
    // kill can find the game either still to play or wholly settled.
    ASSERT_NE(Stored(), "");
    ASSERT_TRUE(RunUntil([&] { return Stored().empty(); }, 10));
    EXPECT_EQ(Coins(), 5000 + 1140);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::xp), xp + 30);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_won), 1);
    ASSERT_TRUE(RunToBoard());

    EXPECT_EQ(Coins(), 5000 + 1140);
    EXPECT_EQ(Trophy().SettledCoins(), 1140);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::xp), xp + 30) << "counted once";
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_won), 1);
    // Every bot's coins fly to the counter (no destination).
    ASSERT_EQ(Rewards.Flights.size(), 3u);
    EXPECT_EQ(Rewards.Flights[0].value, 800);
    EXPECT_EQ(Rewards.Flights[1].value, 340);
    EXPECT_EQ(Rewards.Flights[2].value, 0);
    for (const auto& f : Rewards.Flights) EXPECT_EQ(f.destination, nullptr);

    EXPECT_EQ(Board().RowSeats(), (std::vector<int>{0, 3, 2, 1}));
    struct Row {
        std::string name, points, coins, result;
    };
    const std::vector<Row> expected = {{"You", "0", "1140", "Winner"},
                                       {Hand(3).Name, "0", "0", "Lost"},
                                       {Hand(2).Name, "34", "340", "Lost"},
                                       {Hand(1).Name, "80", "800", "Lost"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ResultBoardItem& row = *Board().PlayersPosition[i];
        EXPECT_TRUE(row.GetGameObject().ActiveSelf());
        EXPECT_EQ(row.PlayerName->GetText(), expected[i].name) << "row " << i;
        EXPECT_EQ(row.PointText->GetText(), expected[i].points) << "row " << i;
        EXPECT_EQ(row.CoinText->GetText(), expected[i].coins) << "row " << i;
        EXPECT_EQ(row.WinLossText->GetText(), expected[i].result) << "row " << i;
        EXPECT_EQ(
            row.ShownCards().size() - static_cast<std::size_t>(std::count_if(
                                          row.ShownCards().begin(), row.ShownCards().end(),
                                          [](const ResultBoardItem::ShownCard& s) { return s.Spacer; })),
            Hand(Board().RowSeats()[i]).CardList.size());
    }
    EXPECT_FALSE(Board().PlayersPosition[4]->GetGameObject().ActiveSelf()) << "four seats, four rows";
    EXPECT_EQ(Board().PlayersPosition[4]->GetTransform().ChildCount(), 0) << "a row no seat fills is never made";
    EXPECT_FALSE(Trophy().GetPointShowingCanvasOfPlayers(1)->IsShown()) << "badges go when the board comes";
}

// A bot wins and the human holds 80 points: the human pays 800; the other bot's coins fly to the
// winner without changing any balance; the game still brings 30 XP.
TEST_F(ResultsTest, BotWinTakesTheHumansPointsOnly) {
    DealTable(3);
    Currency::SetCurrencyValue(ECurrency::coin, 5000);
    const int xp = Profile::GetPlayerStats(EPlayerStats::xp);
    Game().SetBotWinner(1);
    ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 10));
    Run(3);
    EXPECT_FALSE(Trophy().CoinsMoved()) << "the presentation waits for the human's submit";
    Game().ArrangeAndSubmitHumanCards();
    SetPointsAfterReveal({80, 0, 45});
    ASSERT_TRUE(RunToBoard());

    EXPECT_EQ(Coins(), 5000 - 800);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::xp), xp + 30);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_won), 0);
    Transform* winnerSeat = &Players().PlayersList[1]->GetTransform();
    ASSERT_EQ(Rewards.Flights.size(), 2u);
    EXPECT_EQ(Rewards.Flights[0].value, -800);
    EXPECT_EQ(Rewards.Flights[1].value, 450);
    for (const auto& f : Rewards.Flights) EXPECT_EQ(f.destination, winnerSeat);
    EXPECT_EQ(Board().RowSeats(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Board().PlayersPosition[0]->CoinText->GetText(), "1250");
    EXPECT_EQ(Board().PlayersPosition[2]->PlayerName->GetText(), "You");
    EXPECT_EQ(Rewards.WinAnimationAt, -1) << "no celebration for a loss";
}

// At a practice table nothing moves, and the wait before the celebration is the short one.
TEST_F(ResultsTest, PracticeTableMovesNoCoinsAndWaitsLess) {
    struct Case {
        int rate;
        double minWait, maxWait;
    };
    for (const Case c : {Case{0, 1.5, 2.0}, Case{10, 2.5, 3.0}}) {
        ResetTableStatics();
        MakeApp();
        Rewards.Flights.clear();
        Rewards.WinAnimationAt = -1;
        ZeltoConstants::GameRate = c.rate;
        DealTable(2);
        Currency::SetCurrencyValue(ECurrency::coin, 1000);
        Game().SetHumanGameWinner(0);
        SetPointsAfterReveal({0, 60});
        double crackedAt = -1;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (crackedAt < 0 && Trophy().ScreenCracked->ActiveSelf()) crackedAt = GameClock().Time();
                return Rewards.WinAnimationAt >= 0;
            },
            20));
        const double wait = Rewards.WinAnimationAt - crackedAt;
        EXPECT_GE(wait, c.minWait) << "rate " << c.rate;
        EXPECT_LE(wait, c.maxWait) << "rate " << c.rate;
        ASSERT_TRUE(RunToBoard());
        EXPECT_EQ(Coins(), 1000 + 60 * c.rate) << "rate " << c.rate;
        EXPECT_EQ(Rewards.Flights.size(), c.rate > 0 ? 1u : 0u);
        EXPECT_EQ(Board().PlayersPosition[0]->CoinText->GetText(), std::to_string(60 * c.rate));
    }
}

// The board's buttons: Home after the show leaves without the exit charge; New Game needs the
// coins of a new game at this table, and takes none.
TEST_F(ResultsTest, BoardButtonsLeaveOrStartAgain) {
    struct Case {
        bool home;
        int coins;
        bool lowCoins;
    };
    for (const Case c : {Case{true, 100, false}, Case{false, 3999, true}, Case{false, 4000, false}}) {
        SCOPED_TRACE(std::string(c.home ? "home" : "new game") + " with " + std::to_string(c.coins));
        ResetTableStatics();
        MakeApp();
        std::vector<std::string> loads;
        App().GetEngine().Scenes().Register(ZeltoConstants::SceneNames::MainScene, [](SceneManager&) {});
        auto sub = App().GetEngine().Scenes().OnSceneLoaded().Subscribe(
            [&](const std::string& n) { loads.push_back(n); });
        ZeltoConstants::GameRate = 50;
        DealTable(2);
        Game().SetHumanGameWinner(0);
        SetPointsAfterReveal({0, 0});
        ASSERT_TRUE(RunToBoard());
        Currency::SetCurrencyValue(ECurrency::coin, c.coins);
        loads.clear();
        if (c.home)
            Board().HomePressed();
        else
            Board().NewGamePressed();
        EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), c.coins) << "nothing is taken";
        const char* expected =
            c.home ? ZeltoConstants::SceneNames::MainScene : ZeltoConstants::SceneNames::GameScene;
        EXPECT_EQ(loads, c.lowCoins ? std::vector<std::string>{} : std::vector<std::string>{expected});
        if (c.lowCoins) {
            EXPECT_EQ(TableMessageBoxRummy::GetInstance()->Current().Title, "Low Currency");
        }
        if (c.home) {
            EXPECT_TRUE(GameManagerRummy::IsFirstGame);
        }
    }
}

// A losing bot whose loose cards lead its hand shows its melds first, the loose cards greyed;
// the winner's cards are never greyed.
TEST_F(ResultsTest, LoserRowShowsMeldsFirstAndGreysInvalidCards) {
    DealTable(2);
    HandRummy& bot = Hand(1);
    {
        HandRummy::PassScope scope(bot);
        CardListRummy all = bot.CardList;
        bot.ClearGroups();
        const std::size_t cut[] = {0, 4, 7, 13};
        const GroupTypeRummy types[] = {GroupTypeRummy::InvalidGroup, GroupTypeRummy::PureRun,
                                        GroupTypeRummy::Set};
        for (int g = 0; g < 3; ++g) {
            CardsGroupRummy* group = bot.NewGroup();
            for (std::size_t i = cut[g]; i < cut[g + 1]; ++i) group->CardsOfGroup.push_back(all[i]);
            group->GroupType = types[g];
            bot.GroupList.push_back(group);
        }
    }
    ResultBoardItem& row = *Board().PlayersPosition[1];
    for (const bool winner : {false, true}) {
        row.SetPos(*Players().PlayersList[1], winner);
        std::vector<float> greys;
        for (const auto& shown : row.ShownCards())
            if (!shown.Spacer) greys.push_back(shown.Grey);
        ASSERT_EQ(greys.size(), 13u);
        EXPECT_EQ(row.ShownCards().size(), 15u) << "a spacer between groups";
        // After the first call the hand reads set, run, loose: melds first.
        for (std::size_t i = 0; i < 13; ++i) {
            const bool loose = i >= 9;
            EXPECT_FLOAT_EQ(greys[i],
                            loose && !winner ? ResultBoardItem::kGreyInvalid : ResultBoardItem::kGreyValid)
                << "card " << i << (winner ? " of the winner" : "");
        }
        // One picture per card, in the groups' order, each with its card's front, drawn by the
        // row's strip (no object per card); the gaps between groups are wider steps.
        std::vector<const Card*> cards;
        std::vector<std::size_t> gaps;  // the steps that cross from one group to the next
        for (const CardsGroupRummy* group : bot.GroupList) {
            if (group->CardsOfGroup.empty()) continue;
            if (!cards.empty()) gaps.push_back(cards.size() - 1);
            for (const Card* card : group->CardsOfGroup) cards.push_back(card);
        }
        ASSERT_EQ(gaps.size(), 2u);
        EXPECT_EQ(row.CardPanel->ChildCount(), 0) << "no object under the holder";
        ASSERT_NE(row.CardStrip, nullptr);
        const auto& pictures = row.CardStrip->Cards();
        ASSERT_EQ(pictures.size(), cards.size());
        std::vector<float> steps;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(pictures[i].Picture, CardViewRummy::FrontPicturePath(*cards[i], ResultBoardItem::kFrontDesign))
                << "card " << i;
            EXPECT_EQ(pictures[i].Grey, greys[i]) << "card " << i;
            if (i > 0) steps.push_back(pictures[i].X - pictures[i - 1].X);
        }
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i], std::ranges::count(gaps, i) ? steps[0] * 1.6f : steps[0], 1e-3f)
                << "step " << i;
    }
    EXPECT_TRUE(bot.GroupList.back()->IsInvalid());
    for (const auto& shown : row.ShownCards()) {
        if (!shown.Spacer) {
            EXPECT_EQ(shown.Picture.rfind("Images/cards/", 0), 0u) << shown.Picture;
        }
    }
}

}  // namespace

// The board drawn, for a look at what the player sees at the end of a game: every row's cards
// in their groups, the winner first. Set RUMMY_TABLE_SHOTS to a folder to keep the PNG.
class ResultsShot : public ResultsTest {
protected:
    std::unique_ptr<NullBackend> MakeBackend() override {
        RenderSystem::RegisterBuiltInArt();
        auto headless = std::make_unique<HeadlessBackend>(Vector2Int{1280, 720});
        _headless = headless.get();
        return headless;
    }
    HeadlessBackend* _headless = nullptr;
};

TEST_F(ResultsShot, TheBoardAtTheEndOfAGame) {
    DealTable(4);
    Game().SetHumanGameWinner(0);
    SetPointsAfterReveal({0, 80, 34, 0});
    ASSERT_TRUE(RunToBoard());
    for (int frame = 0; frame < 120; ++frame) App().RunFrame(1.0 / 60);  // its own animation settles
    ASSERT_NE(_headless, nullptr);
    if (const char* dir = std::getenv("RUMMY_TABLE_SHOTS")) {
        EXPECT_TRUE(_headless->SaveFrame(std::filesystem::path(dir) / "results-board.png"));
    }
}
