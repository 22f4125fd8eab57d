// The spine of the table scene on the headless engine: the deal, the bots' turns, the reveal
// order, the starting panel and the game speed.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/Analytics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "progression/AchievementDataHandler.h"
#include "progression/Profile.h"
#include "table/CardDistributionRummy.h"
#include "table/GameSpeedRummy.h"
#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/SettingsRummy.h"
#include "table/SingleBottomIndicator.h"
#include "table/TableLinksRummy.h"
#include "tests/table/TableFlowHelpers.h"
#include "tests/table/WholeGameTest.h"

using namespace table;

namespace {

// A whole game at three seats (tests/table/WholeGameSlowTest.cpp plays more tables).
INSTANTIATE_TEST_SUITE_P(ThreeSeats, WholeGameTest, ::testing::Values(WholeGameCase{3, true, 7}));

struct DealCase {
    bool indian;
    int seats;
    std::size_t perSeat;
};

class DealTest : public TableFlowTest, public ::testing::WithParamInterface<DealCase> {};

// One card per seat per pass from the front of the shuffled pile, then the indicator; the human's
// hand grouped; the first turn to seat 1, saved and counted as a game played.
TEST_P(DealTest, DealsOneCardAtATimeAndPassesTheFirstTurnToSeatOne) {
    const DealCase c = GetParam();
    RummySceneSettings::Indian = c.indian;
    const std::vector<Card*> order = DealTable(c.seats);
    const std::size_t n = static_cast<std::size_t>(c.seats);
    for (std::size_t seat = 0; seat < n; ++seat) {
        std::vector<Card*> expected;
        for (std::size_t pass = 0; pass < c.perSeat; ++pass) expected.push_back(order[pass * n + seat]);
        std::vector<Card*> held(Hand(static_cast<int>(seat)).CardList.begin(),
                                Hand(static_cast<int>(seat)).CardList.end());
        std::sort(expected.begin(), expected.end());
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, expected) << "seat " << seat;
        for (Card* card : held) EXPECT_EQ(card->ParentListIndex, static_cast<int>(seat));
    }
    EXPECT_EQ(Cards().GetJokerCard(), order[n * c.perSeat]);
    EXPECT_EQ(Cards().GetShuffleDeck().size(), order.size() - n * c.perSeat - 1);
    EXPECT_TRUE(Cards().GetAllThrownCards().empty());
    std::size_t grouped = 0;
    for (const CardsGroupRummy* g : Hand(0).GroupList) grouped += g->CardsOfGroup.size();
    EXPECT_EQ(grouped, c.perSeat);
    EXPECT_EQ(Turns().CurrentTurn, 1);
    EXPECT_TRUE(Flags().GameStarted);
    EXPECT_TRUE(Flags().IsGameActive);
    EXPECT_FALSE(Flags().CardDrawn);
    EXPECT_TRUE(Turns().CheckCardsInvariant()) << Log;
    EXPECT_TRUE(SaveStateHandlerRummy::SaveDataExists());
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_played), 1);
    const std::optional<std::string> events = DataFolder::ReadFile(Analytics::FilePath());
    ASSERT_TRUE(events.has_value());
    EXPECT_NE(events->find("\"name\":\"rummy_played\",\"params\":{\"total_played\":1}"), std::string::npos)
        << *events;
    EXPECT_EQ(Preferences::Current().GetInt("indiangameplaycount", 0), 1);
    EXPECT_FALSE(GameManagerRummy::IsFirstGame);
}

INSTANTIATE_TEST_SUITE_P(Variants, DealTest,
                         ::testing::Values(DealCase{true, 3, 13}, DealCase{true, 5, 13},
                                           DealCase{false, 2, 10}, DealCase{false, 4, 10}));

// The deal's timings: 0.6 s, then 0.03 s a card; nothing is dealt before 0.6 s.
TEST_F(TableFlowTest, DealWaitsBeforeTheFirstCardAndTakesThreeHundredthsPerCard) {
    Preferences::Current().SetInt("playerNUmber", 5);
    LoadTable();
    GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
    Run(0.55);
    EXPECT_TRUE(Hand(0).CardList.empty());
    // 65 cards at 0.03 s are dealt within about two seconds of game time, not before 1.9 s.
    Run(1.3);
    EXPECT_LT(Hand(4).CardList.size(), 13u);
    ASSERT_TRUE(RunUntil([&] { return Hand(4).CardList.size() == 13u; }, 1.0));
}

