#include <cmath>

#include "WidgetFixture.h"
#include "engine/core/Engine.h"
#include "engine/widgets/LayoutGroup.h"

namespace {

struct ScaleCase {
    Vector2Int screen;
    float match;
    float scale;  // pixels per canvas unit
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ScaleAndSizeFollowTheReferenceResolution) {
    const ScaleCase c = GetParam();
    auto backend = std::make_unique<NullBackend>(c.screen);
    Application app(std::move(backend));
    app.RunFrame(0);
    Canvas& canvas = Style::MakeCanvas();
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.Size().x, static_cast<float>(c.screen.x) / c.scale, 1e-2f);
    EXPECT_NEAR(canvas.Size().y, static_cast<float>(c.screen.y) / c.scale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScaleCase{{1920, 1080}, 0.5f, 1.0f},  // the reference itself
                                           ScaleCase{{960, 540}, 0.0f, 0.5f},    // half size, any match
                                           ScaleCase{{960, 540}, 1.0f, 0.5f},
                                           ScaleCase{{1280, 1080}, 0.0f, 1280.0f / 1920.0f},  // match width
                                           ScaleCase{{1280, 1080}, 1.0f, 1.0f},               // match height
                                           // halfway blends the two ratios geometrically
                                           ScaleCase{{1280, 1080}, 0.5f, std::sqrt(1280.0f / 1920.0f)},
                                           ScaleCase{{2400, 1080}, 1.0f, 1.0f}));  // a wide phone

class Layout : public WidgetTest {};

TEST_F(Layout, CornerAnchoredWidgetsStayInTheirCornersOnTwoScreenSizes) {
    // A 200x100 button hung 20 units inside the upper-right corner.
    RectTransform& button = Box("settings", {0, 0}, {200, 100});
    button.Place({1, 1}, {-20, -20}, {200, 100}, {1, 1});
    Frame();
    Rect r = button.ScreenBounds();
    EXPECT_NEAR(r.XMax(), 1900, 0.01f);
    EXPECT_NEAR(r.YMax(), 1060, 0.01f);
    EXPECT_NEAR(r.width, 200, 0.01f);

    // A 1280x720 screen matching width: 2/3 pixel per unit, same corner, smaller box.
    canvas->SetMatchWidthOrHeight(0);
    Resize({1280, 720});
    r = button.ScreenBounds();
    EXPECT_NEAR(r.XMax(), 1280 - 20 * 2.0f / 3, 0.01f);
    EXPECT_NEAR(r.YMax(), 720 - 20 * 2.0f / 3, 0.01f);
    EXPECT_NEAR(r.width, 200 * 2.0f / 3, 0.01f);
    EXPECT_NEAR(button.AnchoredPosition().x, -20, 1e-4f);  // kept through the resize
}

TEST_F(Layout, StretchOffsetsAndAnchorChangesKeepTheirMeaning) {
    RectTransform& panel = Box("panel", {0, 0}, {800, 600});
    RectTransform& inner = Style::MakeRect(panel.GetTransform(), "inner");
    inner.Stretch(10, 20, 30, 40);
    Rect r = inner.GetRect();
    EXPECT_FLOAT_EQ(r.width, 800 - 40);
    EXPECT_FLOAT_EQ(r.height, 600 - 60);
    // Lower-left corner 10 right and 20 up of the panel's lower-left corner (-400,-300).
    auto corners = inner.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, -390);
    EXPECT_FLOAT_EQ(corners[0].y, -280);
    EXPECT_FLOAT_EQ(corners[2].x, 400 - 30);
    EXPECT_FLOAT_EQ(corners[2].y, 300 - 40);
    EXPECT_EQ(inner.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(inner.OffsetMax(), (Vector2{-30, -40}));

    // Moving the anchors keeps the anchored position, so the box hangs from the new point.
    RectTransform& tag = Style::MakeRect(panel.GetTransform(), "tag");
    tag.Place({0.5f, 0.5f}, {5, 5}, {50, 50});
    tag.SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(tag.AnchoredPosition(), (Vector2{5, 5}));
    EXPECT_FLOAT_EQ(tag.GetWorldCorners()[0].x, -400 + 5 - 25);

    // Scale and rotation act about the pivot.
    tag.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_FLOAT_EQ(tag.GetWorldCorners()[0].x, -400 + 5 - 50);
    tag.GetTransform().SetLocalEulerAngles({0, 0, 90});
    const auto turned = tag.GetWorldCorners();  // lower-left goes to lower-right
    EXPECT_NEAR(turned[0].x, -400 + 5 + 50, 1e-3f);
    EXPECT_NEAR(turned[0].y, -300 + 5 - 50, 1e-3f);
}

