/*
 * Builds the main menu in code: the top bar, the variant buttons, the snapping row of table cards,
 * the panels and the reward collector. BuildMainMenuScene creates the objects and stores plain
 * pointers to them in the fields of the script components, which run the menu from then on, so a
 * wired object must live as long as the script that points to it. The helpers before it make the
 * repeated pieces, and three small components mirror a switch, arrange a grid and handle the
 * variant choice. Menu, panels, messages and rewards each get a canvas with its own order.
 */
#include "lobby/MainMenuScene.h"

#include <string>
#include <vector>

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
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "lobby/BetPlaceDetails.h"
#include "lobby/GameEntryCityHandler.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/MainSceneSettingScript.h"
#include "lobby/MainSceneUiManager.h"
#include "lobby/OpenSourceLicences.h"
#include "lobby/PlayersStatisticsScripts.h"
#include "lobby/ProfilePanelScript.h"
#include "lobby/RateScript.h"
#include "lobby/RewardCollectingScript.h"
#include "lobby/SceneChanger.h"
#include "progression/AvatarListViewController.h"
#include "progression/CardBackSelectionButtonScript.h"
#include "progression/CardFrontSelectionButtonScript.h"
#include "progression/Currency.h"
#include "progression/CurrencyUI.h"
#include "progression/PlayerStatsUpdater.h"
#include "progression/ProfileImageScript.h"
#include "progression/ProfileNameScript.h"
#include "progression/ProgressionAssets.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoOfflinePluginHelper.h"
#include "ui/AnimatedPanel.h"
#include "ui/HapticFeedbackController.h"
#include "ui/MainAudioManager.h"
#include "ui/PanelStyle.h"
#include "ui/ProgressIndicator.h"
#include "ui/ScrollListHelper.h"
#include "ui/ScrollSnapRect.h"
#include "ui/ToggleHapticFeature.h"
#include "ui/ToggleSound.h"

namespace {

using LobbyWidgets::ButtonAt;
using LobbyWidgets::Label;

// Orders of the four canvases, from back to front: a panel covers the menu, a message covers a
// panel and the reward collector covers them all. A new canvas needs a number that keeps this
// stacking.
constexpr int kMenuCanvasOrder = 0;
constexpr int kPanelCanvasOrder = 30;
constexpr int kMessageCanvasOrder = 60;
constexpr int kRewardCanvasOrder = 70;
// The offsets and widths in MakeTableCard are literal numbers that fit this size, such as labels
// 280 wide on a card 300 wide, so the two have to be changed together.
constexpr Vector2 kCardSize{300, 420};
const Color kBarColor{0, 0, 0, 0.28f};
const Color kGold = Palette::Primary;
const Color kCream = Color::FromRgba8(255, 226, 150);

// Header colours of the paying tables, from the cheapest up.
const Color kTierColors[] = {Color::FromRgba8(36, 112, 178), Color::FromRgba8(28, 134, 120),
                             Color::FromRgba8(122, 28, 38),  Color::FromRgba8(104, 52, 150),
                             Color::FromRgba8(176, 112, 10), Color::FromRgba8(30, 30, 34)};

// Puts the image on the rectangle's own object, not on a child, so call it once per rectangle.
// Taps are turned off because these fills are decoration and must not take a tap meant for the
// button they lie on.
Image& Fill(RectTransform& rect, Color color, float radius = 0) {
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    return image;
}

Image& PictureAt(Transform& parent, const std::string& name, const std::string& path, Vector2 anchor,
                 Vector2 at, Vector2 size) {
    RectTransform& rect = Style::MakeRect(parent, name);
    rect.Place(anchor, at, size);
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetPicture(path);
    // The picture keeps its proportions inside the given size, so a tall picture in a square box
    // leaves margins at its sides instead of being stretched.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// Keeps a label and a button's colour in step with an on/off switch.
class SwitchLabel final : public Component {
public:
    // Called on each Update, so it should be cheap, and what it captures must live as long as this
    // component. While it is empty the label and the colour stay as they were built.
    std::function<bool()> IsOn;
    Text* Label = nullptr;
    // The image that changes colour. The sound and vibration rows pass the button's own background
    // here, so the whole button turns green or grey.
    Image* Knob = nullptr;

protected:
    void Update() override {
        if (!IsOn) return;
        // The state is polled instead of being pushed by the tap, so the label also follows a
        // switch that is changed from somewhere else.
        const bool on = IsOn();
        if (Label) Label->SetText(on ? "On" : "Off");
        if (Knob) Knob->SetColor(on ? Palette::Success : Palette::Muted);
    }
};

// Lays the active children of its rectangle out in rows of `Columns` cells, centred.
class GridPlacer final : public Component {
public:
    // Must stay above zero, since the layout divides by it.
    int Columns = 6;
    // The distance between the centres of neighbouring cells. It does not size the children.
    Vector2 Cell{185, 200};

protected:
    // The layout is worked out anew on every call, so a child that is added, hidden or shown later
    // falls into place without having to tell this component.
    void LateUpdate() override {
        std::vector<RectTransform*> cells;
        for (Transform* child : GetTransform().Children())
            if (child->GetGameObject().ActiveSelf())
                if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) cells.push_back(rect);
        const int count = static_cast<int>(cells.size());
        // Rounds up: 8 children in 6 columns give (8 + 5) / 6 = 2 rows. With no children the
        // result is 0 and the loop below does not run.
        const int rows = (count + Columns - 1) / Columns;
        for (int i = 0; i < count; ++i) {
            const int row = i / Columns, column = i % Columns;
            // The last row may be short and is centred by its own count. With 8 children row 0
            // holds 6 cells and row 1 holds 8 - 1 * 6 = 2.
            const int inRow = row == rows - 1 ? count - row * Columns : Columns;
            RectTransform* cell = cells[static_cast<std::size_t>(i)];
            // The offsets below are measured from the middle of the grid, so a child made with
            // other anchors has to be moved to the centre first.
            cell->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            // With 8 children and the default cell, child 0 lands at x = (0 - 2.5) * 185 = -462.5
            // and y = (0.5 - 0) * 200 = 100. Child 6 opens the short row at x = (0 - 0.5) * 185 =
            // -92.5 and y = (0.5 - 1) * 200 = -100.
            cell->SetAnchoredPosition(
                {(static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2) * Cell.x,
                 ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * Cell.y});
        }
    }
};

// Shows the chosen variant on the two variant buttons and stores a new choice.
class VariantChoice final : public Component {
public:
    // Either button may be left null: Start then skips its subscription and Paint returns early.
    Button* Indian = nullptr;
    Button* Nepali = nullptr;

