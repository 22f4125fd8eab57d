/*
 * Builds a demo screen of the widget set, and a button that leads to it. BuildWidgetDemoScene lays
 * out a top bar, a settings panel, a table list and a bottom strip on one canvas, then hands the
 * slider, its label, the ring and the ring's label to DemoBehaviour, which keeps them up to date.
 * SceneLink turns a button into a scene change: the demo uses it to reach the gallery, and
 * AddWidgetDemoLink to reach the demo.
 */
#include "app/WidgetDemoScene.h"

#include <cmath>
#include <string>

#include "app/GalleryScene.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace {

// Shows the slider's value beside it and keeps the countdown ring turning.
class DemoBehaviour final : public Component {
public:
    DemoBehaviour(Slider& speed, Text& speedLabel, Image& ring, Text& ringLabel)
        : _speed(&speed), _speedLabel(&speedLabel), _ring(&ring), _ringLabel(&ringLabel) {}

protected:
    void Start() override {
        // The lambda captures this, so the subscription is held in a member and not left to
        // outlive the component.
        _subscription = _speed->OnValueChanged().Subscribe([this](float v) { ShowSpeed(v); });
        // Writes the starting value by hand, as no change has been reported yet.
        ShowSpeed(_speed->Value());
    }
    void Update() override {
        // A 15-second turn timer that starts again when it runs out.
        const double t = Engine::Current().GetClock().UnscaledTime();
        // The 3 shifts the cycle: at t = 0 there are 15 - 3 = 12 seconds left, and at t = 12 the
        // remainder is 0 and the ring is full again at 15. The result never reaches 0.
        const double left = 15.0 - std::fmod(t + 3.0, 15.0);
        if (Image* ring = _ring.Get()) ring->SetFillAmount(static_cast<float>(left / 15.0));
        // Adding 0.999 before the cut rounds up: 11.2 shows as 12, an exact 11 stays 11, and the
        // last second reads 1 almost to its end.
        if (Text* label = _ringLabel.Get()) label->SetText(std::to_string(static_cast<int>(left + 0.999)));
        // Asked for on every update, so the countdown goes on moving when nothing else calls for a
        // new frame.
        Engine::Current().RequestFrame();
    }

private:
    void ShowSpeed(float v) {
        if (Text* label = _speedLabel.Get()) label->SetText(std::to_string(static_cast<int>(v)) + "x");
    }
    WeakRef<Slider> _speed;
    WeakRef<Text> _speedLabel;
    WeakRef<Image> _ring;
    WeakRef<Text> _ringLabel;
    Event<float>::Subscription _subscription;
};

// Loads a scene when the button on its object is clicked.
class SceneLink final : public Component {
public:
    explicit SceneLink(std::string scene) : _scene(std::move(scene)) {}

protected:
    void Start() override {
        // Needs a Button on the same object; without one the link does nothing. The scene name is
        // a copy of its own because it is read only at the click.
        if (auto* button = GetComponent<Button>())
            _click = button->OnClick().Subscribe([this] { LoadScene(_scene); });
    }

private:
    std::string _scene;
    Event<>::Subscription _click;
};

// Makes an empty rect and places it in one step. The pivot is the point of the rect that lands at
// the offset from the anchor, by default its centre.
RectTransform& Area(Transform& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
                    Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform& r = Style::MakeRect(parent, name);
    r.Place(anchor, at, size, pivot);
    return r;
}

// Places a widget at the size it already has: the size is read first because Place sets it too.
// The widget's object must have a RectTransform, and any size of its own must be set before this
// call.
void Put(Component& widget, Vector2 anchor, Vector2 at, Vector2 pivot = {0.5f, 0.5f}) {
    auto* rect = widget.GetComponent<RectTransform>();
    const Vector2 size = rect->Size();
    rect->Place(anchor, at, size, pivot);
}

}  // namespace