TEST_F(Layout, BoxesHungFromAPointKeepTheirSizeAndPlaceAsTheParentResizes) {
    // A stretched frame (so its size follows the screen) with a pivot in its centre or corner;
    // a box hung from the frame's pivot or from another point of it.
    struct Case {
        Vector2 framePivot, anchor;
    };
    for (const Case c : {Case{{0.5f, 0.5f}, {0.5f, 0.5f}}, Case{{0, 1}, {0, 1}}, Case{{0, 1}, {0.5f, 0.5f}},
                         Case{{0.5f, 0.5f}, {1, 0}}}) {
        RectTransform& frame = Style::MakeRect(Root(), "frame");
        frame.SetPivot(c.framePivot);
        frame.Stretch(100, 50, 100, 50);
        RectTransform& box = Style::MakeRect(frame.GetTransform(), "box");
        box.Place(c.anchor, {30, -20}, {200, 80});
        for (const Vector2Int screen : {Vector2Int{1920, 1080}, Vector2Int{1280, 720}, Vector2Int{1920, 1080}}) {
            Resize(screen);
            const Vector2 frameSize = frame.Size();
            EXPECT_FLOAT_EQ(frameSize.x, canvas->Size().x - 200);
            EXPECT_FLOAT_EQ(frameSize.y, canvas->Size().y - 100);
            EXPECT_EQ(box.Size(), (Vector2{200, 80}));
            EXPECT_EQ(box.AnchoredPosition(), (Vector2{30, -20}));
            // The box's centre, from the frame's lower-left corner.
            const Vector3 at = box.GetTransform().LocalPosition();
            EXPECT_FLOAT_EQ(at.x + c.framePivot.x * frameSize.x, c.anchor.x * frameSize.x + 30);
            EXPECT_FLOAT_EQ(at.y + c.framePivot.y * frameSize.y, c.anchor.y * frameSize.y - 20);
        }
        Destroy(frame.GetGameObject());
        Frame();
    }
}

TEST_F(Layout, TweenedLocalPositionMovesTheWidget) {
    RectTransform& panel = Box("panel", {0, 0}, {400, 300});
    panel.GetTransform().SetLocalPosition({1500, 0, 0});  // an off-screen start
    Frame();
    EXPECT_FLOAT_EQ(panel.GetWorldCorners()[0].x, 1500 - 200);
    EXPECT_EQ(panel.AnchoredPosition(), (Vector2{1500, 0}));
}

TEST_F(Layout, VerticalGroupStacksChildrenAndFitsItsContent) {
    RectTransform& list = Style::MakeRect(Root(), "list");
    list.Place({0.5f, 0.5f}, {0, 0}, {300, 10}, {0.5f, 1});
    auto& group = list.GetGameObject().AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
    group.SetPadding({10, 10, 20, 20});
    group.SetSpacing(5);
    group.SetControlChildSize(true);
    group.SetFitContent(true);
    std::vector<RectTransform*> rows;
    for (float h : {50.0f, 70.0f, 30.0f}) rows.push_back(&Box("row", {0, 0}, {100, h}, &list.GetTransform()));
    rows[1]->GetGameObject().SetActive(false);  // hidden rows take no room
    Frame();

    EXPECT_FLOAT_EQ(list.Size().y, 20 + 50 + 5 + 30 + 20);
    // Top of the list is at y 0 (pivot at the top); first row starts below the padding.
    auto first = rows[0]->GetWorldCorners();
    EXPECT_FLOAT_EQ(first[1].y, -20);
    EXPECT_FLOAT_EQ(first[0].y, -70);
    EXPECT_FLOAT_EQ(first[0].x, -150 + 10);
    EXPECT_FLOAT_EQ(rows[0]->Size().x, 300 - 20);  // stretched across
    auto third = rows[2]->GetWorldCorners();
    EXPECT_FLOAT_EQ(third[1].y, -75);
    EXPECT_FLOAT_EQ(third[0].y, -105);
}

