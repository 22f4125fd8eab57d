// The table screen drawn: a hand mid-game with its ribbons, the piles and the seats, the show
// offered; and the labels of the screen. Set RUMMY_TABLE_SHOTS to a folder to keep the PNGs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "table/IndicatorsForArrangedRummy.h"
#include "table/ScoreBoardRummy.h"
#include "table/ThrownCardScroller.h"
#include "tests/table/HandSceneFixture.h"

namespace {
float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
}  // namespace

class TableScreenShot : public HandSceneFixture {
protected:
    void SetUp() override {
        Drawn = true;
        HandSceneFixture::SetUp();
        DealToHumanTurn(4, {});
    }
    // The frame's pixel at a world point.
    Color PixelAt(Vector3 world) {
        App().RunFrame(1.0 / 60);
        const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
        return Headless()->PixelAt(static_cast<int>(p.x), 720 - 1 - static_cast<int>(p.y));
    }
    void Keep(const char* name) {
        App().RunFrame(1.0 / 60);
        if (const char* dir = std::getenv("RUMMY_TABLE_SHOTS")) {
            EXPECT_TRUE(Headless()->SaveFrame(std::filesystem::path(dir) / name));
        }
    }
};

TEST_F(TableScreenShot, AHandMidGameIsDrawnOverTheFeltWithItsRibbons) {
    SetWildRank(0);
    SetHumanHand("5S 6S 7S / 8H 9H TH / QC QD QH QS / 9D TD JD KH", true);
    Layout(0);
    Run(0.5);  // the cards that came face down have turned over
    Keep("hand-show-offered.png");
    const Color felt = PixelAt({0, -1.0f, 0});
    // The front of a fan card is light paper; the felt is dark green.
    const Color card = PixelAt(PositionOf(C("6S")) + Vector3{0, 0.9f, 0});
    EXPECT_GT(card.r + card.g + card.b, 2.0f);
    EXPECT_GT(Distance(card, felt), 0.8f);
    // The first group's ribbon is the pure run's green, drawn over the cards' lower edge.
    table::SingleBottomIndicator* ribbon = Game().GetSingleBottomIndicatorOfIndex(0);
    const Color band = PixelAt(ribbon->GetTransform().Position() + Vector3{0.9f, -0.45f, 0});
    EXPECT_LT(Distance(band, ribbon->PureRunColor), 0.25f);
    EXPECT_TRUE(Shown(UI().ShowButton));
    // A bot's seat shows its face.
    const Vector3 seat = Players().PlayersList[1]->ProfileDisplay()->GetTransform().Position();
    EXPECT_GT(Distance(PixelAt(seat + Vector3{0, 0.3f, 0}), felt), 0.3f);
}

TEST_F(TableScreenShot, TheDealAndTheFirstTurns) {
    Keep("turn.png");
    // The draw pile's top card lies at its place, face down.
    ASSERT_FALSE(Cards().GetShuffleDeck().empty());
    table::CardViewRummy* top = table::CardViewRummy::Of(Cards().GetShuffleDeck().back());
    EXPECT_FALSE(top->FaceUp());
    EXPECT_NEAR(top->GetTransform().Position().x, UI().ShuffledDeckPosition().x, 1e-3);
    // Three bots have thrown: the history holds their cards in order and opens over the table.
    table::ThrownCardScroller& history = *UI().DiscardHistory;
    EXPECT_EQ(history.Cards(), Cards().GetAllThrownCards());
    // Closed, it makes no pictures; opened, one for each card of the pile.
    EXPECT_EQ(history.PictureCount(), 0);
    EXPECT_TRUE(history.ToggleButton->GetGameObject().ActiveSelf());
    history.ToggleExpandCollapse();
    ASSERT_EQ(history.PictureCount(), Cards().GetThrownCardsCount());
    Keep("history.png");
    EXPECT_TRUE(history.ScrollPanelObject->ActiveSelf());
    history.ToggleExpandCollapse();
}

class TableDealShot : public HandSceneFixture {
protected:
    void SetUp() override {
        Drawn = true;
        HandSceneFixture::SetUp();
    }
};

TEST_F(TableDealShot, BotsHandsArriveFaceDownAtTheirSeats) {
    Preferences::Current().SetInt("playerNUmber", 5);
    App().GetEngine().Scenes().LoadScene(table::kRummySceneName);
    App().RunFrame(0);
    table::GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
    Run(1.6);
    if (const char* dir = std::getenv("RUMMY_TABLE_SHOTS")) {
        App().RunFrame(1.0 / 60);
        EXPECT_TRUE(Headless()->SaveFrame(std::filesystem::path(dir) / "deal.png"));
    }
    ASSERT_TRUE(RunUntil([&] { return Flags().GameStarted; }, 10));
    Run(1.0);
    for (std::size_t s = 1; s < Players().PlayersList.size(); ++s) {
        table::PlayerRummy* seat = Players().PlayersList[s];
        for (Card* card : seat->Hand.CardList) {
            table::CardViewRummy* view = table::CardViewRummy::Of(card);
            if (view->Moving()) continue;  // the card a bot is drawing now
            EXPECT_FALSE(view->FaceUpTarget());
            EXPECT_FALSE(view->TouchEnabled());
            EXPECT_NEAR(view->GetTransform().LocalScale().x, table::PlayerRummy::kBotCardScale, 1e-3);
        }
    }
}