// At 60 Hz the deal hands out one card a frame at every speed a player can pick; frames far longer
// than the interval (a headless run at speed 1000) get every card they owe at once. Each round
// leaves the table while the last cards still turn over: their flips must go with the cards (they
// called back into freed cards, which the sanitizer build sees).
TEST_F(TableFlowTest, DealGoesCardByCardAtPlayableSpeedsAndCatchesUpInLongFrames) {
    for (const float speed : {1.0f, GameSpeedRummy::MaxSpeed, 1000.0f}) {
        Preferences::Current().SetInt("playerNUmber", 4);
        LoadTable();
        GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
        auto dealt = [&] {
            std::size_t n = 0;
            for (int seat = 0; seat < 4; ++seat) n += Hand(seat).CardList.size();
            return n;
        };
        std::size_t most = 0, before = 0;
        int frames = 0;
        while (dealt() < 52 && frames < 1000) {
            GameClock().SetTimeScale(speed);
            App().RunFrame(1.0 / 60.0);
            ++frames;
            most = std::max(most, dealt() - before);
            before = dealt();
        }
        ASSERT_EQ(dealt(), 52u) << speed;
        if (speed <= GameSpeedRummy::MaxSpeed)
            EXPECT_EQ(most, 1u) << speed;
        else
            EXPECT_LE(frames, 3) << speed;
    }
}

// With two seats the bot plays first from the draw pile; the human then has the pile glows.
TEST_F(TableFlowTest, TwoSeatsBotPlaysFirstThenHumanGetsGlow) {
    RecordingScreen screen;
    DealTable(2);
    TableLinksRummy::SetScreen(&screen);
    const std::size_t pile = Cards().GetShuffleDeck().size();
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 0 && Flags().IsPlayersTurn; }, 5));
    EXPECT_EQ(Cards().GetShuffleDeck().size(), pile - 1);  // the discard pile was empty
    EXPECT_EQ(Cards().GetAllThrownCards().size(), 1u);
    EXPECT_GE(screen.Count("glow on"), 1);
    TableLinksRummy::ClearScreen(&screen);
}

// At a game speed of 2 the bots' pause of one second lasts half a second of real time, while
// the prompts keep their real-time waits.
TEST_F(TableFlowTest, GameSpeedShortensBotPauseButNotThePrompts) {
    GameSpeedRummy::SetTimeScale(2);
    DealTable(2, false);
    const std::size_t pile = Cards().GetShuffleDeck().size();
    Run(0.45);  // real seconds: 0.9 s of game time
    EXPECT_EQ(Cards().GetShuffleDeck().size(), pile);
    Run(0.1);
    EXPECT_EQ(Cards().GetShuffleDeck().size(), pile - 1);
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 0 && Flags().IsPlayersTurn; }, 5));
    auto* prompt = PickAndThrowNotificationRummy::GetInstance();
    Run(2.9);
    EXPECT_FALSE(prompt->ShowingNotification);
    Run(0.2);
    EXPECT_TRUE(prompt->ShowingNotification);
    EXPECT_EQ(prompt->CurrentMessage(), "Pick a Card");
}

// "Pick a Card" does not come when the human draws within 3 s; "Throw a Card" comes 2.5 s after.
TEST_F(TableFlowTest, PickPromptOnlyWithoutDrawAndThrowPromptAfterDraw) {
    DealTable(2);
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 0 && Flags().IsPlayersTurn; }, 5));
    auto* prompt = PickAndThrowNotificationRummy::GetInstance();
    Run(1.0);
    HumanDrawsFromDeck();
    prompt->StopPickMessage();
    Run(2.4);
    EXPECT_FALSE(prompt->ShowingNotification);
    Run(0.2);
    ASSERT_TRUE(prompt->ShowingNotification);
    EXPECT_EQ(prompt->CurrentMessage(), "Throw a Card");
}