    // Reads the stored choice each time and keeps no copy of it, so the buttons cannot drift away
    // from what the rest of the game reads.
    void Refresh() {
        const bool indian = GameEntryCityHandler::ThisGameIsIndian();
        Paint(Indian, indian);
        Paint(Nepali, !indian);
    }

protected:
    // The builder assigns the two buttons after AddComponent has returned, so subscribing has to
    // wait until Start.
    void Start() override {
        if (Indian) _indian = Indian->OnClick().Subscribe([this] { Choose(true); });
        if (Nepali) _nepali = Nepali->OnClick().Subscribe([this] { Choose(false); });
        Refresh();
    }

private:
    void Choose(bool indian) {
        // Store first, then repaint: Refresh reads the stored value, and in the reverse order it
        // would paint the previous choice.
        GameEntryCityHandler::SetThisGameIsIndian(indian);
        Refresh();
    }
    // Recolours whatever the button has and skips a missing image or label. Fill and text change
    // together, since the dark text is meant for the gold fill and the light text for the dark
    // one.
    static void Paint(Button* button, bool chosen) {
        if (!button) return;
        if (auto* image = button->GetComponent<Image>()) {
            image->SetColor(chosen ? kGold : Color{0, 0, 0, 0.3f});
            image->SetOutline(chosen ? Palette::PrimaryDark : Color{1, 1, 1, 0.35f}, 3);
        }
        if (Text* label = Style::ButtonLabel(*button))
            label->SetColor(chosen ? Palette::TextDark : Palette::TextLight);
    }
    // Kept as members so that the handlers, which capture this component, are dropped together
    // with it.
    Event<>::Subscription _indian, _nepali;
};

// One table card: a coloured header, the point value with a coin, and the entry fee strip.
BetPlaceDetails& MakeTableCard(Transform& parent, int index) {
    Image& card = Style::MakePanel(parent, "Table" + std::to_string(index), Palette::Panel);
    // The card gets a size but no position here; placing it is left to the list that holds it.
    card.GetRectTransform().SetSizeDelta(kCardSize);
    card.SetCornerRadius(30);
    card.SetOutline(kGold, 4);
    card.SetShadow(Color{0, 0, 0, 0.4f}, {0, -10}, 6);
    Button& button = card.GetGameObject().AddComponent<Button>();
    button.SetTargetGraphic(&card);
    // Every card is built with both bodies, the paying one and the free play one. Nothing here
    // picks between them: the panels and texts are handed to this component through its pointers.
    auto& details = card.GetGameObject().AddComponent<BetPlaceDetails>();
    Transform& c = card.GetTransform();

    const bool practice = index == 0;
    RectTransform& header = Style::MakeRect(c, "Header");
    // The header is tied to the whole top edge of the card. Its width of -16 means 16 less than
    // the card, so 8 stay free on each side, and with the pivot on its top edge the strip starts 8
    // below the card's edge.
    header.SetAnchors({0, 1}, {1, 1});
    header.SetPivot({0.5f, 1});
    header.SetSizeDelta({-16, 96});
    header.SetAnchoredPosition({0, -8});
    // Card 0 takes the practice colour without touching the table, where its index would be
    // meaningless. The paying cards share a colour in pairs: cards 1 and 2 give entry 0, cards 3
    // and 4 entry 1, and card 13 gives 12 / 2 % 6 = 0, so the colours start over.
    Fill(header, practice ? Palette::Success : kTierColors[(index - 1) / 2 % 6], 24);
    Label(header.GetTransform(), practice ? "PRACTICE" : "POINT VALUE", {0.5f, 0.5f}, {0, 0}, {280, 60}, 32,
          Palette::TextLight, true);

    // A paying table: the coins one point costs, and the entry fee.
    RectTransform& points = Style::MakeRect(c, "PointPanel");
    // The margin of 110 clears the header, which ends 8 + 96 = 104 below the top of the card.
    points.Stretch(0, 100, 0, 110);
    Transform& p = points.GetTransform();
    details.CurrencyImage = &PictureAt(p, "Coin", "coin", {0.5f, 0.5f}, {0, 58}, {86, 86});
    Text& perPoint = Label(p, "0", {0.5f, 0.5f}, {0, -30}, {280, 90}, 80, Palette::TextDark, true);
    // A long value may shrink from size 80 down to 40 to stay inside its box.
    perPoint.SetBestFit(true, 40);
    details.CoinPerPointText = &perPoint;
    Label(p, "coins per point", {0.5f, 0.5f}, {0, -88}, {280, 40}, 28, Palette::Muted);
    details.PointPanel = &points.GetGameObject();

    RectTransform& fee = Style::MakeRect(c, "EntryFeePanel");
    fee.Place({0.5f, 0}, {0, 60}, {268, 84});
    Fill(fee, Color::FromRgba8(38, 32, 30), 22);
    Text& entry = Label(fee.GetTransform(), "ENTRY", {0, 0.5f}, {54, 0}, {96, 40}, 24, kCream, true);
    entry.SetWrap(false);
    entry.SetBestFit(true, 14);
    PictureAt(fee.GetTransform(), "FeeCoin", "coin", {0, 0.5f}, {118, 0}, {38, 38});
    // Centred 66 from the right edge and 116 wide, the box ends 8 short of that edge. Being
    // right-aligned, a longer fee grows towards the coin, and it shrinks down to size 20 once the
    // box is full.
    Text& feeText =
        Label(fee.GetTransform(), "0", {1, 0.5f}, {-66, 0}, {116, 50}, 38, Palette::TextLight, true);
    feeText.SetAlignment(Text::Alignment::MiddleRight);
    feeText.SetBestFit(true, 20);
    details.EntryCoinText = &feeText;
    details.EntryFeePanel = &fee.GetGameObject();

    RectTransform& free = Style::MakeRect(c, "PracticePanel");
    // This body reaches lower than the paying one, into the space of the fee strip. The two must
    // not be shown together, or the hint at the bottom would land on the strip.
    free.Stretch(0, 20, 0, 110);
    Transform& f = free.GetTransform();
    PictureAt(f, "Cards", "Images/cards/joker", {0.5f, 0.5f}, {0, 70}, {110, 150});
    Label(f, "Free play", {0.5f, 0.5f}, {0, -48}, {280, 64}, 50, Palette::TextDark, true)
        .SetBestFit(true, 30);
    Text& hint = Label(f, "No coins won or lost", {0.5f, 0.5f}, {0, -104}, {270, 40}, 28, Palette::Muted);
    hint.SetBestFit(true, 18);
    details.PracticePanel = &free.GetGameObject();
    return details;
}

// The panels made through this helper close on a tap outside them. The rate panel is built by its
// own script and does not pass through here.
PanelStyle::StyledPanel Panel(Transform& canvas, const std::string& name, Vector2 size,
                              const std::string& title) {
    PanelStyle::StyledPanel panel = PanelStyle::MakePanel(canvas, name, size, title);
    panel.panel->CanCloseWithOverlayPanel = true;
    return panel;
}

// The caption and the value each get half of the width, centred a quarter of it in from their own
// edge: for 900 that is two boxes of 450, each centred 225 from its side. The y is negative
// because it is counted down from the top of the body. Only the value is returned, as the caption
// does not change.
Text& Row(Transform& body, const std::string& caption, float y, float width) {
    Text& left = Label(body, caption, {0, 1}, {width * 0.25f, y}, {width * 0.5f, 56}, 38, Palette::TextDark);
    left.SetAlignment(Text::Alignment::MiddleLeft);
    Text& value =
        Label(body, "0", {1, 1}, {-width * 0.25f, y}, {width * 0.5f, 56}, 40, Palette::PanelHeader, true);
    value.SetAlignment(Text::Alignment::MiddleRight);
    return value;
}

// The caption stands at y, and the track with its "current of total" numbers lies 56 below it. The
// indicator component sits on the track and gets pointers to the fill and to both numbers, so its
// owner has just one object to update.
ProgressIndicator& Bar(Transform& body, const std::string& caption, float y, Text*& countText) {
    Text& label = Label(body, caption, {0, 1}, {230, y}, {460, 50}, 36, Palette::TextDark, true);
    label.SetAlignment(Text::Alignment::MiddleLeft);
    RectTransform& track = Style::MakeRect(body, caption + "Track");
    track.Place({0, 1}, {200, y - 56}, {400, 30});
    Fill(track, Palette::Track, 15);
    RectTransform& fillRect = Style::MakeRect(track.GetTransform(), "Fill");
    fillRect.Stretch();
    Image& fill = Fill(fillRect, Palette::Success, 15);
    // The fill always spans the whole track. Progress shows through the fill amount, from one side
    // to the other, and not by resizing the rectangle.
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    auto& indicator = track.GetGameObject().AddComponent<ProgressIndicator>();
    indicator.ProgressIndicatorImage = &fill;
    Text& current = Label(body, "0", {0, 1}, {470, y - 56}, {90, 44}, 34, Palette::PanelHeader, true);
    current.SetAlignment(Text::Alignment::MiddleRight);
    Label(body, "of", {0, 1}, {540, y - 56}, {50, 44}, 30, Palette::Muted);
    Text& total = Label(body, "0", {0, 1}, {610, y - 56}, {90, 44}, 34, Palette::TextDark, true);
    total.SetAlignment(Text::Alignment::MiddleLeft);
    indicator.CurrentValueText = &current;
    indicator.TotalValueText = &total;
    countText = &current;
    return indicator;
}

}  // namespace