// A table's first game opens on the starting panel: two seats offer the packs, an "indian"
// table the printed jokers.
TEST_F(TableDealShot, TheFirstGameOpensOnTheStartingPanel) {
    Preferences::Current().SetInt("playerNUmber", 2);
    App().GetEngine().Scenes().LoadScene(table::kRummySceneName);
    App().RunFrame(0);
    App().RunFrame(1.0 / 60);
    table::GameStartingPanelHandlerRummy& panel = *table::GameStartingPanelHandlerRummy::GetInstance();
    ASSERT_TRUE(panel.PanelShown());
    if (const char* dir = std::getenv("RUMMY_TABLE_SHOTS")) {
        EXPECT_TRUE(Headless()->SaveFrame(std::filesystem::path(dir) / "starting.png"));
    }
    ASSERT_NE(panel._playerNumberText, nullptr);
    EXPECT_EQ(panel._playerNumberText->GetText(), "2");
    EXPECT_TRUE(panel._deckDecreaseBtn->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(panel._jokerOption->ActiveInHierarchy());
}

class TableLabelsTest : public HandSceneFixture {};

TEST_F(TableLabelsTest, CoinsPerPointOrPractise) {
    struct Case {
        int rate;
        const char* label;
        bool icon;
    };
    for (const Case c : {Case{10, "10/ Points", true}, Case{0, "Practise", false}}) {
        ZeltoConstants::GameRate = c.rate;
        App().GetEngine().Scenes().LoadScene(table::kRummySceneName);
        App().RunFrame(0);
        EXPECT_EQ(UI().CoinPerPointText->GetText(), c.label);
        EXPECT_EQ(UI().PerPointIcon->ActiveSelf(), c.icon);
    }
}

// A turn played by touch, kept as a PNG at every step so the screen can be looked at as the
// player sees it: the selection raised with its buttons, a dragged card's gap, the fling.
TEST_F(TableScreenShot, ATurnPlayedByTouch) {
    SetWildRank(0);
    SetHumanHand("5S 6S 7S / 2H 3H 4H / 9C TC JC / QC KC / 9D 8S");
    Layout(0);
    const Vector3 deck = UI().ShuffledDeckPosition();
    Tap({deck.x, deck.y});
    Settle();
    Run(0.5);
    Keep("touch-1-drawn.png");
    ASSERT_EQ(Hand(0).CardList.size(), 14u);

    // One card raised: the discard button; two: the group button and the ribbons' add buttons.
    Tap(Grab(C("9D")));
    Keep("touch-2-one-selected.png");
    EXPECT_TRUE(Shown(UI().ThrowButton));
    Tap(Grab(C("KC")));
    Keep("touch-3-two-selected.png");
    EXPECT_TRUE(Shown(UI().GroupButton));
    EXPECT_FALSE(Shown(UI().ThrowButton));
    // The add buttons sit on the ribbons, below the cards' corner ranks.
    table::SingleBottomIndicator* ribbon = Game().GetSingleBottomIndicatorOfIndex(0);
    ASSERT_TRUE(ribbon->AddButtonShown());
    EXPECT_LT(ribbon->AddButtonObject()->GetTransform().Position().y, PositionOf(C("7S")).y);
    Tap(Grab(C("9D")));
    Tap(Grab(C("KC")));

    // A card held over another group opens a gap there.
    const Vector2 from = Grab(C("8S"));
    const Vector3 two = PositionOf(C("2H"));
    Pointer(PointerPhase::Down, from);
    for (int i = 1; i <= 12; ++i)
        Pointer(PointerPhase::Move, from + (Vector2{two.x + 0.5f, two.y + 0.6f} - from) * (static_cast<float>(i) / 12));
    Run(0.3);
    Keep("touch-4-dragging.png");
    Pointer(PointerPhase::Up, {two.x + 0.5f, two.y + 0.6f});
    Settle();
    Keep("touch-5-dropped.png");

    // A fling up throws the card.
    const Vector2 at = Grab(C("KC"));
    Drag(at, at + Vector2{0.2f, 3.6f}, 10);
    Settle();
    Run(0.4);
    Keep("touch-6-flung.png");
    EXPECT_EQ(Cards().GetAllThrownCards().back(), C("KC"));

    // The score panel, from the top bar.
    UI().ScoreButton->OnClick().Invoke();
    Run(0.5);
    Keep("touch-7-scores.png");
}

// The screen's widgets keep clear of each other and of the screen's edges at the shapes of a
// desktop, an old 4:3 monitor and a phone held sideways.
class TableScreenFit : public HandSceneFixture, public ::testing::WithParamInterface<Vector2Int> {
protected:
    void SetUp() override {
        ScreenSize = GetParam();
        HandSceneFixture::SetUp();
        DealToHumanTurn(5, {});
    }
    static Rect Bounds(GameObject* o) { return o->GetComponent<RectTransform>()->ScreenBounds(); }
    static Rect Bounds(Button* b) { return Bounds(&b->GetGameObject()); }
    void ExpectApart(const std::vector<std::pair<const char*, Rect>>& widgets) {
        const float w = static_cast<float>(ScreenSize.x), h = static_cast<float>(ScreenSize.y);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const Rect a = widgets[i].second;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.XMax() <= w && a.YMax() <= h) << widgets[i].first << " leaves the screen";
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const Rect b = widgets[j].second;
                const bool apart = a.XMax() <= b.x || b.XMax() <= a.x || a.YMax() <= b.y || b.YMax() <= a.y;
                EXPECT_TRUE(apart) << widgets[i].first << " overlaps " << widgets[j].first;
            }
        }
    }
};