// ---- the reveal ----

struct RevealCase {
    int seats;
    int winner;
    std::vector<std::string> order;
};

class RevealTest : public TableFlowTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealTest, RevealsSeatsAfterTheWinnerAndAsksTheHumanInTurn) {
    const RevealCase c = GetParam();
    RecordingScreen screen;
    RecordingPanels panels;
    DealTable(c.seats);
    TableLinksRummy::SetScreen(&screen);
    TableLinksRummy::SetPanels(&panels);
    panels.Events = &screen.Events;
    if (c.winner == 0)
        Game().SetHumanGameWinner(0);
    else
        Game().SetBotWinner(c.winner);
    EXPECT_TRUE(Flags().GameFinished);
    ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 10));
    std::vector<std::string> seen;
    for (const std::string& e : screen.Events)
        if (e.rfind("badge", 0) == 0 || e == "arrange") seen.push_back(e);
    EXPECT_EQ(seen, c.order);
    EXPECT_EQ(screen.Count("presentation"), 1);
    EXPECT_EQ(Hand(c.winner).playerPoint, 0);
    for (int seat = 1; seat < c.seats; ++seat) {
        EXPECT_GE(Hand(seat).playerPoint, 0);
        EXPECT_LE(Hand(seat).playerPoint, 80);
    }
    // Counted at the settlement, not at the declaration: a kill in between replays the game.
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_completed), 0);
    Game().SaveGameForNewRound();
    Game().SaveGameForNewRound();
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_completed), 1);
    // The bots' pending turn does not go on over a finished game.
    const std::size_t pile = Cards().GetShuffleDeck().size();
    Run(3);
    EXPECT_EQ(Cards().GetShuffleDeck().size(), pile);
    TableLinksRummy::ClearScreen(&screen);
    TableLinksRummy::ClearPanels(&panels);
}

INSTANTIATE_TEST_SUITE_P(
    Seats, RevealTest,
    ::testing::Values(RevealCase{2, 1, {"badge 1 show", "arrange"}}, RevealCase{2, 0, {"badge 1"}},
                      RevealCase{5, 3, {"badge 3 show", "badge 4", "arrange", "badge 1", "badge 2"}},
                      RevealCase{5, 0, {"badge 1", "badge 2", "badge 3", "badge 4"}},
                      RevealCase{3, 2, {"badge 2 show", "arrange", "badge 1"}}));

// One end per game: a second show or declaration, or a submit before any, changes nothing.
TEST_F(TableFlowTest, TheGameEndsOnce) {
    RecordingPanels panels;
    DealTable(3);
    TableLinksRummy::SetPanels(&panels);
    Game().ArrangeAndSubmitHumanCards();
    EXPECT_FALSE(Game().HumanShowedCard);
    EXPECT_TRUE(Flags().IsGameActive);
    Game().SetHumanGameWinner(0);
    Game().SetHumanGameWinner(0);
    Game().SetBotWinner(2);
    ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 5));
    Run(2);
    EXPECT_EQ(std::count(panels.Own.begin(), panels.Own.end(), "presentation"), 1);
    EXPECT_EQ(std::count(panels.Own.begin(), panels.Own.end(), "badge 1"), 1);
    EXPECT_EQ(Flags().WinnerIndex, 0);
    TableLinksRummy::ClearPanels(&panels);
}

