/*
 * Builds the objects of the table scene: the camera, the game's spine, the seat anchors, the
 * starting and settings panels and the prompt. Each handler component is added first, then a
 * builder makes its canvas and stores pointers to the widgets in it. The two panels get only a
 * hidden root at the build; a callback held by PanelContentRummy fills in the rest later, so the
 * handlers' widget pointers are set at that time. RummySceneSettings is read during the build and
 * must be set before it.
 */
#include "table/RummyScene.h"

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/CardArt.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "table/CardDistribution.h"
#include "table/CardDistributionRummy.h"
#include "table/GameManagerRummy.h"
#include "table/GameSpeedRummy.h"
#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PanelContentRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/SettingsRummy.h"
#include "table/TableLinksRummy.h"
#include "table/TurnHandleRummy.h"

namespace table {

namespace {

// Keeps the builder's button subscriptions alive as long as the panel.
class ButtonLinks final : public Component {
public:
    // Sits on the handler's own object, beside the handler whose raw pointer the callbacks
    // capture.
    std::vector<Event<>::Subscription> Clicks;
    // A slider's event carries a float, so its subscriptions are of another type than the clicks.
    std::vector<Event<float>::Subscription> Values;
};

// The top banner gives way whenever the panel it sits on is shown.
class HideBannerWhileShown final : public Component {
protected:
    void OnEnable() override { TableLinksRummy::Panels().HideBannerOnTop(false); }
};

// Canvas sorting orders of the table's layers: the table screen's own canvases sit between.
constexpr int kPromptCanvasOrder = 40;
// The starting panel covers the prompt, and the settings cover both: 40 < 80 < 90.
constexpr int kStartingCanvasOrder = 80;
constexpr int kSettingsCanvasOrder = 90;

// Centres the text on a point measured from the parent's centre. The box is 760 wide whatever the
// text, so callers with less room narrow it through the returned reference.
Text& Label(Transform& parent, const std::string& text, Vector2 at, float size, Color color,
            bool bold = true) {
    Text& label = Style::MakeLabel(parent, text, size, color, bold);
    label.GetRectTransform().Place({0.5f, 0.5f}, at, {760, size * 1.6f});
    return label;
}

// The size is given twice: once to make the button and once to place it, as Place sets position
// and size together.
Button& ButtonAt(Transform& parent, const std::string& text, Vector2 at, Vector2 size, Color color) {
    Button& button = Style::MakeButton(parent, text, color, size);
    button.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
    return button;
}

// The inside of the starting panel, made the first time it is shown: only a table's first game
// shows it, every later one is dealt at once (see PanelContentRummy).
void FillStartingPanel(GameStartingPanelHandlerRummy& handler, GameObject& panelRoot, bool jokers) {
    Transform& p = panelRoot.GetTransform();
    Style::MakeOverlay(p);
    // A "nepali" table has no printed-jokers row: the panel is shorter and its rows move up.
    const float drop = jokers ? 0 : 80;
    Image& panel = Style::MakePanel(p, "Panel");
    // Without the joker row the panel loses 160 of its height. It stays centred, so its top edge
    // comes down by half of that, the 80 held in drop.
    panel.GetRectTransform().Place({0.5f, 0.5f}, {0, -10}, {1000, jokers ? 800.0f : 640.0f});
    Transform& box = panel.GetTransform();

    Image& header = Style::MakePanel(box, "Header", Palette::PanelHeader);
    // Anchored to the panel's top edge: a strip 120 high with its centre 60 below the edge lies
    // flush with it at either panel height.
    header.GetRectTransform().Place({0.5f, 1}, {0, -60}, {1000, 120});
    Label(header.GetTransform(), "New Table", {0, 0}, Style::TitleSize, Palette::TextLight);

    // Rows are measured from the panel's centre, so the drop keeps their distance from the top:
    // 400 - 170 = 230 in the tall panel, 320 - 90 = 230 in the short one.
    const float players = 170 - drop;
    Label(box, "Players", {-220, players}, Style::LabelSize, Palette::TextDark);
    handler._sub = &ButtonAt(box, "-", {60, players}, {110, 96}, Palette::Secondary);
    handler._playerNumberText = &Label(box, "3", {200, players}, Style::TitleSize, Palette::TextDark);
    // Narrowed to fit between the buttons: the number spans 130 to 270, while "-" ends at 115 and
    // "+" starts at 285.
    handler._playerNumberText->GetRectTransform().SetSizeDelta({140, 90});
    handler._add = &ButtonAt(box, "+", {340, players}, {110, 96}, Palette::Secondary);

    // The pack controls hang from one row object, so the handler can treat them as a whole through
    // _deckPanel. Positions inside it count from the row's centre, which is why their y is 0.
    GameObject& deckRow = Style::MakeRect(box, "DeckRow").GetGameObject();
    deckRow.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 40 - drop}, {1000, 110});
    Transform& deck = deckRow.GetTransform();
    Label(deck, "Packs", {-220, 0}, Style::LabelSize, Palette::TextDark);
    handler._deckDecreaseBtn = &ButtonAt(deck, "-", {60, 0}, {110, 96}, Palette::Secondary);
    handler._deckNumberText = &Label(deck, "2", {200, 0}, Style::TitleSize, Palette::TextDark);
    handler._deckNumberText->GetRectTransform().SetSizeDelta({140, 90});
    handler._deckIncreaseBtn = &ButtonAt(deck, "+", {340, 0}, {110, 96}, Palette::Secondary);
    handler._deckPanel = &deckRow;

