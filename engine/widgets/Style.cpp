/*
 * Builds ready-made widgets by creating small trees of GameObjects and wiring their components
 * together. The panel, label and control builders start, directly or through a simpler builder,
 * from a bare rectangle, then add images and text. In the interactive widgets the controlling
 * component is added after the parts it is wired to, so it can be given pointers to them. Nothing
 * is kept between calls: the caller gets a reference to the main component and may restyle it, as
 * the titled panel and the close button do with what the simpler builders return.
 */
#include "engine/widgets/Style.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace {

// A lighter or darker shade for highlights and edges.
Color Shade(Color c, float by) {
    // The sign of `by` picks the direction and its size the distance: -0.25, which MakeButton uses
    // for its outline, goes a quarter of the way to black. The target takes the alpha of `c`, so a
    // translucent colour stays as translucent as it was.
    if (by >= 0) return Color::Lerp(c, Color::White().WithAlpha(c.a), by);
    return Color::Lerp(c, Color::Black().WithAlpha(c.a), -by);
}

// Weighs the channels by how bright they look and ignores alpha. Callers use it to choose readable
// text: Palette::Primary comes to about 0.66, over the limit, and gets dark text, while
// Palette::PanelHeader comes to about 0.22 and gets light text.
bool IsLight(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.62f;
}

}  // namespace