// Merging single cards: the first one-card group keeps its place and takes the later single
// cards; empty groups go; larger groups stay as they are.
TEST_F(TableFlowTest, ManagePlayersGroupGathersSingleCardsIntoTheFirstOne) {
    DealTable(2);
    HandRummy& hand = Hand(0);
    CardListRummy all = hand.CardList;
    {
        HandRummy::PassScope scope(hand);
        hand.ClearGroups();
        const std::vector<std::vector<int>> layout = {{0},  {1, 2, 3}, {}, {4}, {5, 6, 7, 8, 9, 10},
                                                      {11}, {12}};
        for (const auto& cards : layout) {
            CardsGroupRummy* g = hand.NewGroup();
            for (int i : cards) g->CardsOfGroup.push_back(all[static_cast<std::size_t>(i)]);
            hand.GroupList.push_back(g);
        }
    }
    all[4]->IsSelected = true;
    Game().ManagePlayersGroup();
    ASSERT_EQ(hand.GroupList.size(), 3u);
    EXPECT_EQ(
        std::vector<Card*>(hand.GroupList[0]->CardsOfGroup.begin(), hand.GroupList[0]->CardsOfGroup.end()),
        (std::vector<Card*>{all[0], all[4], all[11], all[12]}));
    EXPECT_EQ(hand.GroupList[1]->CardsOfGroup.size(), 3u);
    EXPECT_EQ(hand.GroupList[2]->CardsOfGroup.size(), 6u);
    EXPECT_FALSE(all[4]->IsSelected);
    for (std::size_t g = 0; g < hand.GroupList.size(); ++g)
        for (const Card* card : hand.GroupList[g]->CardsOfGroup)
            EXPECT_EQ(card->GroupIndexRummy, static_cast<int>(g));
}

// The human's show moves only the first invalid group's cards into a new group at the end.
TEST_F(TableFlowTest, HumanShowMovesOnlyTheFirstInvalidGroupToTheEnd) {
    DealTable(2);
    HandRummy& hand = Hand(0);
    {
        HandRummy::PassScope scope(hand);
        CardListRummy all = hand.CardList;
        hand.ClearGroups();
        const std::size_t cut[] = {0, 3, 6, 9, 13};
        const GroupTypeRummy types[] = {GroupTypeRummy::PureRun, GroupTypeRummy::InvalidGroup,
                                        GroupTypeRummy::Set, GroupTypeRummy::InvalidGroup};
        for (int g = 0; g < 4; ++g) {
            CardsGroupRummy* group = hand.NewGroup();
            for (std::size_t i = cut[g]; i < cut[g + 1]; ++i) group->CardsOfGroup.push_back(all[i]);
            group->GroupType = types[g];
            hand.GroupList.push_back(group);
        }
    }
    const CardListRummy firstInvalid = hand.GroupList[1]->CardsOfGroup;
    const CardListRummy secondInvalid = hand.GroupList[3]->CardsOfGroup;
    Game().SetHumanGameWinner(0);
    auto cardsOf = [](const CardsGroupRummy* g) {
        return std::set<Card*>(g->CardsOfGroup.begin(), g->CardsOfGroup.end());
    };
    ASSERT_GE(hand.GroupList.size(), 4u);
    EXPECT_EQ(cardsOf(hand.GroupList.back()), std::set<Card*>(firstInvalid.begin(), firstInvalid.end()));
    const auto second =
        std::find_if(hand.GroupList.begin(), hand.GroupList.end() - 1, [&](const CardsGroupRummy* g) {
            return cardsOf(g) == std::set<Card*>(secondInvalid.begin(), secondInvalid.end());
        });
    EXPECT_NE(second, hand.GroupList.end() - 1) << "the second invalid group stays where it was";
    EXPECT_TRUE(Game().HumanShowedCard);
    EXPECT_EQ(Flags().WinnerIndex, 0);
}

// After a bot's win a human hand without a pure run ends as loose cards only; the record goes.
TEST_F(TableFlowTest, SubmitAfterBotWinGathersAHandWithoutPureRun) {
    DealTable(2);
    HandRummy& hand = Hand(0);
    hand.PureSeqFound = false;
    for (CardsGroupRummy* g : hand.GroupList) g->GroupType = GroupTypeRummy::PureRun;
    Game().SetBotWinner(1);
    ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 5));
    Game().ArrangeAndSubmitHumanCards();
    std::size_t cards = 0;
    for (const CardsGroupRummy* g : hand.GroupList) {
        cards += g->CardsOfGroup.size();
        EXPECT_FALSE(g->CardsOfGroup.empty());
    }
    EXPECT_EQ(cards, 13u);
    EXPECT_EQ(hand.CardList.size(), 13u);
    EXPECT_TRUE(Game().HumanShowedCard);
    // A second press changes nothing.
    Game().ArrangeAndSubmitHumanCards();
    EXPECT_EQ(hand.CardList.size(), 13u);
}