    // The printed-jokers choice, a row of its own: "nepali" tables never use printed jokers.
    GameObject& jokerRow = Style::MakeRect(box, "JokerRow").GetGameObject();
    jokerRow.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -110}, {1000, 160});
    Transform& joker = jokerRow.GetTransform();
    Label(joker, "Printed jokers", {-170, 0}, Style::LabelSize, Palette::TextDark);
    // The button has no caption: the joker picture and the tick are its children and show the
    // choice.
    Button& jokerToggle = ButtonAt(joker, "", {200, 0}, {120, 150}, Palette::Panel);
    Image& jokerImage = Style::MakePanel(jokerToggle.GetTransform(), "JokerImage", Palette::Field);
    jokerImage.SetPicture(CardArt::kJokerPath);
    jokerImage.SetType(Image::Type::Simple);
    jokerImage.SetPreserveAspect(true);
    jokerImage.GetRectTransform().Place({0.5f, 0.5f}, {0, 0}, {100, 140});
    // The picture and the tick take no raycasts, so they don't stand between a press and the
    // toggle under them.
    jokerImage.SetRaycastTarget(false);
    handler._jokerImage = &jokerImage;
    Image& tick = Style::MakePanel(jokerToggle.GetTransform(), "JokerTick", Palette::Success);
    // Centred on the toggle's lower right corner. A radius of 26 on a box of 52 makes it a disc.
    tick.GetRectTransform().Place({1, 0}, {0, 0}, {52, 52});
    tick.SetCornerRadius(26);
    tick.SetRaycastTarget(false);
    Label(tick.GetTransform(), "✓", {0, 0}, 40, Palette::TextLight).GetRectTransform().SetSizeDelta({52, 52});
    handler._jokerTick = &tick.GetGameObject();
    handler._jokerOption = &jokerRow;

    // The row is built for both variants and only switched off here, so the handler's joker
    // pointers are set either way.
    jokerRow.SetActive(jokers);
    // Both heights leave the button's centre 100 above the panel's lower edge: 400 - 300 and 320 -
    // 220.
    Button& play = ButtonAt(box, "Play", {0, jokers ? -300.0f : -220.0f}, {420, 110}, Palette::Success);

    // The callbacks outlive this call, so they copy a pointer to the handler rather than refer to
    // anything local.
    GameStartingPanelHandlerRummy* h = &handler;
    auto& links = handler.GetGameObject().AddComponent<ButtonLinks>();
    links.Clicks.push_back(handler._add->OnClick().Subscribe([h] { h->AddPlayerNumber(); }));
    links.Clicks.push_back(handler._sub->OnClick().Subscribe([h] { h->SubtractPlayerNUmber(); }));
    links.Clicks.push_back(handler._deckIncreaseBtn->OnClick().Subscribe([h] { h->AddDeckNumber(); }));
    links.Clicks.push_back(handler._deckDecreaseBtn->OnClick().Subscribe([h] { h->SubtractDeckNumber(); }));
    links.Clicks.push_back(jokerToggle.OnClick().Subscribe([h] { h->ToggleJokerUseOption(); }));
    links.Clicks.push_back(play.OnClick().Subscribe([h] { h->SubmitPlayerNumber(); }));
    // Must stay last: by now every widget pointer is stored and every click is linked, so the
    // handler can work on the finished panel.
    handler.PanelMade();
}

void BuildStartingPanel(GameStartingPanelHandlerRummy& handler) {
    Canvas& canvas = Style::MakeCanvas("StartingPanelCanvas", kStartingCanvasOrder);
    GameObject& panelRoot = Style::MakeRect(canvas.GetTransform(), "StartingPanel").GetGameObject();
    panelRoot.SetActive(false);  // hidden before it is filled: its inside wakes when first shown
    panelRoot.GetComponent<RectTransform>()->Stretch();
    // The handler can show and hide the root from the start, but its buttons and texts are not
    // there until the panel is filled.
    handler._noOfPlayersPanel = &panelRoot;
    GameStartingPanelHandlerRummy* h = &handler;
    GameObject* root = &panelRoot;
    const bool jokers = RummySceneSettings::Indian;  // the table's variant as it is built
    // The variant is captured by value, so a later change of the static setting doesn't alter this
    // table's panel. The handler and the root are captured as raw pointers and must still exist
    // when the callback runs.
    panelRoot.AddComponent<PanelContentRummy>([h, root, jokers] { FillStartingPanel(*h, *root, jokers); });
    // On the hidden panel, so it runs each time the panel comes up, not at the build.
    panelRoot.AddComponent<HideBannerWhileShown>();
}

