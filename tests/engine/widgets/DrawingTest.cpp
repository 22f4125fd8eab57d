#include <algorithm>
#include <cmath>
#include <string>

#include "WidgetFixture.h"
#include "engine/render/Resources.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"

namespace {

class Drawing : public WidgetTest {
protected:
    RecordingPainter Paint() {
        RecordingPainter painter;
        Events().Draw(painter);
        return painter;
    }
};

TEST_F(Drawing, FillsCutTheRightPart) {
    RectTransform& bar = Box("bar", {0, 0}, {400, 100});
    Image& image = *bar.GetGameObject().GetComponent<Image>();
    image.SetType(Image::Type::Filled);

    struct Case {
        Image::FillMethod method;
        int origin;
        Rect expected;  // screen pixels (canvas + 960,540)
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {760, 490, 100, 100}},   // from the left
        {Image::FillMethod::Horizontal, 1, {1060, 490, 100, 100}},  // from the right
        {Image::FillMethod::Vertical, 0, {760, 490, 400, 25}},      // from the bottom
        {Image::FillMethod::Vertical, 1, {760, 565, 400, 25}},      // from the top
    };
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        const auto rects = Paint().OfKind("rect");
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].rect, c.expected) << static_cast<int>(c.method) << " origin " << c.origin;
    }

    // A quarter of a radial fill from the top, clockwise: only the upper-right quarter.
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(2);
    const auto pieces = Paint().OfKind("polygon");
    ASSERT_FALSE(pieces.empty());
    for (const auto& piece : pieces)
        for (Vector2 p : piece.points) {
            EXPECT_GE(p.x, 960 - 0.01f);
            EXPECT_GE(p.y, 540 - 0.01f);
        }
    for (float empty : {0.0f, -1.0f, std::nanf("")}) {
        image.SetFillAmount(empty);
        EXPECT_TRUE(Paint().commands.empty()) << empty;
    }
}

TEST_F(Drawing, PicturesByPathKeepTheirShapeWhenAsked) {
    Resources::Instance().RegisterPixels("Test/wide", 200, 100, 100,
                                         std::vector<std::uint8_t>(200 * 100 * 4, 255));
    RectTransform& box = Box("picture", {0, 0}, {400, 400});
    Image& image = *box.GetGameObject().GetComponent<Image>();
    image.SetPicture("Test/wide");
    EXPECT_EQ(Paint().OfKind("picture")[0].rect, (Rect{760, 340, 400, 400}));  // stretched
    image.SetPreserveAspect(true);
    EXPECT_EQ(Paint().OfKind("picture")[0].rect, (Rect{760, 440, 400, 200}));  // 2:1, centred
    image.SetNativeSize();
    EXPECT_EQ(box.Size(), (Vector2{200, 100}));

    // A filled picture shows the same part of the picture as of the rectangle.
    image.SetPreserveAspect(false);
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.5f);
    const auto half = Paint().OfKind("picture");
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(half[0].source, (Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(half[0].rect.width, 100);

    // A path nobody registered shows nothing (and no plain rectangle in its place).
    image.SetPicture("Test/missing");
    EXPECT_TRUE(Paint().commands.empty());
}

TEST_F(Drawing, GroupsMultiplyAlphaAndMasksClip) {
    RectTransform& panel = Box("panel", {0, 0}, {400, 400});
    RectTransform& child = Box("child", {0, 0}, {100, 100}, &panel.GetTransform());
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& inner = child.GetGameObject().AddComponent<CanvasGroup>();
    inner.SetAlpha(0.5f);
    auto drawn = Paint().OfKind("rect");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FLOAT_EQ(drawn[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(drawn[1].color.a, 0.25f);
    inner.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(Paint().OfKind("rect")[1].color.a, 0.5f);

    // A faded-out panel draws nothing at all.
    panel.GetGameObject().GetComponent<CanvasGroup>()->SetAlpha(0);
    inner.SetIgnoreParentGroups(false);
    EXPECT_TRUE(Paint().commands.empty());

    panel.GetGameObject().GetComponent<CanvasGroup>()->SetAlpha(1);
    panel.GetGameObject().AddComponent<RectMask>();
    const RecordingPainter painter = Paint();
    EXPECT_EQ(painter.maxClipDepth, 1);
    EXPECT_TRUE(painter.clips.empty());  // every push was popped
}

TEST_F(Drawing, CanvasesDrawInSortingOrder) {
    Canvas& top = Style::MakeCanvas("top", 10);
    RectTransform& high = Style::MakeRect(top.GetTransform(), "high");
    high.GetGameObject().AddComponent<Image>().SetColor({1, 0, 0, 1});
    Canvas& bottom = Style::MakeCanvas("bottom", -10);
    RectTransform& low = Style::MakeRect(bottom.GetTransform(), "low");
    low.GetGameObject().AddComponent<Image>().SetColor({0, 0, 1, 1});
    Box("middle", {0, 0}, {10, 10}).GetGameObject().GetComponent<Image>()->SetColor({0, 1, 0, 1});
    const auto rects = Paint().OfKind("rect");
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(rects[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(rects[2].color, (Color{1, 0, 0, 1}));
}

// Rough metrics: a character is half the size wide, a line 1.2 sizes tall.
TEST_F(Drawing, TextWrapsBreaksAndFits) {
    RectTransform& box = Style::MakeRect(Root(), "label");
    box.SetSizeDelta({80, 200});
    Text& text = box.GetGameObject().AddComponent<Text>();
    text.SetFontSize(20);  // 10 units a character
    ApproximateTextMetrics metrics;

    struct Case {
        std::string text;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", true, {"one two", "three"}},
        {"one two three", false, {"one two three"}},
        {"ab\ncd", false, {"ab", "cd"}},
        {"abcdefghijkl", true, {"abcdefgh", "ijkl"}},  // a word longer than the line is cut
        {"", true, {""}},
    };
    for (const Case& c : cases) {
        text.SetText(c.text);
        text.SetWrap(c.wrap);
        EXPECT_EQ(text.ComputeLayout(metrics, 1).lines, c.lines) << c.text;
    }

    // Best fit shrinks the size until the text fits the box.
    box.SetSizeDelta({80, 30});
    text.SetText("one two three");
    text.SetWrap(true);
    text.SetBestFit(true, 8);
    const Text::Layout fitted = text.ComputeLayout(metrics, 1);
    EXPECT_LT(fitted.fontSize, 20);
    EXPECT_LE(fitted.lineHeight * static_cast<float>(fitted.lines.size()), 30 + 0.5f);

    // Drawn centred: the line's left edge is half the free width in.
    box.SetSizeDelta({200, 40});
    text.SetBestFit(false);
    text.SetText("abcd");
    const auto drawn = Paint().OfKind("text");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].rect.x, 960 - 20);
    EXPECT_FLOAT_EQ(drawn[0].rect.height, 20);  // pixel size at scale 1
}

}  // namespace