// The end of a game is counted in one step at the settlement, and the record goes last: closed
// after the declaration or the submit, the table offers the game as it was before the declaring
// turn with nothing counted; settled, everything is counted once and nothing is offered.
TEST_F(TableFlowTest, TheEndOfAGameIsCountedOnceAtTheSettlementAndTheRecordGoesLast) {
    RecordingPanels panels;  // no presentation: the settlement runs when the test says
    DealTable(3);
    TableLinksRummy::SetPanels(&panels);
    const std::string beforeDeclaring = Stored();
    Game().SetBotWinner(2);
    ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 5));
    Game().ArrangeAndSubmitHumanCards();
    const int humanPoints = Hand(0).playerPoint;
    EXPECT_GT(humanPoints, 0);
    EXPECT_EQ(Stored(), beforeDeclaring);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_completed), 0);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::point_lost), 0);
    TableLinksRummy::ClearPanels(&panels);

    Relaunch();  // killed before the settlement
    EXPECT_TRUE(Save().SavedDatLoaded);
    EXPECT_FALSE(Flags().GameFinished);
    TableLinksRummy::SetPanels(&panels);
    Game().SetBotWinner(2);
    ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 5));
    Game().ArrangeAndSubmitHumanCards();
    Game().SaveGameForNewRound();
    Game().SaveGameForNewRound();  // the settlement counts once
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_completed), 1);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::point_lost), Hand(0).playerPoint);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::point_won), 0);
    TableLinksRummy::ClearPanels(&panels);

    Relaunch();  // killed after it: nothing to resume
    EXPECT_FALSE(Save().SavedDatLoaded);
    EXPECT_TRUE(GameStartingPanelHandlerRummy::GetInstance()->PanelShown());
}

// The human's win adds the bots' points to point_won and, from 5 points on, a notification worth
// a fifth of them in experience.
TEST_F(TableFlowTest, HumanWinPointsAndTheirExperienceNotification) {
    struct Case {
        int first, second, xp;  // xp -1: no notification
    };
    for (const Case c : {Case{0, 4, -1}, Case{3, 2, 1}, Case{9, 0, 1}, Case{80, 0, 16}, Case{80, 34, 22}}) {
        ResetTableStatics();
        MakeApp();
        DealTable(3);
        const int wonBefore = Profile::GetPlayerStats(EPlayerStats::point_won);
        GameObject& o = App().GetEngine().Scenes().CreateObject("Achievements");
        auto& handler = o.AddComponent<AchievementDataHandler>();
        std::vector<int> xp;
        auto sub = handler.OnAchievementEnqueued.Subscribe(
            [&](const std::string& text, bool achievement, int coins, int points) {
                if (text != "Game Points Reward") return;  // an achievement reached on the way
                EXPECT_FALSE(achievement);
                EXPECT_EQ(coins, 0);
                xp.push_back(points);
            });
        Hand(1).playerPoint = c.first;
        Hand(2).playerPoint = c.second;
        // The settlement of a game the human won, every bot revealed.
        Flags().GameFinished = true;
        Flags().WinnerIndex = 0;
        Game().AllBotShowedCard = true;
        Game().SaveGameForNewRound();
        EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::point_lost), 0);
        EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::point_won) - wonBefore, c.first + c.second);
        if (c.xp < 0)
            EXPECT_TRUE(xp.empty()) << c.first << "+" << c.second;
        else
            EXPECT_EQ(xp, std::vector<int>{c.xp}) << c.first << "+" << c.second;
    }
}

// ---- the starting panel ----