// The inside of the settings panel, made the first time it is needed (see PanelContentRummy).
void FillSettingsPanel(SettingsRummy& settings, GameObject& panelRoot) {
    Transform& p = panelRoot.GetTransform();
    Image& overlay = Style::MakeOverlay(p);
    // The overlay is made before the panel and so lies behind it. Its button turns a press beside
    // the panel into a close.
    auto& overlayButton = overlay.GetGameObject().AddComponent<Button>();
    Image& panel = Style::MakePanel(p, "Panel");
    panel.GetRectTransform().Place({0.5f, 0.5f}, {0, 0}, {900, 680});
    Transform& box = panel.GetTransform();
    Image& header = Style::MakePanel(box, "Header", Palette::PanelHeader);
    header.GetRectTransform().Place({0.5f, 1}, {0, -60}, {900, 120});
    Label(header.GetTransform(), "Settings", {0, 0}, Style::TitleSize, Palette::TextLight);
    // Lies within the header strip at the right: it spans 235 to 325 in height, and the strip 220
    // to 340.
    Button& close = ButtonAt(box, "X", {390, 280}, {90, 90}, Palette::Danger);

    Label(box, "Game speed", {-120, 170}, Style::LabelSize, Palette::TextDark)
        .GetRectTransform()
        .SetSizeDelta({400, 64});
    // The caption is cut to 400 wide so that the two meet without overlapping: it ends at -120 +
    // 200 = 80, and the value starts at 170 - 90 = 80.
    settings.SpeedValueText = &Label(box, "1.0x", {170, 170}, Style::LabelSize, Palette::PrimaryDark);
    settings.SpeedValueText->GetRectTransform().SetSizeDelta({180, 64});
    // The slider starts at 1.0, in step with the "1.0x" written above. Its limits come from
    // GameSpeedRummy, so a change of range is made there.
    Slider& slider =
        Style::MakeSlider(box, GameSpeedRummy::MinSpeed, GameSpeedRummy::MaxSpeed, 1.0f, {600, 56});
    slider.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 90}, {600, 56});
    settings.SpeedSlider = &slider;
    Label(box, "slow", {-330, 30}, 28, Palette::Muted, false).GetRectTransform().SetSizeDelta({160, 44});
    Label(box, "fast", {330, 30}, 28, Palette::Muted, false).GetRectTransform().SetSizeDelta({160, 44});

    Button& resume = ButtonAt(box, "Continue", {-200, -90}, {360, 100}, Palette::Success);
    Button& rules = ButtonAt(box, "Rules", {200, -90}, {360, 100}, Palette::Secondary);
    Button& newGame = ButtonAt(box, "New Game", {-200, -230}, {360, 100}, Palette::Primary);
    Button& exit = ButtonAt(box, "Exit To Home", {200, -230}, {360, 100}, Palette::Danger);

    SettingsRummy* s = &settings;
    auto& links = settings.GetGameObject().AddComponent<ButtonLinks>();
    links.Clicks.push_back(resume.OnClick().Subscribe([s] { s->ContinueGame(); }));
    links.Clicks.push_back(close.OnClick().Subscribe([s] { s->ClosePanel(true); }));
    links.Clicks.push_back(overlayButton.OnClick().Subscribe([s] { s->ClosePanel(true); }));
    links.Clicks.push_back(rules.OnClick().Subscribe([s] { s->OpenRulePanel(); }));
    links.Clicks.push_back(newGame.OnClick().Subscribe([s] { s->NewGameButtonPressed(); }));
    links.Clicks.push_back(exit.OnClick().Subscribe([s] { s->ExitGameButtonPressed(); }));
    // The new value is not passed on: SaveSpeed takes no argument, so SpeedSlider has to be stored
    // before this link can fire.
    links.Values.push_back(slider.OnValueChanged().Subscribe([s](float) { s->SaveSpeed(); }));
}

void BuildSettingsPanel(SettingsRummy& settings) {
    Canvas& canvas = Style::MakeCanvas("SettingsCanvas", kSettingsCanvasOrder);
    GameObject& panelRoot = Style::MakeRect(canvas.GetTransform(), "SettingsPanel").GetGameObject();
    panelRoot.SetActive(false);  // hidden before it is filled, like the starting panel
    panelRoot.GetComponent<RectTransform>()->Stretch();
    SettingsRummy* s = &settings;
    GameObject* root = &panelRoot;
    panelRoot.AddComponent<PanelContentRummy>([s, root] { FillSettingsPanel(*s, *root); });
    // Only the root is known to the settings at this point. SpeedSlider and SpeedValueText are set
    // when the callback fills the panel, so code that uses them has to come after that.
    settings.Panel = &panelRoot;
}

