#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/core/BoxCollider2D.h"
#include "engine/core/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectMask.h"

namespace {

// A world card under the widgets: records what the world's touch areas receive.
struct WorldCard : Component {
    std::vector<std::string>* log;
    explicit WorldCard(std::vector<std::string>* l) : log(l) {}
    void OnPointerDown(const PointerEventData&) override { log->push_back("world.down"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back("world.click"); }
};

class Routing : public WidgetTest {
protected:
    std::vector<std::string> log;
    std::vector<Event<>::Subscription> subs;

    void SetUp() override {
        GameObject& cam = _app->GetEngine().Scenes().CreateObject("camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().OrthographicSize = 5;
        cam.GetTransform().SetPosition({0, 0, -10});
        // A world card filling the screen's middle.
        GameObject& card = _app->GetEngine().Scenes().CreateObject("card");
        card.AddComponent<BoxCollider2D>().Size = {20, 20};
        card.AddComponent<WorldCard>(&log);
    }

    Button& MakeButton(const std::string& name, Vector2 at, Vector2 size = {200, 100},
                       Transform* parent = nullptr) {
        RectTransform& rect = Box(name, at, size, parent);
        auto& button = rect.GetGameObject().AddComponent<Button>();
        subs.push_back(button.OnClick().Subscribe([this, name] { log.push_back(name + ".click"); }));
        subs.push_back(button.OnPointerPressed().Subscribe([this, name] { log.push_back(name + ".down"); }));
        subs.push_back(button.OnPointerReleased().Subscribe([this, name] { log.push_back(name + ".up"); }));
        return button;
    }
};

using Log = std::vector<std::string>;

TEST_F(Routing, ClickNeedsTheReleaseOverTheButton) {
    MakeButton("ok", {0, 0});
    Tap({10, 10});
    EXPECT_EQ(log, (Log{"ok.down", "ok.up", "ok.click"}));

    // Pressed, dragged off and released elsewhere: no click, and the world never hears of it.
    log.clear();
    Drag({0, 0}, {400, 0});
    EXPECT_EQ(log, (Log{"ok.down", "ok.up"}));

    // Dragged off and back on before the release: a click after all.
    log.clear();
    Pointer(PointerPhase::Down, {0, 0});
    Pointer(PointerPhase::Move, {400, 0});
    Pointer(PointerPhase::Move, {5, 0});
    Pointer(PointerPhase::Up, {5, 0});
    EXPECT_EQ(log, (Log{"ok.down", "ok.up", "ok.click"}));
}

TEST_F(Routing, DisabledButtonSaysNothingButStillCoversTheWorld) {
    Button& button = MakeButton("ok", {0, 0});
    button.SetInteractable(false);
    Tap({0, 0});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button.TargetGraphic()->Tint(), button.GetTints().disabled);

    button.SetInteractable(true);
    button.Press();  // from code, as a tap would
    EXPECT_EQ(log, (Log{"ok.click"}));
}

TEST_F(Routing, PressedTintShowsOnlyWhileThePointerIsOnTheButton) {
    Button& button = MakeButton("ok", {0, 0});
    Pointer(PointerPhase::Down, {0, 0});
    EXPECT_EQ(button.TargetGraphic()->Tint(), button.GetTints().pressed);
    Pointer(PointerPhase::Move, {500, 0});
    EXPECT_EQ(button.TargetGraphic()->Tint(), button.GetTints().normal);
    Pointer(PointerPhase::Up, {500, 0});
}

TEST_F(Routing, TopmostWidgetTakesThePressAndTheWorldGetsTheRest) {
    MakeButton("below", {0, 0}, {300, 300});
    MakeButton("above", {100, 0}, {300, 300});  // later sibling: drawn and hit on top
    Tap({150, 0});                              // where both overlap
    Tap({-120, 0});                             // only "below"
    Tap({700, 300});                            // no widget: the world card
    EXPECT_EQ(log, (Log{"above.down", "above.up", "above.click", "below.down", "below.up", "below.click",
                        "world.down", "world.click"}));

    // A canvas of higher sorting order wins even though it was made first... here made later
    // with a lower order, so it sits below.
    log.clear();
    Canvas& low = Style::MakeCanvas("low", -5);
    RectTransform& lowRect = Style::MakeRect(low.GetTransform(), "low");
    lowRect.Place({0.5f, 0.5f}, {150, 0}, {300, 300});
    lowRect.GetGameObject().AddComponent<Image>();
    auto& lowButton = lowRect.GetGameObject().AddComponent<Button>();
    subs.push_back(lowButton.OnClick().Subscribe([this] { log.push_back("low.click"); }));
    Tap({150, 0});
    EXPECT_EQ(log, (Log{"above.down", "above.up", "above.click"}));
    log.clear();
    low.SetSortingOrder(5);
    Tap({150, 0});
    EXPECT_EQ(log, (Log{"low.click"}));
}

TEST_F(Routing, BlockersGroupsAndInactiveObjects) {
    Button& button = MakeButton("ok", {0, 0});

    // An invisible full-screen blocker above stops everything, the world included.
    RectTransform& blocker = Style::MakeRect(Root(), "blocker");
    blocker.Stretch();
    blocker.GetGameObject().AddComponent<Image>().SetColor(Color::Clear());
    Tap({0, 0});
    Tap({700, 300});
    EXPECT_TRUE(log.empty());

    // A group that does not block raycasts lets presses through to what lies below.
    auto& group = blocker.GetGameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    Tap({0, 0});
    EXPECT_EQ(log, (Log{"ok.down", "ok.up", "ok.click"}));

    // A non-interactable group over the button: it blocks but does nothing.
    log.clear();
    auto& buttonGroup = button.GetGameObject().AddComponent<CanvasGroup>();
    buttonGroup.SetInteractable(false);
    Tap({0, 0});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button.IsInteractable());