TEST_F(TableFlowTest, StartingPanelSeatAndPackButtons) {
    Preferences::Current().SetInt("playerNUmber", 2);
    Preferences::Current().SetInt("Number_of_Deck_in_Use", 2);
    LoadTable();
    auto* panel = GameStartingPanelHandlerRummy::GetInstance();
    ASSERT_TRUE(panel->PanelShown());
    EXPECT_FALSE(panel->_sub->IsInteractable());
    EXPECT_TRUE(panel->_add->IsInteractable());
    EXPECT_TRUE(panel->_deckDecreaseBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->_deckIncreaseBtn->GetGameObject().ActiveSelf());
    panel->SubtractDeckNumber();
    EXPECT_EQ(Preferences::Current().GetInt("Number_of_Deck_in_Use", 0), 1);
    EXPECT_TRUE(panel->_deckIncreaseBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->_deckDecreaseBtn->GetGameObject().ActiveSelf());
    panel->AddPlayerNumber();  // three seats play with two packs, no pack buttons
    EXPECT_EQ(Preferences::Current().GetInt("playerNUmber", 0), 3);
    EXPECT_EQ(Preferences::Current().GetInt("Number_of_Deck_in_Use", 0), 2);
    EXPECT_FALSE(panel->_deckIncreaseBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->_deckDecreaseBtn->GetGameObject().ActiveSelf());
    panel->SubtractPlayerNUmber();
    EXPECT_TRUE(panel->_deckDecreaseBtn->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel->_playerNumberText->GetText(), "2");
    for (int i = 0; i < 5; ++i) panel->AddPlayerNumber();
    EXPECT_EQ(Preferences::Current().GetInt("playerNUmber", 0), 5);
    EXPECT_FALSE(panel->_add->IsInteractable());
    panel->ToggleJokerUseOption();
    EXPECT_EQ(Preferences::Current().GetInt("Use_joker_card", 1), 0);
    EXPECT_FALSE(panel->_jokerTick->ActiveSelf());
}

TEST_F(TableFlowTest, NepaliShowsAndStoresAtMostFourSeats) {
    RummySceneSettings::Indian = false;
    Preferences::Current().SetInt("playerNUmber", 5);
    LoadTable();
    auto* panel = GameStartingPanelHandlerRummy::GetInstance();
    EXPECT_EQ(panel->_playerNumberText->GetText(), "4");
    EXPECT_EQ(Preferences::Current().GetInt("playerNUmber", 0), 4);
    EXPECT_FALSE(panel->_add->IsInteractable());
    EXPECT_EQ(GameManagerRummy::CountryGameType, GameVariantRummy::Nepali);
    EXPECT_FALSE(panel->_jokerOption->ActiveInHierarchy());  // printed jokers are never dealt here
}

// The printed-jokers choice shows on an "indian" table; the top banner gives way every time the
// panel comes up, not only when the scene is built.
TEST_F(TableFlowTest, StartingPanelOffersPrintedJokersAndHidesTheBannerEachTimeItShows) {
    LoadTable();
    auto* panel = GameStartingPanelHandlerRummy::GetInstance();
    ASSERT_TRUE(panel->PanelShown());
    EXPECT_TRUE(panel->_jokerOption->ActiveInHierarchy());
    RecordingPanels panels;
    TableLinksRummy::SetPanels(&panels);
    panel->_noOfPlayersPanel->SetActive(false);
    panel->ShowStartingPanel();
    EXPECT_EQ(std::count(panels.Own.begin(), panels.Own.end(), "banner hidden"), 1);
    TableLinksRummy::ClearPanels(&panels);
}