// Unlike the two panels, the prompt is made whole at the build, as it holds just one text. The
// text starts empty and the bubble hidden.
void BuildPrompt(PickAndThrowNotificationRummy& prompt) {
    Canvas& canvas = Style::MakeCanvas("PromptCanvas", kPromptCanvasOrder);
    Image& bubble = Style::MakePanel(canvas.GetTransform(), "Prompt", Color::FromRgba8(20, 20, 20, 200));
    bubble.GetGameObject().SetActive(false);  // before its text goes in
    // Anchored to the middle of the canvas's lower edge and raised by 430, so it keeps its height
    // above that edge when the canvas size changes.
    bubble.GetRectTransform().Place({0.5f, 0}, {0, 430}, {620, 96});
    // Neither the bubble nor its text takes raycasts, so a prompt on show doesn't block presses on
    // the table behind it.
    bubble.SetRaycastTarget(false);
    Text& text = Label(bubble.GetTransform(), "", {0, 0}, 44, Palette::TextLight);
    text.GetRectTransform().SetSizeDelta({600, 90});
    text.SetRaycastTarget(false);
    prompt.MessageText = &text;
    prompt.Bubble = &bubble.GetGameObject();
}

}  // namespace

// Makes the next table skip the starting panel. The seat count goes where the panel's own choice
// is kept, the saved game is deleted so that it can't be resumed instead of a new deal, and the
// flag says the first game is over. The count is stored as given, so the caller must pass one the
// table can seat.
void RummySceneSettings::DealAtOnceForSeats(int seats) {
    Preferences::Current().SetInt(GameStartingPanelHandlerRummy::KeyPlayerNumber, seats);
    Preferences::Current().DeleteKey(SaveStateHandlerRummy::SaveKey);
    GameManagerRummy::IsFirstGame = false;
}

void BuildRummyScene(SceneManager& scenes) {
    Camera::CreateMain(Palette::Felt, 6);

    // The spine: flags, turns, the deal and the saved game on one object.
    GameObject& spine = scenes.CreateObject("GameManagerRummy");
    auto& game = spine.AddComponent<GameManagerRummy>();
    // The game takes its own copy of the variant, and the starting panel reads the same setting
    // further down. It must not change between the two, or the rules and the panel would disagree.
    game.ThisGameIsIndian = RummySceneSettings::Indian;
    spine.AddComponent<TurnHandleRummy>();
    spine.AddComponent<SaveStateHandlerRummy>();
    spine.AddComponent<CardDistributionRummy>();
    spine.AddComponent<CardDistribution>();

    GameObject& playersObject = scenes.CreateObject("PlayersManagerRummy");
    auto& players = playersObject.AddComponent<PlayersManagerRummy>();
    // The order matters: a name's place here becomes the index of its anchor in SeatAnchors, from
    // 0 at the bottom round by the right. The array has kAnchorCount slots, so a larger count
    // without more names would leave null entries for the loop to pass on.
    static const char* const kAnchorNames[PlayersManagerRummy::kAnchorCount] = {
        "Seat0_Bottom", "Seat1_Right", "Seat2_UpperRight", "Seat3_Top", "Seat4_UpperLeft", "Seat5_Left"};
    for (const char* name : kAnchorNames) {
        GameObject& anchor = scenes.CreateObject(name, &playersObject.GetTransform());
        anchor.AddComponent<PlayerRummy>();
        // The list holds plain pointers: the anchors belong to the scene, not to the manager.
        players.SeatAnchors.push_back(&anchor);
    }

    // No pointer to it is kept here, so its name is the only handle this function leaves.
    scenes.CreateObject("Cards");  // parent of the card views

    GameObject& startObject = scenes.CreateObject("GameStartingPanelHandlerRummy");
    // The component is added first because the builder writes the panel's root into it and hands
    // its address to the callbacks.
    BuildStartingPanel(startObject.AddComponent<GameStartingPanelHandlerRummy>());
    GameObject& settingsObject = scenes.CreateObject("SettingsRummy");
    BuildSettingsPanel(settingsObject.AddComponent<SettingsRummy>());
    GameObject& promptObject = scenes.CreateObject("PickAndThrowNotificationRummy");
    BuildPrompt(promptObject.AddComponent<PickAndThrowNotificationRummy>());

    // These come last, when the game, the seats and the panel handlers already exist.
    BuildTableScreenObjects(scenes);
    BuildTablePanelObjects(scenes);
}

}  // namespace table