// The order of the steps matters in places: the shared managers come first, the cards exist before
// the list is loaded, the buttons are made before the menu manager is wired to them, and the coin
// counter exists before the reward collector that needs it.
void BuildMainMenuScene() {
    Camera::CreateMain(Palette::Felt);

    // Created only when no instance is alive, so building the menu again does not add a second
    // one. The haptic controller below follows the same rule.
    if (!MainAudioManager::GetInstance())
        GameObject::Create("MainAudioManager").AddComponent<MainAudioManager>();
    if (!HapticFeedbackController::GetInstance())
        GameObject::Create("HapticFeedbackController").AddComponent<HapticFeedbackController>();
    GameObject::Create("ZeltoOfflinePluginHelper").AddComponent<ZeltoOfflinePluginHelper>();
    PanelStyle::MakePanelsManager();
    // Messages have a canvas of their own above the panels, so a message raised by a button on a
    // panel is not hidden behind that panel.
    PanelStyle::MakeMessagePanels(Style::MakeCanvas("MessageCanvas", kMessageCanvasOrder).GetTransform());

    Canvas& canvas = Style::MakeCanvas("MenuCanvas", kMenuCanvasOrder);
    Transform& root = canvas.GetTransform();
    RectTransform& background = Style::MakeRect(root, "Background");
    background.Stretch();
    Fill(background, Palette::Felt);
    RectTransform& rail = Style::MakeRect(root, "Rail");
    rail.Place({0.5f, 0.5f}, {0, -60}, {1920, 600});
    Fill(rail, Color{0, 0, 0, 0.12f});

    // ---- top bar ----
    RectTransform& bar = Style::MakeRect(root, "TopBar");
    // With anchors on both top corners, a width of 0 means exactly as wide as the screen, so the
    // bar follows any screen width and stays 130 high.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, 130});
    bar.SetAnchoredPosition({0, 0});
    Fill(bar, kBarColor);
    Transform& top = bar.GetTransform();

    Button& profileBtn = ButtonAt(top, "", {0, 0.5f}, {290, 0}, {520, 116}, Color{0, 0, 0, 0.3f});
    profileBtn.GetGameObject().SetName("ProfileButton");
    if (auto* image = profileBtn.GetComponent<Image>()) image->SetOutline(Color{1, 1, 1, 0.25f}, 3);
    Transform& pb = profileBtn.GetTransform();
    // The ring is a gold disc 100 across with a picture of 90 centred on it, which leaves a rim of
    // 5. Both corner radii are half the size, which makes the squares round; the profile panel
    // repeats this with 200 and 184.
    RectTransform& ring = Style::MakeRect(pb, "AvatarRing");
    ring.Place({0, 0.5f}, {62, 0}, {100, 100});
    Fill(ring, kGold, 50);
    Image& avatar = PictureAt(ring.GetTransform(), "Avatar", ProgressionAssets::AvatarPicturePath(0),
                              {0.5f, 0.5f}, {0, 0}, {90, 90});
    avatar.SetCornerRadius(45);
    auto& avatarScript = avatar.GetGameObject().AddComponent<ProfileImageScript>();
    avatarScript._image = &avatar;
    avatarScript.DefaultSprite = ProgressionAssets::AvatarPicturePath(0);
    // The name, the level and the balance start with placeholder texts. The components added next
    // to them hold pointers to these texts in order to replace them.
    Text& name = Label(pb, "Player", {0, 0.5f}, {300, 18}, {300, 56}, 42, Palette::TextLight, true);
    name.SetAlignment(Text::Alignment::MiddleLeft);
    name.GetGameObject().AddComponent<ProfileNameScript>().NameText = &name;
    Text& levelCaption = Label(pb, "Level", {0, 0.5f}, {175 + 50, -26}, {100, 40}, 30, kCream);
    levelCaption.SetAlignment(Text::Alignment::MiddleLeft);
    Text& level = Label(pb, "1", {0, 0.5f}, {275 + 60, -26}, {120, 40}, 32, kCream, true);
    level.SetAlignment(Text::Alignment::MiddleLeft);
    auto& levelUi = level.GetGameObject().AddComponent<PlayerStatsUpdater>();
    levelUi.StatsToUpdate = EPlayerStats::level;
    levelUi.SetCustomLabel = true;
    levelUi.ValueTextWidget = &level;

    Text& heading =
        Label(root, "Choose your table", {0.5f, 1}, {0, -178}, {900, 70}, 52, Palette::TextLight, true);
    heading.SetShadow(Color{0, 0, 0, 0.45f}, {0, -3});

    // Besides showing the balance, this object is handed to the reward collector at the end of the
    // function, so it cannot be dropped or moved further down on its own.
    RectTransform& coins = Style::MakeRect(top, "CoinCounter");
    coins.Place({1, 0.5f}, {-820, 0}, {330, 84});
    Fill(coins, Color{0, 0, 0, 0.35f}, 42);
    PictureAt(coins.GetTransform(), "Coin", "coin", {0, 0.5f}, {46, 0}, {66, 66});
    Text& balance =
        Label(coins.GetTransform(), "0", {0, 0.5f}, {200, 0}, {220, 60}, 44, Palette::TextLight, true);
    balance.SetAlignment(Text::Alignment::MiddleRight);
    auto& coinUi = coins.GetGameObject().AddComponent<CurrencyUI>();
    coinUi.ValueTextWidget = &balance;
    coinUi.ShowValueInShortFormat = true;

    // The right side of the bar is laid out by hand, measured from the right edge: Settings covers
    // 15 to 205, the information button 210 to 290, Stats 295 to 465, Cards 475 to 645 and the
    // coin counter 655 to 985. Widening one of them means moving those to its left.
    Button& cardsBtn = ButtonAt(top, "Cards", {1, 0.5f}, {-560, 0}, {170, 90}, Palette::Success);
    Button& statsBtn = ButtonAt(top, "Stats", {1, 0.5f}, {-380, 0}, {170, 90}, Palette::Secondary);
    Button& infoBtn = ButtonAt(top, "i", {1, 0.5f}, {-250, 0}, {80, 80}, Color{0, 0, 0, 0.3f});
    if (auto* image = infoBtn.GetComponent<Image>()) {
        image->SetCornerRadius(40);
        image->SetOutline(Color{1, 1, 1, 0.4f}, 3);
    }
    Button& settingsBtn = ButtonAt(top, "Settings", {1, 0.5f}, {-110, 0}, {190, 90}, Palette::PanelHeader);

    // ---- the variant and the carousel ----
    RectTransform& variantRow = Style::MakeRect(root, "Variant");
    variantRow.Place({0.5f, 1}, {0, -268}, {900, 90});
    // The two escaped bytes are a middle dot in UTF-8. The space after them matters: a hex digit
    // directly behind the escape would be read as part of it.
    Button& indian =
        ButtonAt(variantRow.GetTransform(), "Indian \xC2\xB7 13 cards", {0.5f, 0.5f}, {-225, 0}, {430, 84});
    Button& nepali =
        ButtonAt(variantRow.GetTransform(), "Nepali \xC2\xB7 10 cards", {0.5f, 0.5f}, {225, 0}, {430, 84});
    auto& variant = variantRow.GetGameObject().AddComponent<VariantChoice>();
    variant.Indian = &indian;
    variant.Nepali = &nepali;

    ScrollView& list = Style::MakeScrollView(root, {1920, 600}, false);
    list.GetGameObject().SetName("CitiesEntryScrollView");
    list.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -60}, {1920, 600});
    // The list's own background is made clear so that the rail, which has the same place and size,
    // shows through behind the cards.
    if (auto* image = list.GetComponent<Image>()) image->SetColor(Color::Clear());
    Transform& content = list.Content()->GetTransform();
    auto& handler = list.GetGameObject().AddComponent<GameEntryCityHandler>();
    // The number of cards follows the default point values, plus one for the practice table, so
    // adding a default value adds a card without a change here.
    const int defaultCards = 1 + static_cast<int>(PointValueData{}.pointValueList.size());
    // The order counts: index 0 makes the practice card, and the handler expects that one at the
    // front of its list.
    for (int i = 0; i < defaultCards; ++i)
        handler._citiesToShowAsDefault.push_back(&MakeTableCard(content, i));
    auto& snap = list.GetGameObject().AddComponent<ScrollSnapRect>();
    // The card in the middle grows to 360 by 504 and the others shrink to 255 by 357, so even the
    // largest fits the list's height of 600.
    snap.FocusedScale = 1.2f;
    snap.DefaultScale = 0.85f;
    auto& listHelper = list.GetGameObject().AddComponent<ScrollListHelper>();
    listHelper.SetList(list.Content(), &snap);
    handler._scrollListHelper = &listHelper;
    handler.DownloadedCityHolder = &content;
    // Called last, once the cards, the list helper and the holder are set, because the handler's
    // fields are still incomplete before this point.
    handler.LoadDefaultItems();

    Text& hint = Label(root, "Swipe to browse \xC2\xB7 tap the table in the middle to play", {0.5f, 0},
                       {0, 70}, {1200, 50}, 34, kCream);
    hint.SetShadow(Color{0, 0, 0, 0.35f}, {0, -2});

    // ---- panels ----
    Canvas& panelCanvas = Style::MakeCanvas("PanelCanvas", kPanelCanvasOrder);
    Transform& panels = panelCanvas.GetTransform();
    // The manager knows the menu through its pointers: the top bar's buttons are set here, and
    // each block below stores the panel it built in the matching field. A new panel needs both its
    // block and such a field.
    auto& menu = GameObject::Create("MainSceneUiManager").AddComponent<MainSceneUiManager>();
    auto& links = menu.GetGameObject().AddComponent<LobbyWidgets::Links>();
    menu._profilePanelBtn = &profileBtn;
    menu._settingPanelBtn = &settingsBtn;
    menu._statisticsPanelBtn = &statsBtn;
    menu._infoPanelBtn = &infoBtn;
    menu._cardDesignPanelBtn = &cardsBtn;

    // Profile.
    {
        PanelStyle::StyledPanel panel = Panel(panels, "ProfilePanel", {1100, 760}, "Profile");
        Transform& body = *panel.body;
        // The script goes on the panel's root and its widgets go into the body, so the script
        // belongs to the panel as a whole. The other panels with a script follow the same pattern.
        auto& script = panel.root->AddComponent<ProfilePanelScript>();
        RectTransform& faceRing = Style::MakeRect(body, "FaceRing");
        faceRing.Place({0, 1}, {130, -110}, {200, 200});
        Fill(faceRing, kGold, 100);
        Image& face = PictureAt(faceRing.GetTransform(), "Face", ProgressionAssets::AvatarPicturePath(0),
                                {0.5f, 0.5f}, {0, 0}, {184, 184});
        face.SetCornerRadius(92);
        auto& faceScript = face.GetGameObject().AddComponent<ProfileImageScript>();
        faceScript._image = &face;
        faceScript.DefaultSprite = ProgressionAssets::AvatarPicturePath(0);
        script.ProfileAvatarEditButton =
            &ButtonAt(body, "Change avatar", {0, 1}, {130, -260}, {240, 70}, Palette::Secondary);

        Text& shownName = Label(body, "Player", {0, 1}, {560, -70}, {560, 70}, 52, Palette::TextDark, true);
        shownName.SetAlignment(Text::Alignment::MiddleLeft);
        shownName.SetBestFit(true, 28);
        script.NameText = &shownName;
        script.NameEditButton =
            &ButtonAt(body, "Edit name", {1, 1}, {-110, -70}, {200, 70}, Palette::Primary);

        // The name editor covers 260 to 1020 across and the shown name 280 to 840, both at the
        // same height. It is created after the name so that it lies on top of it while it is open.
        RectTransform& editor = Style::MakeRect(body, "NameEditPanel");
        editor.Place({0, 1}, {640, -70}, {760, 100});
        Fill(editor, Palette::Panel, 16);
        InputField& field = Style::MakeInputField(editor.GetTransform(), "Your name", {520, 84});
        field.GetComponent<RectTransform>()->Place({0, 0.5f}, {270, 0}, {520, 84});
        script.UserNameInputField = &field;
        script.NameEditDoneButton =
            &ButtonAt(editor.GetTransform(), "Done", {1, 0.5f}, {-110, 0}, {200, 84}, Palette::Success);
        script.NameEditPanel = &editor.GetGameObject();

        RectTransform& stats = Style::MakeRect(body, "Stats");
        stats.Stretch(300, 20, 0, 150);
        Text* completedCount = nullptr;
        Text* wonCount = nullptr;
        script.GameCompleteIndicator = &Bar(stats.GetTransform(), "Games completed", -40, completedCount);
        script.GameWinIndicator = &Bar(stats.GetTransform(), "Games won", -190, wonCount);
        RectTransform& trophy = Style::MakeRect(body, "WinBadge");
        trophy.Place({0, 0}, {130, 110}, {200, 150});
        Fill(trophy, Color::FromRgba8(239, 230, 212), 20);
        Label(trophy.GetTransform(), "Wins", {0.5f, 1}, {0, -30}, {180, 40}, 30, Palette::Muted);
        script.TxtWinCount = &Label(trophy.GetTransform(), "0", {0.5f, 0.5f}, {0, -14}, {180, 80}, 70,
                                    Palette::PanelHeader, true);
        menu._profilePanel = panel.root;
    }
    // Avatar picker.
    {
        PanelStyle::StyledPanel panel = Panel(panels, "AvatarPanel", {1200, 800}, "Choose your avatar");
        // No avatar is made here. GridPlacer arranges whatever active children the grid receives,
        // and six columns of 185 take 1110, which fits the panel's width of 1200.
        RectTransform& grid = Style::MakeRect(*panel.body, "AvatarGrid");
        grid.Stretch();
        grid.GetGameObject().AddComponent<AvatarListViewController>();
        grid.GetGameObject().AddComponent<GridPlacer>();
        menu._avatarPanel = panel.root;
    }
    // Settings.
    {
        PanelStyle::StyledPanel panel = Panel(panels, "SettingsPanel", {800, 760}, "Settings");
        Transform& body = *panel.body;
        auto& script = panel.root->AddComponent<MainSceneSettingScript>();
        // Buttons 100 high step down by 120, which leaves gaps of 20. The information panel uses
        // the same steps.
        script._moreSettingsButton =
            &ButtonAt(body, "Sound & vibration", {0.5f, 1}, {0, -60}, {560, 100}, Palette::Primary);
        script._aboutUsButton =
            &ButtonAt(body, "About", {0.5f, 1}, {0, -180}, {560, 100}, Palette::Secondary);
        script._privacyPolicyButton =
            &ButtonAt(body, "Privacy Policy", {0.5f, 1}, {0, -300}, {560, 100}, Palette::Secondary);
        script._feedbackButton =
            &ButtonAt(body, "Feedback", {0.5f, 1}, {0, -420}, {560, 100}, Palette::Secondary);
        script._versionText = &Label(body, "Version", {0.5f, 0}, {0, 20}, {560, 44}, 30, Palette::Muted);
        menu._settingPanel = panel.root;
    }
    // More settings: sound and vibration.
    {
        PanelStyle::StyledPanel panel = Panel(panels, "MoreSettingsPanel", {800, 520}, "Sound & vibration");
        Transform& body = *panel.body;
        struct Switch {
            const char* caption;
            float y;
        };
        const Switch rows[] = {{"Sound", -80}, {"Vibration", -220}};
        for (int i = 0; i < 2; ++i) {
            Text& caption = Label(body, rows[i].caption, {0, 1}, {190, rows[i].y}, {340, 70}, 44,
                                  Palette::TextDark, true);
            caption.SetAlignment(Text::Alignment::MiddleLeft);
            Button& button = ButtonAt(body, "On", {1, 1}, {-140, rows[i].y}, {220, 90}, Palette::Success);
            auto& label = button.GetGameObject().AddComponent<SwitchLabel>();
            label.Label = Style::ButtonLabel(button);
            label.Knob = button.GetComponent<Image>();
            // The rows share their layout and differ only in the toggle component. The choice goes
            // by position in the array, so reordering the rows means changing this test too.
            if (i == 0) {
                auto& toggle = button.GetGameObject().AddComponent<ToggleSound>();
                // The capture refers to the component itself, not to the local name, so it stays
                // valid after this block ends. The toggle and the label sit on the same button and
                // therefore go away together.
                label.IsOn = [&toggle] { return toggle.IsOn(); };
            } else {
                auto& toggle = button.GetGameObject().AddComponent<ToggleHapticFeature>();
                label.IsOn = [&toggle] { return toggle.IsOn(); };
            }
        }
        menu._moreSettingPanel = panel.root;
    }
    // About.
    {
        PanelStyle::StyledPanel panel = Panel(panels, "AboutPanel", {1000, 600}, "About");
        Text& text = Label(*panel.body,
                           "Indian Rummy, played offline against the computer.\n\n"
                           "Make a pure run, a second run and melds of every other card, then show "
                           "before the others do. Tables are chosen by their point value; the "
                           "practice table is always free.",
                           {0.5f, 0.5f}, {0, 0}, {880, 400}, 36, Palette::TextDark);
        text.SetWrap(true);
        menu._aboutpanel = panel.root;
    }
    // Information.
    {
        PanelStyle::StyledPanel panel = Panel(panels, "InfoPanel", {800, 640}, "Information");
        Transform& body = *panel.body;
        auto& script = panel.root->AddComponent<InfoPanelScript>();
        script._privacyPolicyButton =
            &ButtonAt(body, "Privacy Policy", {0.5f, 1}, {0, -60}, {560, 100}, Palette::Secondary);
        script._termsButton =
            &ButtonAt(body, "Terms of Use", {0.5f, 1}, {0, -180}, {560, 100}, Palette::Secondary);
        script._compnayLinkButton =
            &ButtonAt(body, "Our website", {0.5f, 1}, {0, -300}, {560, 100}, Palette::Secondary);
        script._openOSPanelButton =
            &ButtonAt(body, "Open-source licences", {0.5f, 1}, {0, -420}, {560, 100}, Palette::Primary);
        menu._infoPanel = panel.root;
    }
    // Open-source licences.
    {
        PanelStyle::StyledPanel panel = Panel(panels, "OSPanel", {1300, 860}, "Open-source licences");
        ScrollView& scroll = Style::MakeScrollView(*panel.body, {1180, 680});
        scroll.GetComponent<RectTransform>()->Stretch();
        // One row per entry, so a new licence in the list appears without a change here. The rows
        // are given a size but no position, which is left to the scroll view's content.
        for (const OpenSourceLicence& item : OpenSourceLicences()) {
            RectTransform& row = Style::MakeRect(scroll.Content()->GetTransform(), item.name);
            row.SetSizeDelta({1140, 76});
            Fill(row, Color::FromRgba8(239, 230, 212), 12);
            // In a row 1140 wide the name box covers 20 to 360 and the use box 360 to 760, both
            // left-aligned, while the licence is right-aligned and ends 10 short of the edge. Long
            // texts in the last two shrink, down to 18 and 16.
            Text& n = Label(row.GetTransform(), item.name, {0, 0.5f}, {190, 0}, {340, 60}, 34,
                            Palette::TextDark, true);
            n.SetAlignment(Text::Alignment::MiddleLeft);
            Text& u = Label(row.GetTransform(), item.use, {0, 0.5f}, {560, 0}, {400, 60}, 28, Palette::Muted);
            u.SetAlignment(Text::Alignment::MiddleLeft);
            u.SetBestFit(true, 18);
            Text& l = Label(row.GetTransform(), item.licence, {1, 0.5f}, {-200, 0}, {380, 60}, 28,
                            Palette::PanelHeader, true);
            l.SetAlignment(Text::Alignment::MiddleRight);
            l.SetBestFit(true, 16);
        }
        menu._OSPanel = panel.root;
    }
    // Statistics.
    {
        PanelStyle::StyledPanel panel = Panel(panels, "StatisticsPanel", {1000, 820}, "Statistics");
        Transform& body = *panel.body;
        auto& stats = panel.root->AddComponent<PlayersStatisticsScripts>();
        // The same width as the summary band at the bottom, so the captions and values line up
        // with its sides. The rows are 70 apart for boxes 56 high.
        const float w = 900;
        stats._gamePlayedText = &Row(body, "Games played", -40, w);
        stats._gameWinText = &Row(body, "Games won", -110, w);
        stats._winPointText = &Row(body, "Points won", -180, w);
        stats._lossPointText = &Row(body, "Points lost", -250, w);
        stats.LevelText = &Row(body, "Level", -320, w);
        stats.TotalCoinText = &Row(body, "Coins", -390, w);
        RectTransform& band = Style::MakeRect(body, "Summary");
        band.Place({0.5f, 0}, {0, 90}, {900, 150});
        Fill(band, Color::FromRgba8(239, 230, 212), 20);
        stats._winPercentText = &Label(band.GetTransform(), "Win Ratio : 0 % ", {0.5f, 0.5f}, {0, 32},
                                       {860, 60}, 44, Palette::PanelHeader, true);
        stats._remainingPointText = &Label(band.GetTransform(), "Won 0 points", {0.5f, 0.5f}, {0, -36},
                                           {860, 56}, 38, Palette::TextDark);
        menu._statisticsPanel = panel.root;
    }
    // Card designs: the front and the back, each stepped by its button.
    {
        PanelStyle::StyledPanel panel = Panel(panels, "CardDesignPanel", {1100, 700}, "Card designs");
        Transform& body = *panel.body;
        struct Side {
            const char* caption;
            float x;
            bool front;
        };
        // Both sides are built alike, 260 to the left and right of the middle, and the flag
        // decides which selection component the button gets. That component receives the holder
        // and not the sample picture inside it.
        for (Side side : {Side{"Card face", -260, true}, Side{"Card back", 260, false}}) {
            Label(body, side.caption, {0.5f, 1}, {side.x, -40}, {400, 56}, 40, Palette::TextDark, true);
            RectTransform& holder = Style::MakeRect(body, std::string(side.caption) + " Samples");
            holder.Place({0.5f, 0.5f}, {side.x, 10}, {200, 280});
            PictureAt(holder.GetTransform(), "Sample", "", {0.5f, 0.5f}, {0, 0}, {200, 280});
            Button& next =
                ButtonAt(body, "Next design", {0.5f, 0}, {side.x, 60}, {320, 96}, Palette::Primary);
            if (side.front)
                next.GetGameObject().AddComponent<CardFrontSelectionButtonScript>().CardsHolderPanel =
                    &holder.GetTransform();
            else
                next.GetGameObject().AddComponent<CardBackSelectionButtonScript>().CardsHolderPanel =
                    &holder.GetTransform();
        }
        menu._cardDesignPanel = panel.root;
    }
    // Rate.
    menu._ratePanel = &RateScript::BuildPanel(panels);
    (void)links;

    // ---- the reward collector, above the panels ----
    Canvas& rewardCanvas = Style::MakeCanvas("RewardCanvas", kRewardCanvasOrder);
    RewardCollectingScript& collector = RewardCollectingScript::Build(rewardCanvas, &coins.GetTransform());
    // The collector belongs to this scene; once it is gone the gift is paid without the panel.
    WeakRef<RewardCollectingScript> c = &collector;
    // The hook is static and outlives this scene, so it keeps a weak reference by value and tests
    // it at each call. Building the menu again replaces the hook with one for the new collector.
    ZeltoOfflinePluginHelper::ShowCollectPanel = [c](const std::string& image, int amount,
                                                     std::function<void()> done) {
        if (RewardCollectingScript* collector = c.Get())
            collector->ShowPanelToCollectCoin(image, amount, std::move(done), false);
        else {
            // The coins are added before the callback runs, so a callback that reads the balance
            // finds the new amount. The callback may be empty, hence the test.
            Currency::IncreaseCurrency(ECurrency::coin, amount);
            if (done) done();
        }
    };

    GameObject::Create("ResumeScene").AddComponent<ResumeScene>();
}