// A table after the first is dealt at once and makes nothing inside the starting panel; shown
// anyway, the panel is made then and shows what the handler set meanwhile, as a panel made with
// the table would.
TEST_F(TableFlowTest, StartingPanelOfALaterGameIsMadeWhenShown) {
    struct Look {
        std::string players, decks;
        bool add = false, sub = false, increase = false, decrease = false, tick = false, jokers = false;
        float grey = 0;
        bool operator==(const Look&) const = default;
    };
    auto look = [](GameStartingPanelHandlerRummy& p) {
        return Look{p._playerNumberText->GetText(),
                    p._deckNumberText->GetText(),
                    p._add->IsInteractable(),
                    p._sub->IsInteractable(),
                    p._deckIncreaseBtn->GetGameObject().ActiveSelf(),
                    p._deckDecreaseBtn->GetGameObject().ActiveSelf(),
                    p._jokerTick->ActiveSelf(),
                    p._jokerOption->ActiveSelf(),
                    p._jokerImage->GetColor().r};
    };
    using Steps = void (*)(GameStartingPanelHandlerRummy&);
    const std::pair<const char*, Steps> cases[] = {
        {"as stored", [](GameStartingPanelHandlerRummy&) {}},
        {"two seats, one pack, no printed jokers",
         [](GameStartingPanelHandlerRummy& p) {
             p.SubtractPlayerNUmber();
             p.SubtractPlayerNUmber();
             p.SubtractDeckNumber();
             p.ToggleJokerUseOption();
         }},
        {"five seats", [](GameStartingPanelHandlerRummy& p) {
             p.AddPlayerNumber();
             p.AddPlayerNumber();
         }},
    };
    for (const bool indian : {true, false}) {
        for (const auto& [name, steps] : cases) {
            SCOPED_TRACE(std::string(name) + (indian ? " indian" : " nepali"));
            auto reset = [&] {
                ResetTableStatics();
                RummySceneSettings::Indian = indian;
                Preferences::Current().SetInt("playerNUmber", 4);
                Preferences::Current().SetInt("Number_of_Deck_in_Use", 2);
                Preferences::Current().SetInt("Use_joker_card", 1);
                MakeApp();
            };
            reset();
            LoadTable();
            GameStartingPanelHandlerRummy* first = GameStartingPanelHandlerRummy::GetInstance();
            ASSERT_TRUE(first->PanelShown());
            steps(*first);
            const Look expected = look(*first);

            reset();
            GameManagerRummy::IsFirstGame = false;
            LoadTable();
            GameStartingPanelHandlerRummy* later = GameStartingPanelHandlerRummy::GetInstance();
            EXPECT_FALSE(later->PanelShown());
            EXPECT_EQ(later->_noOfPlayersPanel->GetTransform().ChildCount(), 0) << "nothing made inside";
            EXPECT_EQ(later->_add, nullptr);
            steps(*later);
            later->_noOfPlayersPanel->SetActive(true);
            ASSERT_NE(later->_add, nullptr);
            EXPECT_TRUE(look(*later) == expected);
        }
    }
}

// A stored seat count the variant does not offer is dealt as the nearest one offered.
TEST_F(TableFlowTest, ImpossibleStoredSeatCountIsDealtWithinRange) {
    for (const auto& [stored, seats] : std::vector<std::pair<int, int>>{{9, 5}, {1, 2}, {-3, 2}}) {
        ResetTableStatics();
        MakeApp();
        Preferences::Current().SetInt("playerNUmber", stored);
        LoadTable();
        GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
        EXPECT_EQ(PlayersManagerRummy::NumberOfPlayers, seats) << stored;
        EXPECT_EQ(Players().PlayersList.size(), static_cast<std::size_t>(seats));
    }
}

// The next game at the same table is dealt at once, with the stored seats, and counted; Play
// pressed twice deals once.
TEST_F(TableFlowTest, NextGameAtSameTableDealsAtOnce) {
    DealTable(4);
    GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
    EXPECT_EQ(Preferences::Current().GetInt("indiangameplaycount", 0), 1);
    Save().ClearSavedData();
    LoadTable();  // the results board's new game reloads the scene
    EXPECT_FALSE(GameStartingPanelHandlerRummy::GetInstance()->PanelShown());
    EXPECT_EQ(Players().PlayersList.size(), 4u);
    EXPECT_EQ(Preferences::Current().GetInt("indiangameplaycount", 0), 2);
    ASSERT_TRUE(RunUntil([&] { return Flags().GameStarted; }, 5));
    EXPECT_EQ(Hand(3).CardList.size(), 13u);
}