TEST_F(Layout, NestedWidgetsFollowAGroupThatResizesInTheSameFrame) {
    // A list that fits its rows, hung by its centre, so its top moves whenever its height does.
    RectTransform& list = Style::MakeRect(Root(), "list");
    list.Place({0.5f, 0.5f}, {0, 0}, {300, 10});
    auto& group = list.GetGameObject().AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
    group.SetPadding({10, 10, 20, 20});
    group.SetControlChildSize(true);
    group.SetFitContent(true);
    RectTransform& first = Box("first", {0, 0}, {100, 50}, &list.GetTransform());
    RectTransform& second = Box("second", {0, 0}, {100, 70}, &list.GetTransform());
    // A badge in the first row's upper-right corner.
    RectTransform& badge = Style::MakeRect(first.GetTransform(), "badge");
    badge.Place({1, 1}, {-5, -5}, {20, 20}, {1, 1});
    Frame();
    auto expectInPlace = [&](float width, float height) {
        EXPECT_FLOAT_EQ(list.Size().y, height);
        EXPECT_FLOAT_EQ(first.GetWorldCorners()[1].y, height / 2 - 20);
        EXPECT_FLOAT_EQ(badge.GetWorldCorners()[2].x, width / 2 - 10 - 5);
        EXPECT_FLOAT_EQ(badge.GetWorldCorners()[2].y, height / 2 - 20 - 5);
    };
    expectInPlace(300, 20 + 50 + 70 + 20);

    // One frame after the list narrows and loses a row: rows and badge sit on the new edges.
    second.GetGameObject().SetActive(false);
    list.SetSizeDelta({200, list.SizeDelta().y});
    Frame();
    expectInPlace(200, 20 + 50 + 20);
}

TEST_F(Layout, TheFramesCanvasesAreTheShownOnesOfThisEngineInDrawingOrder) {
    Canvas& above = Style::MakeCanvas("above", 3);
    Canvas& below = Style::MakeCanvas("below", -2);
    Canvas& tie = Style::MakeCanvas("tie", 0);  // same order as the fixture's: made later, drawn later
    GameObject& holder = GameObject::Create("holder");
    Canvas& nested = Style::MakeCanvas("nested", 1);
    nested.GetTransform().SetParent(&holder.GetTransform());
    using List = std::vector<Canvas*>;
    EXPECT_EQ(Canvas::ActiveCanvases(), (List{&below, canvas, &tie, &nested, &above}));

    below.SetEnabled(false);
    holder.SetActive(false);
    above.SetSortingOrder(-5);
    EXPECT_EQ(Canvas::ActiveCanvases(), (List{&above, canvas, &tie}));

    // A canvas going away this frame is out at once; one of another engine never shows here.
    Destroy(tie.GetGameObject());
    below.SetEnabled(true);
    holder.SetActive(true);
    EXPECT_EQ(Canvas::ActiveCanvases(), (List{&above, &below, canvas, &nested}));
    {
        Application other(std::make_unique<NullBackend>(Vector2Int{800, 600}));
        Canvas& own = Style::MakeCanvas("own");
        EXPECT_EQ(Canvas::ActiveCanvases(), (List{&own}));
    }
    Frame();
    EXPECT_EQ(Canvas::ActiveCanvases(), (List{&above, &below, canvas, &nested}));
}