TEST_P(TableScreenFit, TopBarAndActionButtonsStayApartAndOnScreen) {
    table::UIManagerRummy& ui = UI();
    const Rect menu = Bounds(ui.SettingsButton), points = Bounds(ui.PointsPanel),
               rate = Bounds(&ui.PerPointIcon->GetTransform().Parent()->GetGameObject()),
               scores = Bounds(ui.ScoreButton), joker = Bounds(ui.JokerInDisplayPanel);
    // The lives button and the ticks panel it opens take turns.
    ExpectApart({{"Menu", menu}, {"Points", points}, {"Rate", rate}, {"Lives", Bounds(ui.Ticks->AchievedShowButton)},
                 {"Scores", scores}, {"Joker", joker}});
    ExpectApart({{"Menu", menu}, {"Points", points}, {"Rate", rate}, {"Ticks", Bounds(ui.Ticks->IndicatorsForAchievedSets)},
                 {"Scores", scores}, {"Joker", joker}});
    ExpectApart({{"Discard", Bounds(ui.ThrowButton)}, {"Show", Bounds(ui.ShowButton)}});
    ExpectApart({{"Group", Bounds(ui.GroupButton)}, {"Submit", Bounds(ui.ArrangeSubmitButton)}});
}

INSTANTIATE_TEST_SUITE_P(Screens, TableScreenFit,
                         ::testing::Values(Vector2Int{1280, 720}, Vector2Int{1024, 768}, Vector2Int{2340, 1080}));

TEST_F(TableLabelsTest, TheScoresButtonOpensTheScorePanel) {
    DealToHumanTurn(2);
    ASSERT_TRUE(Shown(UI().ScoreButton));
    UI().ScoreButton->OnClick().Invoke();
    EXPECT_TRUE(table::ScoreBoardRummy::GetInstance()->ScorePanelIsActive());
    EXPECT_FALSE(Flags().IsGameActive);
}

// After a bot's show: the human's fan stays, the submit button is offered and the ticks and
// pile glows do not invite a draw.
TEST_F(TableScreenShot, AfterABotsShowTheSubmitIsOffered) {
    Flags().IsPlayersTurn = false;
    Game().SetBotWinner(1);
    ASSERT_TRUE(RunUntil([&] { return Shown(UI().ArrangeSubmitButton); }, 10));
    Run(0.5);
    Keep("arrange-and-submit.png");
    EXPECT_FALSE(Shown(UI().ShowButton));
    EXPECT_FALSE(Shown(UI().ThrowButton));
    UI().ArrangeAndSubmitCardsOfHuman();
    Run(3);
    Keep("after-submit.png");
}

// A drawn hand in many small groups, squeezed on the screen: the ribbons stay side by side.
TEST_P(TableScreenFit, ManyGroupsKeepTheirRibbonsApart) {
    SetWildRank(0);
    SetHumanHand("5S / 7H / 9C / JD KD / 2S 3H / 4C 8D / QS QH KC", true);
    Layout(0);
    const int g = static_cast<int>(Hand(0).GroupList.size());
    ASSERT_GE(g, 6);
    const float w = TableSize().x;
    // The first ribbon may reach past the left edge by a hair: its card sits 1.1 in, the ribbon
    // spans 1.125 past the card's centre.
    float lastRight = -w / 2 - 0.05f;
    for (int i = 0; i < g; ++i) {
        table::SingleBottomIndicator* r = Game().GetSingleBottomIndicatorOfIndex(i);
        const float x = r->GetTransform().Position().x, half = r->Width() / 2;
        EXPECT_GE(x - half, lastRight - 1e-3) << "ribbon " << i << " overlaps the one before";
        lastRight = x + half;
    }
    EXPECT_LE(lastRight, w / 2 + 0.05f);
}
