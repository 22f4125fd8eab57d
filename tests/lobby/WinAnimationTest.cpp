/*
 * Checks what follows a won game: the win panel with its two buttons, the occasional request for a
 * rating, and the fireworks. The fixture builds a small panel by hand, wires it into
 * WinAnimationMainScript and counts the callbacks, so a test can tell whether a tap led to a new
 * game, the results or the rating panel. The decision to ask depends on static flags, stored
 * preferences and the number of games won. The fireworks run on a component of their own and are
 * tested apart from the panel.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "lobby/Constant.h"
#include "lobby/WinAnimationMainScript.h"
#include "lobby/WinAnimationScript.h"
#include "tests/lobby/RewardFixture.h"

namespace {

class WinCelebrationTest : public RewardSceneTest {
protected:
    WinCelebrationTest() {
        Constant::OnceRateAskedInThisSession = false;
        Constant::IsInternetAvailable = true;
        WinAnimationMainScript::NetworkReachable = [] { return true; };
        RectTransform& panel = Style::MakeRect(canvas->GetTransform(), "WinPanel");
        panel.Stretch();
        winPanel = &panel.GetGameObject();
        newGame = &Style::MakeButton(panel.GetTransform(), "New Game");
        newGame->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {-250, -300}, {360, 96});
        results = &Style::MakeButton(panel.GetTransform(), "Results");
        results->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {250, -300}, {360, 96});
        // Starts at 5, so that the later move to 19, one below the order of 20 given to the main
        // canvas, is a visible change.
        background = &Style::MakeCanvas("Background", 5);
        canvas->SetSortingOrder(20);
        auto& object = GameObject::Create("Win");
        win = &object.AddComponent<WinAnimationMainScript>();
        win->_winAnimationPanel = winPanel;
        win->_newGameButton = newGame;
        win->_resultButton = results;
        win->_backGroundCanvas = background;
        win->OnNewGame = [this] { ++newGames; };
        win->OnShowResults = [this] { ++boards; };
        win->RatePanelTemplate = [this](Transform* parent) -> GameObject& {
            ++ratePanels;
            return Style::MakeRect(*parent, "RatePanel").GetGameObject();
        };
        winPanel->SetActive(false);
        Advance(1.1);  // the app has run for more than a second
    }
    ~WinCelebrationTest() override {
        // These are static and outlive the test, so they are put back for whichever test runs next
        // in the process.
        Constant::OnceRateAskedInThisSession = false;
        Constant::IsInternetAvailable = false;
        WinAnimationMainScript::NetworkReachable = nullptr;
    }
    // One won game and a tap on "New Game"; true when the rate request came instead of a new game.
    bool WinAndContinue(int gamesWon) {
        Profile::SetPlayerStats(EPlayerStats::games_won, gamesWon);
        // Showing the panel comes before the tap: it makes the button reachable and sets
        // CanShowRatingPanel, without which the tap would go straight to a new game.
        win->ShowWinAnimation(true);
        const int before = ratePanels;
        const int gamesBefore = newGames;
        Tap({-250, -300});
        // Exactly one of the two counters may move by one, so a tap that did both or neither fails
        // here.
        EXPECT_EQ(ratePanels - before + newGames - gamesBefore, 1) << gamesWon;
        return ratePanels > before;
    }
    // Clears only the flag kept in memory. The stored request count and the rated mark stay, as
    // they would after a restart of the app.
    static void NewSession() { Constant::OnceRateAskedInThisSession = false; }

    WinAnimationMainScript* win = nullptr;
    GameObject* winPanel = nullptr;
    Button* newGame = nullptr;
    Button* results = nullptr;
    Canvas* background = nullptr;
    int newGames = 0, boards = 0, ratePanels = 0;
};

TEST_F(WinCelebrationTest, RateRequestAfterTheFirstFourthAndNinthWinOncePerRun) {
    // The expected answers fit a target of the stored count squared, with the count taken as 1
    // before the first request. One win meets 1 x 1 and the count becomes 2, so 3 wins are too few
    // and 4 are enough; at 3 the target is 9, and at 4 it is 16, which 15 wins miss.
    EXPECT_TRUE(WinAndContinue(1));
    EXPECT_FALSE(winPanel->ActiveSelf());
    EXPECT_EQ(Preferences::Current().GetInt("ratePanelShownCount", 0), 2);
    EXPECT_FALSE(WinAndContinue(4));  // asked already in this run
    NewSession();
    EXPECT_FALSE(WinAndContinue(3));
    EXPECT_TRUE(WinAndContinue(4));
    NewSession();
    EXPECT_FALSE(WinAndContinue(8));
    EXPECT_TRUE(WinAndContinue(9));
    EXPECT_EQ(Preferences::Current().GetInt("ratePanelShownCount", 0), 4);
    NewSession();
    EXPECT_FALSE(WinAndContinue(15));
    // Once rated, never again.
    Preferences::Current().SetInt(Constant::KEY_ONCE_RATED(), 1);
    // 16 wins would meet the next target of 4 x 4 in a fresh session, so only the rated mark holds
    // the request back.
    EXPECT_FALSE(WinAndContinue(16));
}

TEST_F(WinCelebrationTest, EveryConditionOfTheRateRequestMatters) {
    using State = WinAnimationMainScript::RateRequestState;
    State ok;
    ok.networkReachable = true;
    ok.internetAvailable = true;
    ok.secondsSinceStart = 30;
    ok.gamesWon = 4;
    ok.shownCount = 2;
    EXPECT_TRUE(WinAnimationMainScript::ShouldAskForRating(ok));
    struct Case {
        const char* what;
        void (*spoil)(State&);
    };
    // Each entry breaks one condition on a fresh copy of a state that passes, so a refusal can be
    // traced to that condition alone. One second since the start is still too early. The huge
    // counter is 2^20, whose square is 2^40: in 32 bits that could wrap to 0, and 4 wins would
    // then seem enough.
    const Case cases[] = {
        {"asked in this run", [](State& s) { s.askedThisSession = true; }},
        {"rated", [](State& s) { s.rated = true; }},
        {"no network", [](State& s) { s.networkReachable = false; }},
        {"remote settings never came", [](State& s) { s.internetAvailable = false; }},
        {"just started", [](State& s) { s.secondsSinceStart = 1; }},
        {"too few wins", [](State& s) { s.gamesWon = 3; }},
        {"huge counter", [](State& s) { s.shownCount = 1 << 20; }},
    };
    for (const Case& c : cases) {
        State s = ok;
        c.spoil(s);
        EXPECT_FALSE(WinAnimationMainScript::ShouldAskForRating(s)) << c.what;
    }
}

TEST_F(WinCelebrationTest, ButtonsAndTheBackgroundOrder) {
    win->ShowWinAnimation(true);
    EXPECT_TRUE(winPanel->ActiveSelf());
    EXPECT_TRUE(win->CanShowRatingPanel);
    EXPECT_EQ(background->SortingOrder(), 19);  // just behind the win panel's canvas
    win->ShowOnlyNewButton(true);
    EXPECT_TRUE(newGame->GetGameObject().ActiveSelf());
    EXPECT_FALSE(results->GetGameObject().ActiveSelf());
    // Results has to be shown again before the tap, since the call above hid it.
    win->ShowOnlyNewButton(false);
    Tap({250, -300});
    EXPECT_EQ(boards, 1);
    win->ShowWinAnimation(false);
    EXPECT_FALSE(winPanel->ActiveSelf());
    EXPECT_EQ(background->SortingOrder(), WinAnimationMainScript::DefaultBackgroundOrder);
    // Without the win panel shown first there is no rate request: straight to the next game.
    win->CanShowRatingPanel = false;
    // One win is enough for a request in the first test, so the cleared flag is what sends the
    // player on to the next game.
    Profile::SetPlayerStats(EPlayerStats::games_won, 1);
    win->RateOrContinueGame();
    EXPECT_EQ(newGames, 1);
    EXPECT_EQ(ratePanels, 0);
}

TEST_F(WinCelebrationTest, FireworksBurstTwentyTimesOverTheTable) {
    RectTransform& layer = Style::MakeRect(canvas->GetTransform(), "Fireworks");
    layer.Stretch();
    GameObject& burst = WinAnimationScript::DefaultBurst(&layer.GetTransform());
    // The layer is switched off while the component is added, so that BurstEffect is set before
    // activation starts the show.
    layer.GetGameObject().SetActive(false);
    auto& fireworks = layer.GetGameObject().AddComponent<WinAnimationScript>();
    fireworks.BurstEffect = &burst;
    layer.GetGameObject().SetActive(true);
    EXPECT_EQ(sound->Count("gamecompleted"), 1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(burst.ActiveSelf()) << i;
        // Without a camera, table units are the table camera's 90 canvas units each.
        const Vector3 at = burst.GetTransform().Position();
        // At 90 canvas units each, the bursts stay within 450 / 90 = 5 table units to either side
        // and 360 / 90 = 4 units upwards.
        EXPECT_GE(at.x, -450);
        EXPECT_LE(at.x, 450);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.y, 360);
        Advance(1);
    }
    EXPECT_EQ(fireworks.BurstsShown(), 20);
    EXPECT_FALSE(burst.ActiveSelf());
    Advance(3);
    EXPECT_EQ(fireworks.BurstsShown(), 20);
}

}  // namespace