TEST_F(Layout, QuietFramesMoveNothingAndEveryKindOfChangeIsStillSeen) {
    RectTransform& panel = Box("panel", {0, 0}, {400, 300});
    RectTransform& other = Box("other", {0, 0}, {200, 100});
    // Hung 10 units inside the panel's upper-right corner.
    RectTransform& tag = Style::MakeRect(panel.GetTransform(), "tag");
    tag.Place({1, 1}, {-10, -10}, {20, 20}, {1, 1});
    RectTransform& hidden = Style::MakeRect(panel.GetTransform(), "hidden");
    hidden.Place({1, 1}, {-30, -30}, {20, 20}, {1, 1});
    // A group on a canvas of its own (the panel's canvas has none).
    Canvas& lists = Style::MakeCanvas("lists", 1);
    RectTransform& list = Style::MakeRect(lists.GetTransform(), "list");
    list.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    list.GetGameObject().AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
    RectTransform& row = Box("row", {0, 0}, {100, 40}, &list.GetTransform());
    for (int i = 0; i < 3; ++i) Frame();
    const Vector3 rowAt = row.GetTransform().LocalPosition();
    auto upperRight = [](const RectTransform& r) { return r.GetWorldCorners()[2]; };
    EXPECT_EQ(upperRight(tag), (Vector2{190, 140}));

    // The parent grows while one child is hidden: the shown one follows at once, the hidden
    // one when it shows again.
    hidden.GetGameObject().SetActive(false);
    Frame();
    panel.SetSizeDelta({600, 300});
    Frame();
    EXPECT_EQ(upperRight(tag), (Vector2{290, 140}));
    hidden.GetGameObject().SetActive(true);
    Frame();
    EXPECT_EQ(upperRight(hidden), (Vector2{270, 120}));

    // A widget made on a quiet canvas is known from its first frame on.
    RectTransform& late = Style::MakeRect(panel.GetTransform(), "late");
    late.Place({0, 0}, {5, 5}, {10, 10}, {0, 0});
    Frame();
    panel.SetSizeDelta({600, 500});
    Frame();
    EXPECT_EQ(late.GetWorldCorners()[0], (Vector2{-295, -245}));

    // Moved under another parent, a widget keeps its anchored position there.
    tag.GetTransform().SetParent(&other.GetTransform(), false);
    Frame();
    EXPECT_EQ(tag.AnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_EQ(upperRight(tag), (Vector2{90, 40}));

    // A group puts back a child moved by anything else, with nothing else changing.
    row.GetTransform().SetLocalPosition({300, 300, 0});
    Frame();
    EXPECT_EQ(row.GetTransform().LocalPosition(), rowAt);
}

// A canvas walks its widgets again only after a change in its own tree: each kind of change has
// to count on the canvas whose tree it touched, while the others stay quiet.
TEST_F(Layout, EachCanvasSeesTheChangesMadeInItsOwnTree) {
    Canvas& second = Style::MakeCanvas("second", 1);
    RectTransform& left = Box("left", {-400, 0}, {400, 300});
    RectTransform& right = Box("right", {400, 0}, {300, 200}, &second.GetTransform());
    // 10 units inside the parent's upper-right corner.
    auto hang = [](Transform& parent, const std::string& name) -> RectTransform& {
        RectTransform& r = Style::MakeRect(parent, name);
        r.Place({1, 1}, {-10, -10}, {20, 20}, {1, 1});
        return r;
    };
    auto upperRight = [](const RectTransform& r) { return r.GetWorldCorners()[2]; };
    RectTransform& mover = hang(left.GetTransform(), "mover");
    RectTransform& stray = hang(GameObject::Create("off every canvas").GetTransform(), "stray");
    RectTransform& mid = Style::MakeRect(right.GetTransform(), "mid");
    mid.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform& leaf = hang(mid.GetTransform(), "leaf");
    RectTransform& shown = hang(right.GetTransform(), "shown");
    // A canvas inside a widget of the second one: its tree counts on itself.
    Canvas& inner = Style::MakeCanvas("inner", 2);
    inner.GetTransform().SetParent(&right.GetTransform(), false);
    RectTransform& innerPanel = Box("innerPanel", {0, 0}, {100, 100}, &inner.GetTransform());
    RectTransform& innerTag = hang(innerPanel.GetTransform(), "innerTag");
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(upperRight(shown), (Vector2{540, 90}));

    // Moved to the other canvas, or from off every canvas onto one: placed on that one's next frame.
    mover.GetTransform().SetParent(&right.GetTransform(), false);
    stray.GetTransform().SetParent(&left.GetTransform(), false);
    Frame();
    EXPECT_EQ(upperRight(mover), (Vector2{540, 90}));
    EXPECT_EQ(upperRight(stray), (Vector2{-210, 140}));

    // The nested canvas's own widgets: reshaped, and shown again after a reshape while hidden.
    innerPanel.SetSizeDelta({200, 200});
    Frame();
    EXPECT_EQ(upperRight(innerTag), (Vector2{90, 90}));
    innerTag.GetGameObject().SetActive(false);
    Frame();
    innerPanel.SetSizeDelta({300, 300});
    Frame();
    innerTag.GetGameObject().SetActive(true);
    Frame();
    EXPECT_EQ(upperRight(innerTag), (Vector2{140, 140}));

    // A whole canvas hidden while a widget of it is reshaped.
    second.GetGameObject().SetActive(false);
    Frame();
    right.SetSizeDelta({500, 200});
    Frame();
    second.GetGameObject().SetActive(true);
    Frame();
    EXPECT_EQ(upperRight(shown), (Vector2{640, 90}));

    // A parent that loses its rectangle (its object stays): the child keeps its anchored position.
    Engine::Current().Scenes().Destroy(mid);
    Frame();
    EXPECT_EQ(leaf.AnchoredPosition(), (Vector2{-10, -10}));
}

// The same with no layout group anywhere, where a frame in which nothing changed skips the pass
// altogether: what lies outside the widgets (the canvas itself, its scale, the screen) still counts.
TEST_F(Layout, QuietFramesWithoutGroupsStillSeeTheCanvasAndTheScreen) {
    RectTransform& tag = Style::MakeRect(Root(), "tag");
    tag.Place({1, 1}, {-10, -10}, {20, 20}, {1, 1});
    for (int i = 0; i < 3; ++i) Frame();
    auto upperRight = [&] { return tag.GetWorldCorners()[2]; };
    EXPECT_EQ(upperRight(), (Vector2{950, 530}));

    // A canvas moved by anything is put back on the screen's centre.
    Root().SetLocalPosition({40, 40, 0});
    Frame();
    EXPECT_EQ(Root().LocalPosition(), (Vector3{0, 0, 0}));

    // Its scale and the screen size the root rectangle (the corner follows both).
    canvas->SetReferenceResolution({960, 540});
    canvas->SetMatchWidthOrHeight(0);
    Frame();
    EXPECT_EQ(upperRight(), (Vector2{470, 260}));
    Resize({1920, 540});
    EXPECT_EQ(upperRight(), (Vector2{470, 125}));

    // A canvas made, or shown again, while the screen changed is laid out on its first frame.
    Canvas& late = Style::MakeCanvas("late", 1);
    RectTransform& corner = Style::MakeRect(late.GetTransform(), "corner");
    corner.Place({1, 1}, {0, 0}, {10, 10}, {1, 1});
    Frame();
    late.SetEnabled(false);
    Frame();
    Resize({1920, 1080});
    late.SetEnabled(true);
    Frame();
    EXPECT_EQ(corner.GetWorldCorners()[2], (Vector2{960, 540}));
}

// After a change in one branch, the walk visits the marked branches only: whatever else a change
// can reach below them still has to be seen.
TEST_F(Layout, AWalkOfTheChangedBranchesStillSeesEverythingBelowThem) {
    auto upperRight = [](const RectTransform& r) { return r.GetWorldCorners()[2]; };
    auto hang = [](Transform& parent, const std::string& name) -> RectTransform& {
        RectTransform& r = Style::MakeRect(parent, name);
        r.Place({1, 1}, {-10, -10}, {20, 20}, {1, 1});
        return r;
    };
    RectTransform& panel = Box("panel", {0, 0}, {400, 300});
    RectTransform& fill = Style::MakeRect(panel.GetTransform(), "fill");
    fill.Stretch(10, 10, 10, 10);
    RectTransform& deep = hang(fill.GetTransform(), "deep");
    RectTransform& quiet = Box("quiet", {-600, 0}, {200, 200});
    RectTransform& quietTag = hang(quiet.GetTransform(), "quietTag");
    RectTransform& held = Box("held", {600, 0}, {100, 100});
    RectTransform& heldTag = Style::MakeRect(held.GetTransform(), "heldTag");
    heldTag.Place({1, 1}, {0, 0}, {10, 10}, {1, 1});
    // A hidden branch holding a group two levels down (the canvas has none shown).
    RectTransform& drawer = Box("drawer", {0, -400}, {300, 200});
    drawer.GetGameObject().SetActive(false);
    RectTransform& shelf = Style::MakeRect(drawer.GetTransform(), "shelf");
    shelf.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform& list = Style::MakeRect(shelf.GetTransform(), "list");
    list.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    list.GetGameObject().AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
    RectTransform& row = Box("row", {0, 0}, {100, 40}, &list.GetTransform());
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(upperRight(deep), (Vector2{180, 130}));

    // Resized, a widget moves what hangs from its child's rectangle too.
    panel.SetSizeDelta({600, 300});
    Frame();
    EXPECT_EQ(upperRight(deep), (Vector2{280, 130}));
    EXPECT_EQ(upperRight(quietTag), (Vector2{-510, 90}));

    // Placed while its parent had another size that was then undone: kept from where it was placed.
    held.SetSizeDelta({300, 100});
    heldTag.SetAnchoredPosition({-5, -5});
    held.SetSizeDelta({100, 100});
    Frame();
    EXPECT_EQ(heldTag.AnchoredPosition(), (Vector2{-5, -5}));
    EXPECT_EQ(upperRight(heldTag), (Vector2{645, 45}));

    // Shown, the branch's group places its row on the first frame.
    row.GetTransform().SetLocalPosition({300, 300, 0});
    drawer.GetGameObject().SetActive(true);
    Frame();
    const Vector3 rowAt = row.GetTransform().LocalPosition();
    EXPECT_NE(rowAt, (Vector3{300, 300, 0}));
    row.GetTransform().SetLocalPosition({300, 300, 0});
    Frame();
    EXPECT_EQ(row.GetTransform().LocalPosition(), rowAt);
}

// The walk asks for groups and nested canvases only where one may be: a group made on a hidden
// branch places its rows once the branch is shown, and one removed leaves them where they are; a
// canvas made inside a widget still lays its own tree out alone.
TEST_F(Layout, GroupsWokenLaterAndCanvasesMadeInsideWidgetsAreStillFound) {
    RectTransform& tag = Box("tag", {0, 0}, {40, 40});
    for (int i = 0; i < 2; ++i) Frame();  // walks that met no group
    RectTransform& list = Box("list", {0, 0}, {300, 10});
    list.GetGameObject().SetActive(false);
    auto& group = list.GetGameObject().AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
    group.SetControlChildSize(true);
    group.SetFitContent(true);
    RectTransform& row = Box("row", {0, 0}, {100, 50}, &list.GetTransform());
    Frame();
    list.GetGameObject().SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(list.Size().y, 50);
    EXPECT_FLOAT_EQ(row.Size().x, 300);
    Engine::Current().Scenes().Destroy(group);
    Frame();
    row.SetSizeDelta({100, 80});
    Frame();
    EXPECT_FLOAT_EQ(list.Size().y, 50) << "no group fits the list any more";

    // A canvas on a widget's object: its tree is its own, the outer walk passes it over.
    RectTransform& holder = Box("holder", {0, 0}, {200, 200});
    Canvas& inner = holder.GetGameObject().AddComponent<Canvas>();
    inner.SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    RectTransform& corner = Style::MakeRect(holder.GetTransform(), "corner");
    corner.Place({1, 1}, {-10, -10}, {20, 20}, {1, 1});
    Frame();
    EXPECT_EQ(holder.Size(), inner.Size()) << "the inner canvas sizes its own root";
    EXPECT_EQ(corner.GetRect().width, 20);
    EXPECT_EQ(corner.GetTransform().LocalPosition().x, inner.Size().x / 2 - 10);
    EXPECT_EQ(tag.GetTransform().LocalPosition(), (Vector3{0, 0, 0}));
}

}  // namespace
