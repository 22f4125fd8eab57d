/*
 * Joins the table's results to the lobby's coin flights and win panel. AddTableRewards builds one
 * canvas for the flights and one for the celebration, then a bridge object that refers to both.
 * The bridge registers itself as the current ITableRewardsRummy when it awakes, and passes the
 * calls it gets to the collector or the win panel while they exist. Unless both lobby and table
 * are compiled in, AddTableRewards does nothing.
 */
#include "app/TableRewardsBridge.h"

#if RUMMY_HAS_LOBBY && RUMMY_HAS_TABLE
#include <cstdlib>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "lobby/RewardCollectingScript.h"
#include "lobby/WinAnimationMainScript.h"
#include "lobby/WinAnimationScript.h"
#include "table/ITableRewardsRummy.h"
#include "table/TableLinksRummy.h"
#include "table/TablePanelsRummy.h"

namespace {

// Flights above the presentation (60) and below the results board (70); the celebration above
// the board, which it uncovers with its Results button.
constexpr int kTableRewardCanvasOrder = 65;
constexpr int kCelebrationCanvasOrder = 72;

class TableRewardsBridge final : public Component, public table::ITableRewardsRummy {
public:
    // Both are empty until AddTableRewards fills them in, and the widgets can go before the bridge
    // does, so each method fetches the pointer anew and checks it.
    WeakRef<RewardCollectingScript> Collector;
    WeakRef<WinAnimationMainScript> Celebration;

    void MoveCoinToDestination(int value, Vector3 worldStart, Transform* destination) override {
        RewardCollectingScript* collector = Collector.Get();
        if (!collector) return;
        // A loss flies as coins too; the sign only tells the table which way they went.
        collector->MoveCoinToDestination(std::abs(value), collector->WorldToCollectorPoint(worldStart),
                                         destination, false);
    }

    void ShowWinAnimation(bool show) override {
        if (WinAnimationMainScript* win = Celebration.Get()) win->ShowWinAnimation(show);
    }
    void ShowOnlyNewButton(bool showOnlyNewButton) override {
        if (WinAnimationMainScript* win = Celebration.Get()) win->ShowOnlyNewButton(showOnlyNewButton);
    }
    // continueGame must not get lost: with no win panel to ask the player, it runs at once so that
    // play can go on.
    void RateOrContinueGame(std::function<void()> continueGame) override {
        WinAnimationMainScript* win = Celebration.Get();
        if (!win) {
            if (continueGame) continueGame();
            return;
        }
        // Stored before the call below, so the panel already has it when it runs. It replaces the
        // default handler set in BuildCelebration.
        win->OnNewGame = std::move(continueGame);
        win->RateOrContinueGame();
    }

protected:
    void Awake() override { table::ITableRewardsRummy::SetCurrent(this); }
    void OnDestroy() override { table::ITableRewardsRummy::ClearCurrent(this); }
};

WinAnimationMainScript& BuildCelebration() {
    Canvas& canvas = Style::MakeCanvas("WinCelebrationCanvas", kCelebrationCanvasOrder);
    auto& win = canvas.GetGameObject().AddComponent<WinAnimationMainScript>();
    RectTransform& panel = Style::MakeRect(canvas.GetTransform(), "WinAnimationPanel");
    panel.Stretch();
    Style::MakeOverlay(panel.GetTransform(), Color::FromRgba8(0, 0, 0, 175));
    RectTransform& sky = Style::MakeRect(panel.GetTransform(), "Fireworks");
    sky.Stretch();
    auto& fireworks = sky.GetGameObject().AddComponent<WinAnimationScript>();
    // Switched off as soon as it is made, so the burst does not show by itself when the panel
    // opens.
    fireworks.BurstEffect = &WinAnimationScript::DefaultBurst(&sky.GetTransform());
    fireworks.BurstEffect->SetActive(false);

    Image& ribbon = Style::MakePanel(panel.GetTransform(), "Ribbon", Palette::PanelHeader);
    ribbon.GetRectTransform().Place({0.5f, 0.5f}, {0, 120}, {860, 180});
    // Half the ribbon's height of 180, which makes its ends full half circles.
    ribbon.SetCornerRadius(90);
    ribbon.SetOutline(Palette::Primary, 8);
    Text& title = Style::MakeLabel(ribbon.GetTransform(), "You Won!", 110, Palette::Primary, true);
    title.GetRectTransform().Stretch(20, 10, 20, 10);
    title.SetShadow(Color{0, 0, 0, 0.5f});
    Button& results = Style::MakeButton(panel.GetTransform(), "Results", Palette::Secondary, {380, 100});
    // The buttons are 380 wide and centred 210 to either side, so they span -400 to -20 and 20 to
    // 400 with a gap of 40.
    results.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {-210, -150}, {380, 100});
    Button& newGame = Style::MakeButton(panel.GetTransform(), "New Game", Palette::Success, {380, 100});
    newGame.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {210, -150}, {380, 100});

    win._winAnimationPanel = &panel.GetGameObject();
    win._newGameButton = &newGame;
    win._resultButton = &results;
    win.OnNewGame = [] { table::TableLinksRummy::Panels().LoadNewGame(false); };
    win.OnShowResults = [] {
        // Looked up at the click, not when the panel is built; without table panels the click does
        // nothing.
        if (auto* panels = table::TablePanelsRummy::GetInstance()) panels->VewScoreOfRummy();
    };
    // Only the panel is hidden. The script sits on the canvas object above it, so it stays active
    // and can show the panel later.
    panel.GetGameObject().SetActive(false);
    return win;
}

}  // namespace

void AddTableRewards(SceneManager& scenes) {
    Canvas& canvas = Style::MakeCanvas("TableRewardCanvas", kTableRewardCanvasOrder);
    RewardCollectingScript& collector = RewardCollectingScript::Build(canvas);
    auto& bridge = scenes.CreateObject("TableRewardsBridge").AddComponent<TableRewardsBridge>();
    bridge.Collector = &collector;
    bridge.Celebration = &BuildCelebration();
}
#else
void AddTableRewards(SceneManager&) {}
#endif
