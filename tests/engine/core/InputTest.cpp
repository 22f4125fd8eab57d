/*
 * Drives pointer and back input through a headless application and checks which colliders are hit
 * and which events reach a component. A fixture sets up one camera and builds cards, each with a
 * sorting key, a box collider and a recorder that writes into a shared log. Tests either query the
 * physics directly or push events to the backend, run a frame, and then compare the log and the
 * polled input state. Events pushed before one RunFrame are handled in that frame, in the order
 * they were pushed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/core/BoxCollider2D.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics2D.h"

namespace {

// Stands in for a renderer: gives the object its place in the drawing order.
struct Sorted : Component {
    SortingKey key;
    explicit Sorted(SortingKey k) : key(k) {}
    std::optional<SortingKey> GetSortingKey() const override { return key; }
};

// Writes each pointer event as the object's name and the event kind, so one log shared by several
// cards shows both who was told and in what order.
struct Recorder : Component {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void OnPointerDown(const PointerEventData&) override { log->push_back(Name() + ".down"); }
    void OnPointerDrag(const PointerEventData&) override { log->push_back(Name() + ".drag"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(Name() + ".up"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back(Name() + ".click"); }
};

class Touch : public ::testing::Test {
protected:
    // 1280x720 screen, camera of size 5 at the origin: 1 world unit = 72 pixels, (0,0) at the centre.
    HeadlessApp h;
    std::vector<std::string> log;

    void SetUp() override {
        GameObject& cam = h.Make("camera");
        cam.SetTag("MainCamera");
        // The size is half the visible height: 720 pixels show 10 world units, hence the 72 pixels
        // per unit that ScreenOf relies on.
        cam.AddComponent<Camera>().OrthographicSize = 5;
        cam.GetTransform().SetPosition({0, 0, -10});
    }
    GameObject& Card(const char* name, Vector3 pos, SortingKey key, Vector2 size = {1, 1.5f}) {
        GameObject& o = h.Make(name);
        o.GetTransform().SetPosition(pos);
        o.AddComponent<Sorted>(key);
        o.AddComponent<BoxCollider2D>().Size = size;
        o.AddComponent<Recorder>(&log);
        return o;
    }
    // World (3, 0) becomes pixel (856, 360). The constants repeat the fixture's screen and camera
    // size, so changing either means changing them here too.
    static Vector2 ScreenOf(Vector2 world) { return {640 + world.x * 72, 360 + world.y * 72}; }
    void Pointer(PointerPhase phase, Vector2 world, int id = 0) {
        h.backend->PushPointer({phase, id, ScreenOf(world)});
    }
    std::vector<std::string> HitNames(Vector2 world) {
        std::vector<std::string> out;
        for (BoxCollider2D* c : Physics2D::OverlapPointAll(world)) out.push_back(c->Name());
        return out;
    }
};

// All cards but the last cover the origin. The layer decides before the order, so {1, -10} beats
// {0, 5}; among the three with {0, 1}, the card at z -1 is nearer the camera, and of the two left
// at z 0 the one made later wins.
TEST_F(Touch, HitsComeTopmostFirstBySortingThenDepthThenLaterEnabled) {
    Card("low order", {0, 0, 0}, {0, 1});
    Card("high order", {0.2f, 0, 0}, {0, 5});
    Card("front layer", {0.4f, 0, 0}, {1, -10});
    Card("near", {-0.2f, 0, -1}, {0, 1});
    Card("later", {-0.3f, 0, 0}, {0, 1});
    Card("far away", {4, 0, 0}, {9, 9});
    EXPECT_EQ(HitNames({0, 0}),
              (std::vector<std::string>{"front layer", "high order", "near", "later", "low order"}));
    // The card at x 4 is 1 wide and 1.5 high, so it spans 3.5 to 4.5 and -0.75 to 0.75: the corner
    // itself still hits and 4.51 misses.
    ASSERT_NE(Physics2D::OverlapPoint({4.4f, 0.7f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({4.4f, 0.7f})->Name(), "far away");
    ASSERT_NE(Physics2D::OverlapPoint({4.5f, 0.75f}), nullptr);  // edges count
    EXPECT_EQ(Physics2D::OverlapPoint({4.51f, 0}), nullptr);
    // The topmost alone is the first of the whole list, wherever the point falls.
    for (const Vector2 at : {Vector2{0, 0}, Vector2{-0.7f, 0}, Vector2{-0.75f, 0.5f}, Vector2{0.85f, 0}, Vector2{2, 0}}) {
        const auto all = Physics2D::OverlapPointAll(at);
        EXPECT_EQ(Physics2D::OverlapPoint(at), all.empty() ? nullptr : all.front()) << at.x << "," << at.y;
    }
}

TEST_F(Touch, CollidersTurnWithTheirObjectAndLeaveWhenDisabled) {
    GameObject& c = Card("turned", {0, 0, 0}, {}, {4, 0.5f});
    // A quarter turn makes the 4 by 0.5 box stand upright, reaching 0.25 sideways and 2 up, so
    // (1.5, 0) falls outside and (0, 1.5) inside.
    c.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(HitNames({1.5f, 0}).empty());
    EXPECT_EQ(HitNames({0, 1.5f}).size(), 1u);
    c.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(HitNames({0, 1.5f}).empty());
    c.GetComponent<BoxCollider2D>()->SetEnabled(true);
    // The collider is enabled again first, so this miss can only come from the inactive object.
    c.SetActive(false);
    EXPECT_TRUE(HitNames({0, 1.5f}).empty());
}

TEST_F(Touch, PressDragReleaseOverTheSameAreaClicks) {
    Card("a", {0, 0, 0}, {0, 1});
    Card("b", {3, 0, 0}, {0, 1});
    Pointer(PointerPhase::Down, {0, 0});
    // A move of 0.1 units, about 7 pixels, counts as a drag and still leaves the click, because
    // the release is over the card that was pressed.
    Pointer(PointerPhase::Move, {0.1f, 0});
    Pointer(PointerPhase::Up, {0.1f, 0});
    h.app.RunFrame(0.01);
    Pointer(PointerPhase::Down, {0, 0});
    Pointer(PointerPhase::Move, {3, 0});  // dragged off onto b: drags stay with a, no click
    Pointer(PointerPhase::Up, {3, 0});
    h.app.RunFrame(0.01);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.down", "a.drag", "a.up", "a.click", "a.down", "a.drag", "a.up"}));
}

// A layer that takes an event keeps it from the cards and from OnBack subscribers, while the
// polled state still reports the press and the back key. A layer that declines lets both through.
TEST_F(Touch, LayersAboveTheWorldTakeInputFirst) {
    struct Widget : InputLayer {
        bool take = true;
        int backs = 0;
        bool HandlePointer(const PointerEvent&) override { return take; }
        bool HandleBack() override {
            ++backs;
            return take;
        }
    } widget;
    h.engine().GetInput().AddLayer(widget, 10);
    Card("a", {0, 0, 0}, {});
    int unhandledBacks = 0;
    auto sub = h.engine().GetInput().OnBack().Subscribe([&] { ++unhandledBacks; });
    Pointer(PointerPhase::Down, {0, 0});
    h.backend->PushBack();
    h.app.RunFrame(0.01);
    const Input& in = h.engine().GetInput();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.PointerOverUi());
    EXPECT_TRUE(in.GetBackDown());
    EXPECT_TRUE(in.BackConsumed());
    EXPECT_EQ(unhandledBacks, 0);

    widget.take = false;
    // The card never received the press the widget took, so this release adds no "a.up" to the
    // log.
    Pointer(PointerPhase::Up, {0, 0});
    h.app.RunFrame(0.01);
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointer());
    Pointer(PointerPhase::Down, {0, 0});
    h.backend->PushBack();
    h.app.RunFrame(0.01);
    EXPECT_EQ(log, std::vector<std::string>{"a.down"});
    EXPECT_FALSE(in.PointerOverUi());
    EXPECT_EQ(unhandledBacks, 1);
    EXPECT_EQ(widget.backs, 2);
    // GetPointerDown holds for the frame of the press alone, whereas GetPointer stays true until
    // the release.
    h.app.RunFrame(0.01);
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointer());
    // The widget is a local and the engine belongs to the fixture, which outlives it, so the layer
    // must be taken out before the test body ends.
    h.engine().GetInput().RemoveLayer(widget);
}

TEST_F(Touch, SecondFingerDoesNotMoveThePrimaryPointer) {
    // The first finger down is the primary one. The second comes and goes within the same frame,
    // which leaves one touch, no reported release and the position still at the first finger.
    Pointer(PointerPhase::Down, {0, 0}, 1);
    Pointer(PointerPhase::Down, {2, 2}, 2);
    Pointer(PointerPhase::Up, {2, 2}, 2);
    h.app.RunFrame(0.01);
    const Input& in = h.engine().GetInput();
    EXPECT_TRUE(in.GetPointer());
    EXPECT_FALSE(in.GetPointerUp());
    EXPECT_EQ(in.PointerPosition(), ScreenOf({0, 0}));
    EXPECT_EQ(in.TouchCount(), 1);
}

}  // namespace