void BuildWidgetDemoScene(SceneManager& scenes) {
    Camera::CreateMain(Palette::Felt);

    Canvas& canvas = Style::MakeCanvas("Demo Canvas");
    Transform& root = canvas.GetTransform();

    // Top bar: title, the coin balance and a round settings button.
    Text& title = Style::MakeLabel(root, "Indian Rummy", Style::TitleSize + 8, Palette::TextLight, true);
    title.SetShadow({0, 0, 0, 0.45f}, {0, -3});
    title.SetAlignment(Text::Alignment::MiddleLeft);
    // The anchor {0, 1} is the parent's top-left corner and y grows upwards, so the title's left
    // edge is 60 in and its middle 70 below the top.
    Put(title, {0, 1}, {60, -70}, {0, 0.5f});
    Image& coins = Style::MakePanel(root, "Coins", Color{0, 0, 0, 0.35f});
    coins.SetShadow(Color::Clear());
    coins.SetCornerRadius(36);
    // The Cards button covers 60 to 240 from the right edge, so ending here at 270 leaves a gap of
    // 30.
    Put(coins, {1, 1}, {-270, -70}, {1, 0.5f});
    coins.GetRectTransform().SetSizeDelta({320, 72});
    Image& coin = Style::MakePanel(coins.GetTransform(), "Coin", Palette::Primary);
    coin.SetCornerRadius(24);
    coin.SetOutline(Palette::PrimaryDark, 3);
    coin.SetShadow(Color::Clear());
    coin.GetRectTransform().Place({0, 0.5f}, {14, 0}, {48, 48}, {0, 0.5f});
    Text& balance =
        Style::MakeLabel(coins.GetTransform(), "12,500", Style::LabelSize, Palette::TextLight, true);
    // The coin ends at 14 + 48 = 62, so a left inset of 76 keeps the balance 14 clear of it.
    balance.GetRectTransform().Stretch(76, 0, 20, 0);
    balance.SetAlignment(Text::Alignment::MiddleRight);
    Button& cards = Style::MakeButton(root, "Cards", Palette::Secondary, {180, 84});
    Put(cards, {1, 1}, {-60, -70}, {1, 0.5f});
    cards.GetGameObject().SetName("Cards Button");
    cards.GetGameObject().AddComponent<SceneLink>(kGallerySceneName);

    // Settings panel on the left.
    Image& panel = Style::MakeTitledPanel(root, "Table settings", {820, 820});
    panel.GetGameObject().SetName("Settings Panel");
    panel.GetRectTransform().Place({0, 0.5f}, {60, -40}, {820, 820}, {0, 0.5f});
    Transform& p = panel.GetTransform();
    Style::MakeCloseButton(p);

    Toggle& packs = Style::MakeToggle(p, "Two packs", true);
    Put(packs, {0, 1}, {60, -200}, {0, 0.5f});
    Toggle& jokers = Style::MakeToggle(p, "Printed jokers", false);
    Put(jokers, {0, 1}, {60, -290}, {0, 0.5f});

    Text& speedCaption = Style::MakeLabel(p, "Game speed", Style::BodySize, Palette::TextDark, true);
    speedCaption.SetAlignment(Text::Alignment::MiddleLeft);
    Put(speedCaption, {0, 1}, {60, -390}, {0, 0.5f});
    Slider& speed = Style::MakeSlider(p, 1, 4, 2, {520, 56});
    speed.SetWholeNumbers(true);
    Put(speed, {0, 1}, {60, -460}, {0, 0.5f});
    // Matches the slider's start at 2 until DemoBehaviour writes the text.
    Text& speedValue = Style::MakeLabel(p, "2x", Style::LabelSize, Palette::PanelHeader, true);
    speedValue.GetRectTransform().SetSizeDelta({140, 60});
    // The slider ends at 60 + 520 = 580, which leaves 40 before the label; the label's 140 then
    // end at 760, 60 short of the panel's right edge.
    Put(speedValue, {0, 1}, {620, -460}, {0, 0.5f});

    InputField& name = Style::MakeInputField(p, "Your name", {700, 88});
    Put(name, {0, 1}, {60, -580}, {0, 0.5f});

    Button& cancel = Style::MakeButton(p, "Cancel", Palette::Danger, {330, 100});
    Put(cancel, {0, 0}, {60, 50}, {0, 0});
    cancel.GetGameObject().SetName("Cancel Button");
    Button& play = Style::MakeButton(p, "Play", Palette::Primary, {330, 100});
    Put(play, {1, 0}, {-60, 50}, {1, 0});
    play.GetGameObject().SetName("Play Button");

    // A list of tables on the right, in a scroll view.
    ScrollView& list = Style::MakeScrollView(root, {760, 640});
    Put(list, {1, 0.5f}, {-60, 40}, {1, 0.5f});
    list.GetGameObject().SetName("Table List");
    const int rates[] = {10, 25, 50, 100, 250, 500, 1000, 2500};
    // Rows get a size but no position here; placing them is left to the scroll view's content.
    for (int rate : rates) {
        Image& row = Style::MakePanel(list.Content()->GetTransform(), "Table", Palette::Panel);
        row.SetCornerRadius(16);
        row.SetShadow(Palette::Shadow, {0, -4}, 0);
        row.GetRectTransform().SetSizeDelta({700, 120});
        Text& rateText = Style::MakeLabel(row.GetTransform(), std::to_string(rate) + " / point",
                                          Style::LabelSize, Palette::TextDark, true);
        rateText.SetAlignment(Text::Alignment::UpperLeft);
        // The insets run left, bottom, right, top. In a row 120 high this text keeps to the upper
        // half and the fee to the lower, and 240 on the right clears the Join button, which takes
        // 24 + 180 = 204.
        rateText.GetRectTransform().Stretch(28, 60, 240, 14);
        // The entry is 80 times the rate, so 10 a point costs 800 coins and 2500 costs 200000.
        Text& fee = Style::MakeLabel(row.GetTransform(), "Entry " + std::to_string(rate * 80) + " coins",
                                     Style::BodySize - 4, Palette::Muted);
        fee.SetAlignment(Text::Alignment::LowerLeft);
        fee.GetRectTransform().Stretch(28, 14, 240, 60);
        Button& join = Style::MakeButton(row.GetTransform(), "Join", Palette::Success, {180, 80});
        Put(join, {1, 0.5f}, {-24, 0}, {1, 0.5f});
    }

    // A countdown ring and a level bar along the bottom.
    Image& ringBack = Style::MakePanel(root, "Timer", Color{0, 0, 0, 0.3f});
    ringBack.SetShadow(Color::Clear());
    ringBack.SetCornerRadius(60);
    ringBack.GetRectTransform().Place({0.5f, 0}, {200, 110}, {120, 120});
    RectTransform& ringRect = Area(ringBack.GetTransform(), "Ring", {0.5f, 0.5f}, {0, 0}, {96, 96});
    Image& ring = ringRect.GetGameObject().AddComponent<Image>();
    ring.SetColor(Palette::Success);
    ring.SetType(Image::Type::Filled);
    ring.SetFillMethod(Image::FillMethod::Radial360);
    ring.SetFillOrigin(2);
    // Half of 96, so the filled square becomes a disc.
    ring.SetCornerRadius(48);
    // Lets the pointer pass through the ring.
    ring.SetRaycastTarget(false);
    Text& ringLabel =
        Style::MakeLabel(ringBack.GetTransform(), "12", Style::LabelSize, Palette::TextLight, true);
    ringLabel.GetRectTransform().Stretch();
    ringLabel.SetShadow({0, 0, 0, 0.5f});

    Image& barBack = Style::MakePanel(root, "Level Bar", Color{0, 0, 0, 0.3f});
    barBack.SetShadow(Color::Clear());
    barBack.SetCornerRadius(22);
    barBack.GetRectTransform().Place({0.5f, 0}, {520, 110}, {420, 44});
    RectTransform& barRect = Style::MakeRect(barBack.GetTransform(), "Fill");
    barRect.Stretch(4, 4, 4, 4);
    Image& bar = barRect.GetGameObject().AddComponent<Image>();
    bar.SetColor(Palette::Primary);
    bar.SetType(Image::Type::Filled);
    bar.SetFillAmount(0.62f);
    // The back's radius of 22 less the inset of 4, so both outlines curve in parallel.
    bar.SetCornerRadius(18);
    Text& level =
        Style::MakeLabel(barBack.GetTransform(), "Level 3", Style::BodySize - 6, Palette::TextLight, true);
    level.GetRectTransform().Stretch();
    level.SetShadow({0, 0, 0, 0.5f});

    GameObject& behaviour = scenes.CreateObject("Widget demo");
    // Comes last because it takes references to widgets that must already exist.
    behaviour.AddComponent<DemoBehaviour>(speed, speedValue, ring, ringLabel);
}

void AddWidgetDemoLink(SceneManager&) {
    // Has a canvas of its own with a high order, so the link stays above canvases of lower order
    // in the scene.
    Canvas& canvas = Style::MakeCanvas("Widget Demo Link", 100);
    Button& link = Style::MakeButton(canvas.GetTransform(), "Widgets", Palette::Secondary, {220, 84});
    Put(link, {1, 1}, {-30, -30}, {1, 1});
    link.GetGameObject().SetName("Widgets Button");
    link.GetGameObject().AddComponent<SceneLink>(kWidgetDemoSceneName);
}