// The ribbon pool is built hidden: its pieces sleep until a group needs the ribbon, and what a
// layout set on a sleeping ribbon is what it shows once woken.
TEST_F(TableFlowTest, TheRibbonPoolIsBuiltHiddenAndKeepsWhatWasSetBeforeItWakes) {
    LoadTable();
    GameManagerRummy& game = *GameManagerRummy::GetInstance();
    const auto& ribbons = game.GetListOfSingleBottomIndicators();
    ASSERT_EQ(ribbons.size(), 7u);
    for (SingleBottomIndicator* ribbon : ribbons) {
        EXPECT_FALSE(ribbon->GetGameObject().ActiveSelf());
        EXPECT_EQ(ribbon->GetTransform().ChildCount(), 5) << "band, two ends, label, add button";
        EXPECT_FLOAT_EQ(ribbon->Width(), 2.25f);
        EXPECT_EQ(ribbon->CurrentColor(), ribbon->InvalidColor);
    }
    SingleBottomIndicator& ribbon = *ribbons[6];
    ribbon.SetWidthOfIndicator(6, 1.25f);
    ribbon.SetIndicatorColor(ConstantRummy::PureRunRummy);
    ribbon.SetIndicatorName("1st Life");
    ribbon.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(ribbon.Width(), 6);
    EXPECT_EQ(ribbon.CurrentColor(), ribbon.PureRunColor);
    EXPECT_EQ(ribbon.Label(), "1st Life");
    const auto* band = ribbon.GetTransform().Find("band")->GetGameObject().GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(band->GetSize().x, 6 - 1.25f);
    EXPECT_EQ(band->GetColor(), ribbon.PureRunColor);
    EXPECT_TRUE(band->IsActiveAndEnabled());
}

// ---- seats ----

TEST_F(TableFlowTest, SeatAnchorsAndSeatOrder) {
    LoadTable();
    PlayersManagerRummy& players = Players();
    const Vector2 size = TableLinksRummy::Screen().GetScreenDimen();
    ASSERT_EQ(players.SeatAnchors.size(), 6u);
    EXPECT_NEAR(players.SeatAnchors[0]->GetTransform().Position().y, size.y / 7 - size.y / 2, 1e-4);
    EXPECT_NEAR(players.SeatAnchors[1]->GetTransform().Position().x, size.x / 2 - size.x / 10, 1e-4);
    EXPECT_NEAR(players.SeatAnchors[4]->GetTransform().Position().x, size.x / 6 - size.x / 2, 1e-4);
    std::vector<GameObject*> anchors = players.SeatAnchors;
    players.SetPlayersNumber(3);  // bottom, upper right, upper left
    ASSERT_EQ(players.PlayersList.size(), 3u);
    EXPECT_EQ(&players.PlayersList[1]->GetGameObject(), anchors[2]);
    EXPECT_EQ(&players.PlayersList[2]->GetGameObject(), anchors[4]);
    EXPECT_FALSE(anchors[3]->ActiveSelf());
    std::set<int> bots;
    for (table::PlayerRummy* seat : players.PlayersList) bots.insert(seat->Hand.BotProfileIndex);
    EXPECT_EQ(bots.size(), 3u);
    EXPECT_EQ(players.PlayersList[0]->Hand.Name, Profile::GetPlayerName());
}

// ---- speed ----

TEST_F(TableFlowTest, GameSpeedFromStoreAndSettings) {
    struct Case {
        const char* key;
        float stored;
        float scale;
    };
    for (const Case c : {Case{"rummygamespeed", 2, 2}, Case{"gamespeedval", 1.5f, 1.5f},
                         Case{"rummygamespeed", 0, 1}, Case{"rummygamespeed", -4, 1}}) {
        Preferences::SetCurrent(nullptr);
        Preferences::Current().SetFloat(c.key, c.stored);
        GameSpeedRummy::ResumeTimeScale();
        EXPECT_FLOAT_EQ(GameClock().TimeScale(), c.scale) << c.key << " " << c.stored;
    }
    Preferences::SetCurrent(nullptr);
    LoadTable();
    SettingsRummy* settings = SettingsRummy::GetInstance();
    settings->ShowPanel();
    EXPECT_FALSE(Flags().IsGameActive);
    settings->SpeedSlider->SetValue(2.5f);
    settings->ContinueGame();
    EXPECT_FLOAT_EQ(GameClock().TimeScale(), 2.5f);
    EXPECT_FLOAT_EQ(Preferences::Current().GetFloat("rummygamespeed", 0), 2.5f);
    EXPECT_TRUE(Flags().IsGameActive);
}

}  // namespace