    // An inactive button is neither drawn nor hit.
    buttonGroup.SetInteractable(true);
    button.GetGameObject().SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(log, (Log{"world.down", "world.click"}));
}

TEST_F(Routing, ButtonTintFollowsTheGroupsAboveByTheNextFrame) {
    RectTransform& panel = Box("panel", {0, 0}, {600, 400});
    RectTransform& other = Box("other", {0, 0}, {600, 400});
    Button& button = MakeButton("ok", {0, 0}, {200, 100}, &panel.GetTransform());
    auto& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    auto& otherGroup = other.GetGameObject().AddComponent<CanvasGroup>();
    otherGroup.SetInteractable(false);
    const Color normal = button.GetTints().normal, disabled = button.GetTints().disabled;
    struct Case {
        const char* change;
        std::function<void()> apply;
        Color expected;
    };
    const std::vector<Case> cases{
        {"group off", [&] { group.SetInteractable(false); }, disabled},
        {"group on", [&] { group.SetInteractable(true); }, normal},
        {"moved under a closed group", [&] { button.GetTransform().SetParent(&other.GetTransform()); }, disabled},
        {"that group switched off", [&] { otherGroup.SetEnabled(false); }, normal},
        {"and on", [&] { otherGroup.SetEnabled(true); }, disabled},
        {"a group of its own ignores those above",
         [&] { button.GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true); }, normal},
        {"no longer ignores them",
         [&] { button.GetGameObject().GetComponent<CanvasGroup>()->SetIgnoreParentGroups(false); }, disabled},
        {"back under the open panel", [&] { button.GetTransform().SetParent(&panel.GetTransform()); }, normal},
        // Switched while the branch is hidden: nothing is told, the button reads it when shown.
        {"closed and switched off while hidden",
         [&] {
             panel.GetGameObject().SetActive(false);
             Frame();
             group.SetInteractable(false);
             group.SetEnabled(false);
             panel.GetGameObject().SetActive(true);
         },
         normal},
        {"switched on again", [&] { group.SetEnabled(true); }, disabled},
    };
    Frame();
    EXPECT_EQ(button.TargetGraphic()->Tint(), normal);
    for (const Case& c : cases) {
        c.apply();
        Frame();
        EXPECT_EQ(button.TargetGraphic()->Tint(), c.expected) << c.change;
        EXPECT_EQ(button.IsInteractable(), c.expected == normal) << c.change;
    }
}

// A group counts from its making, woken or not, until it goes: one on a branch never shown
// still closes the buttons below it, and with the last one gone they answer alone again.
TEST_F(Routing, AGroupOnANeverShownBranchStillClosesItsButtons) {
    RectTransform& hidden = Box("hidden", {0, 0}, {600, 400});
    hidden.GetGameObject().SetActive(false);
    Button& button = MakeButton("ok", {0, 0}, {200, 100}, &hidden.GetTransform());
    EXPECT_TRUE(button.IsInteractable());
    auto& group = hidden.GetGameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(button.GetGameObject()));
    Engine::Current().Scenes().Destroy(group);
    Frame();
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(button.GetGameObject()), 1);
}

TEST_F(Routing, MaskedRowsCannotBeTappedOutsideTheirViewport) {
    RectTransform& viewport = Box("viewport", {0, 0}, {400, 200});
    viewport.GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
    viewport.GetGameObject().AddComponent<RectMask>();
    MakeButton("row", {0, 150}, {300, 200}, &viewport.GetTransform());  // half above the viewport
    Tap({0, 50});                                                       // visible half
    Tap({0, 200});                                                      // clipped half: the world gets it
    EXPECT_EQ(log, (Log{"row.down", "row.up", "row.click", "world.down", "world.click"}));
}

TEST_F(Routing, ReleaseOfAButtonThatDestroysItsCanvasIsSafe) {
    Canvas& popup = Style::MakeCanvas("popup", 1);
    Button& button = MakeButton("close", {0, 0}, {200, 100}, &popup.GetTransform());
    // At once, in the middle of the release's handlers.
    subs.push_back(button.OnClick().Subscribe(
        [this, &popup] { _app->GetEngine().Scenes().DestroyImmediate(popup.GetGameObject()); }));
    Tap({0, 0});
    Frame();
    Tap({0, 0});
    EXPECT_EQ(log, (Log{"close.down", "close.up", "close.click", "world.down", "world.click"}));
}

}  // namespace