namespace Style {

Canvas& MakeCanvas(std::string_view name, int sortingOrder) {
    GameObject& object = GameObject::Create(name);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform& MakeRect(Transform& parent, std::string_view name) {
    GameObject& object = GameObject::Create(name, &parent);
    return object.AddComponent<RectTransform>();
}

// The 900 by 600 size is only a starting value that callers replace through the returned image's
// rectangle, as MakeTitledPanel does.
Image& MakePanel(Transform& parent, std::string_view name, Color color) {
    RectTransform& rect = MakeRect(parent, name);
    rect.SetSizeDelta({900, 600});
    auto& image = rect.GetGameObject().AddComponent<Image>();
    image.SetType(Image::Type::Sliced);
    image.SetColor(color);
    image.SetCornerRadius(CornerRadius * 1.5f);
    image.SetShadow(Palette::Shadow, {0, -10}, 4);
    return image;
}

Image& MakeTitledPanel(Transform& parent, const std::string& title, Vector2 size, Color header) {
    Image& panel = MakePanel(parent, "Panel");
    panel.GetRectTransform().SetSizeDelta(size);
    RectTransform& bar = MakeRect(panel.GetTransform(), "Header");
    const float inset = 20;
    // The bar hangs 20 units below the panel's top edge, centred, with 20 units free on either
    // side: a panel 900 wide gets a bar 860 wide. The width is worked out once from `size`, so
    // code that resizes the panel later has to resize the bar too.
    bar.Place({0.5f, 1}, {0, -inset}, {size.x - 2 * inset, 110}, {0.5f, 1});
    auto& barImage = bar.GetGameObject().AddComponent<Image>();
    barImage.SetType(Image::Type::Sliced);
    barImage.SetColor(header);
    barImage.SetCornerRadius(CornerRadius);
    Text& text = MakeLabel(bar.GetTransform(), title, TitleSize,
                           IsLight(header) ? Palette::TextDark : Palette::TextLight, true);
    text.GetGameObject().SetName("Title");
    text.GetRectTransform().Stretch(24, 0, 24, 0);
    // With wrapping off the title stays on one line and best fit shrinks it from TitleSize towards
    // 24. A title still too wide at 24 keeps that size and is wider than its rectangle.
    text.SetBestFit(true, 24);
    text.SetWrap(false);
    if (!IsLight(header)) text.SetShadow(Color{0, 0, 0, 0.35f});
    return panel;
}

Button& MakeCloseButton(Transform& parent, float diameter) {
    Button& button = MakeButton(parent, "\xE2\x9C\x95", Palette::Danger, {diameter, diameter});
    button.GetGameObject().SetName("Close Button");
    // Pivot and anchor are both the upper-right corner, so the offset pushes the button out past
    // the parent by a quarter of its size: 19 units up and right for the default diameter of 76.
    button.GetComponent<RectTransform>()->Place({1, 1}, {diameter * 0.25f, diameter * 0.25f},
                                                {diameter, diameter}, {1, 1});
    if (auto* image = button.GetComponent<Image>()) {
        // A radius of half the side turns the square into a circle, replacing the smaller radius
        // set by MakeButton.
        image->SetCornerRadius(diameter * 0.5f);
        image->SetOutline(Palette::Panel, 4);
    }
    // MakeButton picked a smaller size and turned best fit on. Here the glyph is fixed at half the
    // diameter, 38 for a 76 button, and best fit must be off or it could shrink again.
    if (Text* label = ButtonLabel(button)) {
        label->SetFontSize(diameter * 0.5f);
        label->SetBestFit(false);
    }
    return button;
}

Image& MakeOverlay(Transform& parent, Color color) {
    RectTransform& rect = MakeRect(parent, "Overlay");
    rect.Stretch();
    auto& image = rect.GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

// The object is named "Label", which is the name ButtonLabel searches for. Builders that use the
// text for something else rename it afterwards; renaming a button's label would make ButtonLabel
// return null.
Text& MakeLabel(Transform& parent, const std::string& text, float size, Color color, bool bold) {
    RectTransform& rect = MakeRect(parent, "Label");
    rect.SetSizeDelta({600, size * 1.6f});
    auto& label = rect.GetGameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(bold);
    return label;
}

Button& MakeButton(Transform& parent, const std::string& label, Color color, Vector2 size) {
    RectTransform& rect = MakeRect(parent, "Button");
    rect.SetSizeDelta(size);
    GameObject& object = rect.GetGameObject();
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(size.y * 0.3f);
    image.SetShadow(Palette::Shadow, {0, -6}, 0);
    image.SetOutline(Shade(color, -0.25f), 2);
    auto& button = object.AddComponent<Button>();
    // An active button's Awake has already taken the image and tinted it: setting it again would
    // only read the canvas groups above once more.
    if (button.TargetGraphic() != &image) button.SetTargetGraphic(&image);
    Selectable::Tints tints;
    tints.highlighted = {1.06f, 1.06f, 1.06f, 1};
    tints.pressed = {0.82f, 0.82f, 0.82f, 1};
    tints.disabled = {0.6f, 0.6f, 0.6f, 0.55f};
    button.SetTints(tints);

    // The text takes 42% of the button's height but at most LabelSize: a height of 96 gives 40.32,
    // cut to 40, and a height of 60 gives 25.2.
    Text& text = MakeLabel(object.GetTransform(), label, std::min(LabelSize, size.y * 0.42f),
                           IsLight(color) ? Palette::TextDark : Palette::TextLight, true);
    text.GetRectTransform().Stretch(12, 4, 12, 4);
    // Best fit shrinks no further than 18. On a low button the starting size may already be below
    // that, such as 16.8 for a height of 40; it is then used as it is, since best fit never
    // enlarges.
    text.SetBestFit(true, 18);
    text.SetWrap(false);
    if (!IsLight(color)) text.SetShadow(Color{0, 0, 0, 0.35f}, {0, -2});
    return button;
}

// Looks the label up by child name, so the result is null when there is no child "Label" or when
// that child has no Text.
Text* ButtonLabel(const Button& button) {
    Transform* label = button.GetTransform().Find("Label");
    return label ? label->GetGameObject().GetComponent<Text>() : nullptr;
}

Toggle& MakeToggle(Transform& parent, const std::string& label, bool on) {
    RectTransform& rect = MakeRect(parent, "Toggle");
    rect.SetSizeDelta({420, 72});
    GameObject& object = rect.GetGameObject();
    // A transparent hit area over box and label, so the label is tappable too.
    auto& area = object.AddComponent<Image>();
    area.SetColor(Color::Clear());

    RectTransform& box = MakeRect(object.GetTransform(), "Box");
    box.Place({0, 0.5f}, {0, 0}, {60, 60}, {0, 0.5f});
    auto& boxImage = box.GetGameObject().AddComponent<Image>();
    boxImage.SetColor(Palette::Field);
    boxImage.SetCornerRadius(14);
    boxImage.SetOutline(Palette::FieldBorder, 3);
    // Box and checkmark give up raycasts, and Text turns them off in its constructor, so the
    // transparent area on the toggle's own object is what receives the tap.
    boxImage.SetRaycastTarget(false);

    RectTransform& check = MakeRect(box.GetTransform(), "Checkmark");
    check.Stretch(10, 10, 10, 10);
    auto& checkImage = check.GetGameObject().AddComponent<Image>();
    checkImage.SetColor(Palette::Success);
    checkImage.SetCornerRadius(8);
    checkImage.SetRaycastTarget(false);

    Text& text = MakeLabel(object.GetTransform(), label, BodySize, Palette::TextDark, true);
    // The label starts at 80, which leaves a gap of 20 after the 60-wide box.
    text.GetRectTransform().Stretch(80, 0, 0, 0);
    text.SetAlignment(Text::Alignment::MiddleLeft);

    auto& toggle = object.AddComponent<Toggle>();
    toggle.SetTargetGraphic(&boxImage);
    // This call also shows or hides the checkmark to match the toggle's state. It is needed for a
    // toggle that starts off, because SetIsOnWithoutNotify(false) finds the state unchanged and
    // returns before touching the graphic.
    toggle.SetCheckGraphic(&checkImage);
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

Slider& MakeSlider(Transform& parent, float min, float max, float value, Vector2 size) {
    RectTransform& rect = MakeRect(parent, "Slider");
    rect.SetSizeDelta(size);
    GameObject& object = rect.GetGameObject();
    auto& hit = object.AddComponent<Image>();  // the whole slider takes presses
    hit.SetColor(Color::Clear());

    const float track = size.y * 0.36f;
    RectTransform& background = MakeRect(object.GetTransform(), "Background");
    background.SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors span the full width, so a negative width delta shortens the track: 480 by 48
    // gives a track 432 wide. The fill area and the handle area below are shortened by the same
    // amount, and the three must stay equal for the fill's end to meet the handle's centre.
    background.SetSizeDelta({-size.y, track});
    background.SetAnchoredPosition({0, 0});
    auto& backgroundImage = background.GetGameObject().AddComponent<Image>();
    backgroundImage.SetColor(Palette::Track);
    backgroundImage.SetCornerRadius(track * 0.5f);
    backgroundImage.SetRaycastTarget(false);

    RectTransform& fillArea = MakeRect(object.GetTransform(), "Fill Area");
    fillArea.SetAnchors({0, 0.5f}, {1, 0.5f});
    fillArea.SetSizeDelta({-size.y, track});
    fillArea.SetAnchoredPosition({0, 0});
    RectTransform& fill = MakeRect(fillArea.GetTransform(), "Fill");
    // Starts with no width, at the left edge of the fill area. The slider maps its value onto the
    // fill's parent, which is why the fill has an area of its own instead of sitting directly
    // under the slider.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetSizeDelta({0, 0});
    fill.SetAnchoredPosition({0, 0});
    auto& fillImage = fill.GetGameObject().AddComponent<Image>();
    fillImage.SetColor(Palette::Primary);
    fillImage.SetCornerRadius(track * 0.5f);
    fillImage.SetRaycastTarget(false);

    RectTransform& handleArea = MakeRect(object.GetTransform(), "Handle Slide Area");
    // Insetting by half the height, which is half the handle's width, lets the handle's centre
    // reach both ends of the track while the handle itself stays inside the slider.
    handleArea.Stretch(size.y * 0.5f, 0, size.y * 0.5f, 0);
    RectTransform& handle = MakeRect(handleArea.GetTransform(), "Handle");
    handle.SetAnchors({0, 0}, {0, 1});
    handle.SetSizeDelta({size.y, 0});
    handle.SetAnchoredPosition({0, 0});
    auto& handleImage = handle.GetGameObject().AddComponent<Image>();
    handleImage.SetColor(Palette::Panel);
    handleImage.SetCornerRadius(size.y * 0.5f);
    handleImage.SetOutline(Palette::PrimaryDark, 3);
    handleImage.SetShadow(Palette::Shadow, {0, -3}, 0);

    auto& slider = object.AddComponent<Slider>();
    slider.SetTargetGraphic(&handleImage);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // The range goes in before the value: a new slider spans 0 to 1, so a value such as 5 has no
    // place in it until the range is widened.
    slider.SetRange(min, max);
    slider.SetValueWithoutNotify(value);
    return slider;
}

InputField& MakeInputField(Transform& parent, const std::string& placeholder, Vector2 size) {
    RectTransform& rect = MakeRect(parent, "InputField");
    rect.SetSizeDelta(size);
    GameObject& object = rect.GetGameObject();
    auto& background = object.AddComponent<Image>();
    background.SetColor(Palette::Field);
    background.SetCornerRadius(CornerRadius);
    background.SetOutline(Palette::FieldBorder, 3);

    RectTransform& area = MakeRect(object.GetTransform(), "Text Area");
    area.Stretch(24, 6, 24, 6);
    area.GetGameObject().AddComponent<RectMask>();

    // The text takes 45% of the height but at most 38: a height of 88 gives 39.6, cut to 38, and a
    // height of 60 gives 27. Hint and typed text share the size, so the text does not jump when
    // one replaces the other.
    const float fontSize = std::min(BodySize + 4, size.y * 0.45f);
    Text& hint = MakeLabel(area.GetTransform(), placeholder, fontSize, Palette::Muted);
    hint.GetGameObject().SetName("Placeholder");
    hint.GetRectTransform().Stretch();
    hint.SetAlignment(Text::Alignment::MiddleLeft);
    hint.SetWrap(false);

    Text& text = MakeLabel(area.GetTransform(), "", fontSize, Palette::TextDark);
    text.GetGameObject().SetName("Text");
    text.GetRectTransform().Stretch();

    auto& field = object.AddComponent<InputField>();
    field.SetTargetGraphic(&background);
    Selectable::Tints tints;
    tints.highlighted = tints.normal;  // the focus outline is the field's cue, not a grey hover
    field.SetTints(tints);
    field.SetFocusOutline(Palette::Primary, 4);
    field.SetPlaceholder(&hint);
    field.SetTextComponent(&text);
    return field;
}

ScrollView& MakeScrollView(Transform& parent, Vector2 size, bool vertical) {
    RectTransform& rect = MakeRect(parent, "Scroll View");
    rect.SetSizeDelta(size);
    GameObject& object = rect.GetGameObject();
    auto& background = object.AddComponent<Image>();
    background.SetColor(Color{0, 0, 0, 0.12f});
    background.SetCornerRadius(CornerRadius);

    RectTransform& viewport = MakeRect(object.GetTransform(), "Viewport");
    viewport.Stretch(8, 8, 8, 8);
    viewport.GetGameObject().AddComponent<RectMask>();
    auto& viewportImage = viewport.GetGameObject().AddComponent<Image>();  // catches drags between rows
    viewportImage.SetColor(Color::Clear());

    RectTransform& content = MakeRect(viewport.GetTransform(), "Content");
    auto& layout = content.GetGameObject().AddComponent<LayoutGroup>(
        vertical ? LayoutGroup::Axis::Vertical : LayoutGroup::Axis::Horizontal);
    layout.SetSpacing(12);
    layout.SetPadding({12, 12, 12, 12});
    layout.SetFitContent(true);
    if (vertical) {
        // Anchored along the top edge with the pivot there too, so as the layout fits the content
        // to its rows it grows downwards and the first row keeps its place. The horizontal case
        // does the same from the left edge, growing to the right.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 0});
        content.SetAnchoredPosition({0, 0});
        layout.SetControlChildSize(true);
    } else {
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({0, 0});
        content.SetAnchoredPosition({0, 0});
        layout.SetAlignment(LayoutGroup::Align::Start, LayoutGroup::Align::Center);
    }

    auto& scroll = object.AddComponent<ScrollView>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    // Scrolling is allowed only along the axis in which the layout stacks its children.
    scroll.SetHorizontal(!vertical);
    scroll.SetVertical(vertical);
    return scroll;
}

}  // namespace Style
