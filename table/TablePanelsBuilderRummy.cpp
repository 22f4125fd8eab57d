/*
 * Builds the table's end-of-game views and pop-ups in code and hands their pieces to the
 * components that run them. BuildTablePanelObjects, at the end, is the way in: it makes the owner
 * and its store of click subscriptions, then the board, the presentation that points to it, and
 * the rest. The board and the presentation are made at once, except for the insides of the board's
 * rows; those and the other pop-ups are closures kept in PanelContentRummy and run later. The
 * closures hold plain pointers to components made here, so these have to be alive when a panel is
 * filled.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/CardArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeshRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "table/DisplayCardsWithScoreRummy.h"
#include "table/GameSceneExitPanelScript.h"
#include "table/GameShowingPanelScript.h"
#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PanelContentRummy.h"
#include "table/ResultBoardItem.h"
#include "table/ResultCardStrip.h"
#include "table/ResultsPicturesRummy.h"
#include "table/RummyScene.h"
#include "table/ScoreBoardRummy.h"
#include "table/TableMessageBoxRummy.h"
#include "table/TablePanelsRummy.h"
#include "table/WindowsHandlerRummy.h"
#include "table/WinnerTrophyRummy.h"
#include "ui/Animator.h"
#if RUMMY_UI_AVAILABLE
#include "ui/ChangeHeightOfThePanel.h"
#endif

namespace table {

namespace {

// Canvas orders of the end of a game and the pop-ups; the table screen sits at 20-40, the
// starting panel at 80 and the settings at 90.
constexpr int kPresentationCanvasOrder = WinnerTrophyRummy::kProfileSortingOrder;
// A higher order lies over a lower one: the score panel (75) covers the board (70), the pop-ups
// (95) cover the starting panel and the settings, and a message (98) covers each of those. A new
// canvas needs a number that keeps this order.
constexpr int kBoardCanvasOrder = 70;
constexpr int kScoreCanvasOrder = 75;
constexpr int kPanelsCanvasOrder = 95;
constexpr int kMessageCanvasOrder = 98;

// Keeps the builder's button subscriptions alive as long as the object.
class PanelClicks final : public Component {
public:
    std::vector<Event<>::Subscription> Clicks;
};

// The position is measured from the parent's centre; a caller that wants another anchor places the
// label again, as the board's column heads do. Touches pass through the text, so a label never
// takes a click meant for what lies under it.
Text& Label(Transform& parent, const std::string& text, Vector2 at, Vector2 size, float fontSize, Color color,
            bool bold = true) {
    Text& label = Style::MakeLabel(parent, text, fontSize, color, bold);
    label.GetRectTransform().Place({0.5f, 0.5f}, at, size);
    label.SetRaycastTarget(false);
    return label;
}

// Also measured from the parent's centre. The board's two buttons are placed a second time to hang
// on its bottom edge instead.
Button& ButtonAt(Transform& parent, const std::string& text, Vector2 at, Vector2 size, Color color) {
    Button& button = Style::MakeButton(parent, text, color, size);
    button.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
    return button;
}

// A full-screen root with a dimmed backdrop and a titled panel in the middle.
struct Popup {
    GameObject* Root = nullptr;
    Transform* Box = nullptr;
    Text* Title = nullptr;
};

// Every pop-up starts hidden: its root is made inactive before anything goes inside, so its
// components wake (Awake, OnEnable) the first time it is shown, not at every table's build only
// to be disabled again.
Popup MakePopup(Transform& canvas, const std::string& name, const std::string& title, Vector2 size) {
    RectTransform& root = Style::MakeRect(canvas, name);
    root.GetGameObject().SetActive(false);
    root.Stretch();
    Style::MakeOverlay(root.GetTransform());
    Image& panel = Style::MakeTitledPanel(root.GetTransform(), title, size);
    panel.GetRectTransform().Place({0.5f, 0.5f}, {0, 0}, size);
    root.GetGameObject().AddComponent<Animator>();
    // The title is looked up while the panel holds only what MakeTitledPanel put there, so the
    // first text found is the heading. Once labels or buttons are added, the same search could
    // find one of theirs.
    Popup popup{&root.GetGameObject(), &panel.GetTransform(),
                panel.GetGameObject().GetComponentInChildren<Text>(true)};
    return popup;
}

// A pop-up most games never open: its root (with the Animator the open flag goes to) is made
// now, its backdrop, panel and what `fill` puts in when first needed (see PanelContentRummy).
GameObject& MakePopupFilledLater(Transform& canvas, const std::string& name, std::string title, Vector2 size,
                                 std::function<void(const Popup&)> fill) {
    RectTransform& root = Style::MakeRect(canvas, name);
    GameObject* object = &root.GetGameObject();
    object->SetActive(false);
    root.Stretch();
    object->AddComponent<Animator>();
    // The closure runs after this function has returned, so it owns its title and fill and reaches
    // the root by pointer. Inside, the backdrop is made before the panel so that the panel lies
    // over it, and fill comes last, when the box and the heading it is given exist.
    object->AddComponent<PanelContentRummy>([object, title = std::move(title), size, fill = std::move(fill)] {
        Transform& t = object->GetTransform();
        Style::MakeOverlay(t);
        Image& panel = Style::MakeTitledPanel(t, title, size);
        panel.GetRectTransform().Place({0.5f, 0.5f}, {0, 0}, size);
        fill(Popup{object, &panel.GetTransform(), panel.GetGameObject().GetComponentInChildren<Text>(true)});
    });
    // Only the root exists at this point. Pointers to anything inside have to be stored by fill
    // itself, as the score panel and the message box do.
    return *object;
}

// ---------------------------------------------------------------- winner's presentation

WinnerTrophyRummy& BuildPresentation(SceneManager& scenes, DisplayCardsWithScoreRummy& board) {
    // The component gets an object of its own instead of sitting on one of the two panels below,
    // so it is awake while both are hidden and can show them.
    GameObject& object = scenes.CreateObject("WinnerTrophyRummy");
    auto& trophy = object.AddComponent<WinnerTrophyRummy>();
    Canvas& canvas = Style::MakeCanvas("PresentationCanvas", kPresentationCanvasOrder);
    Transform& root = canvas.GetTransform();
    trophy.PresentationCanvas = &canvas;
    trophy.Board = &board;

    // Both start hidden, made inactive before they are filled (see MakePopup).
    RectTransform& crack = Style::MakeRect(root, "ScreenCracked");
    crack.GetGameObject().SetActive(false);
    crack.Stretch();
    auto& crackImage = crack.GetGameObject().AddComponent<Image>();
    crackImage.SetPicture(ResultsPicturesRummy::kCracked);
    crackImage.SetType(Image::Type::Simple);
    // None of the presentation's pictures takes touches, nor does its text, so the effect does not
    // block what lies under it. A picture added here needs the same setting.
    crackImage.SetRaycastTarget(false);
    trophy.ScreenCracked = &crack.GetGameObject();

    RectTransform& declare = Style::MakeRect(root, "DeclarePanelForAnimation");
    declare.GetGameObject().SetActive(false);
    declare.Stretch();
    Image& dim = Style::MakeOverlay(declare.GetTransform(), Color::FromRgba8(0, 0, 0, 150));
    dim.SetRaycastTarget(false);
    RectTransform& cup = Style::MakeRect(declare.GetTransform(), "WinnerTrophy");
    cup.Place({0.5f, 0.5f}, {0, 330}, {230, 230});
    auto& cupImage = cup.GetGameObject().AddComponent<Image>();
    cupImage.SetPicture(ResultsPicturesRummy::kTrophy);
    cupImage.SetType(Image::Type::Simple);
    cupImage.SetPreserveAspect(true);
    cupImage.SetRaycastTarget(false);
    trophy.WinnerTrophy = &cup.GetGameObject();
    // The result on a ribbon under the profile.
    Image& ribbon = Style::MakePanel(declare.GetTransform(), "WinnerRibbon", Palette::PanelHeader);
    ribbon.GetRectTransform().Place({0.5f, 0.5f}, {0, -330}, {720, 140});
    // Half the ribbon's height of 140, which makes both ends full half circles; change the two
    // together. The text box inside, 680 by 120, stays 20 clear of the ends and 10 clear of the
    // top and bottom.
    ribbon.SetCornerRadius(70);
    ribbon.SetOutline(Palette::Primary, 6);
    ribbon.SetRaycastTarget(false);
    Text& winnerText = Label(ribbon.GetTransform(), "", {0, 0}, {680, 120}, 88, Palette::Primary);
    winnerText.SetShadow(Color{0, 0, 0, 0.55f});
    trophy.WinnerText = &winnerText;
    trophy.DeclarePanelForAnimation = &declare.GetGameObject();
    return trophy;
}

// ---------------------------------------------------------------- results board

constexpr float kRowWidth = 1680;
constexpr float kRowHeight = 130;
// Column centres measured from the row's middle, where the row reaches 840 to each side. The face
// ring, 108 wide at -775, starts at -829, and the result plate, 150 wide at 755, ends at 830, so
// both stay inside. The board's column heads use the same numbers, so a change here moves a head
// and its cells together.
constexpr float kFaceX = -775, kNameX = -600, kCardsX = -45, kPointsX = 470, kCoinsX = 615, kResultX = 755;

// What a row holds, made when the row is first filled (a table of fewer seats never fills its
// last rows; see PanelContentRummy).
void FillRow(ResultBoardItem& item) {
    Transform& row = item.GetTransform();

    Image& ring = Style::MakePanel(row, "FaceRing", Palette::Primary);
    ring.GetRectTransform().Place({0.5f, 0.5f}, {kFaceX, 0}, {108, 108});
    // A radius of half the side turns the square into a circle. The face inside is 98 wide with
    // radius 49, which leaves a band of 5 showing all round.
    ring.SetCornerRadius(54);
    ring.SetShadow(Color::Clear());
    Image& face = Style::MakePanel(ring.GetTransform(), "Face", Palette::Field);
    face.GetRectTransform().Place({0.5f, 0.5f}, {0, 0}, {98, 98});
    face.SetCornerRadius(49);
    face.SetShadow(Color::Clear());
    item.Face = &face;
    item.PlayerName = &Label(row, "", {kNameX, 0}, {210, 60}, 36, Palette::TextDark);
    // A long name shrinks to fit its box, with 22 as the smallest size, instead of running into
    // the cards.
    item.PlayerName->SetBestFit(true, 22);

    RectTransform& holder = Style::MakeRect(row, "CardPanel");
    // The width comes from the item, so the row's own code and the holder agree on how much room
    // the cards have.
    holder.Place({0.5f, 0.5f}, {kCardsX, 0}, {item.CardPanelWidth, kRowHeight});
    item.CardPanel = &holder.GetTransform();
    // The cards are drawn by one widget on the holder, each where a picture of its own would be.
    auto& strip = holder.GetGameObject().AddComponent<ResultCardStrip>();
    strip.CardSize = {100, 140};
    strip.CardScale = ResultBoardItem::kCardScale;
    item.CardStrip = &strip;

    item.PointText = &Label(row, "", {kPointsX, 0}, {140, 60}, 44, Palette::TextDark);
    Image& coinIcon = Style::MakePanel(row, "CoinIcon", Palette::Primary);
    // The icon and the amount share the coin column: the icon is centred at 615 - 72 = 543 and
    // ends at 558, and the amount's box, 130 wide around 629, starts at 564. Moving kCoinsX moves
    // both.
    coinIcon.GetRectTransform().Place({0.5f, 0.5f}, {kCoinsX - 72, 0}, {30, 30});
    coinIcon.SetCornerRadius(15);
    coinIcon.SetOutline(Palette::PrimaryDark, 3);
    coinIcon.SetShadow(Color::Clear());
    item.CoinText = &Label(row, "", {kCoinsX + 14, 0}, {130, 60}, 40, Palette::TextDark);
    item.CoinText->SetBestFit(true, 22);
    Image& resultPlate = Style::MakePanel(row, "ResultPlate", Color::FromRgba8(40, 36, 34));
    resultPlate.GetRectTransform().Place({0.5f, 0.5f}, {kResultX, 0}, {150, 56});
    resultPlate.SetCornerRadius(28);
    resultPlate.SetShadow(Color::Clear());
    item.WinLossText =
        &Label(resultPlate.GetTransform(), "", {0, 0}, {138, 50}, 32, ResultBoardItem::kLossColor);
    // The result stays on one line and shrinks inside its plate, since a second line would not fit
    // a plate 56 high.
    item.WinLossText->SetWrap(false);
    item.WinLossText->SetBestFit(true, 20);
}

// y: the row's centre below the board's top edge.
ResultBoardItem& BuildRow(Transform& parent, int index, float y) {
    Image& background =
        Style::MakePanel(parent, "Row" + std::to_string(index), Color::FromRgba8(255, 255, 255, 235));
    // Anchored to the top middle of the board, so y is negative and a row keeps its distance from
    // the top edge when the board's height changes.
    background.GetRectTransform().Place({0.5f, 1}, {0, y}, {kRowWidth, kRowHeight});
    background.SetShadow(Color{0, 0, 0, 0.12f}, {0, -3});
    auto& item = background.GetGameObject().AddComponent<ResultBoardItem>();
    item.Background = &background;
    ResultBoardItem* i = &item;
    // The closure's component and the item sit on the same object, so the captured pointer lasts
    // as long as the closure. Face, PlayerName, CardStrip and the other parts are set by FillRow,
    // not here: the content has to be made before a row's values are written.
    background.GetGameObject().AddComponent<PanelContentRummy>([i] { FillRow(*i); });
    background.GetGameObject().SetActive(false);
    return item;
}

DisplayCardsWithScoreRummy& BuildBoard(SceneManager& scenes) {
    GameObject& object = scenes.CreateObject("DisplayCardsWithScoreRummy");
    auto& board = object.AddComponent<DisplayCardsWithScoreRummy>();
    Canvas& canvas = Style::MakeCanvas("ResultsCanvas", kBoardCanvasOrder);
    Popup popup = MakePopup(canvas.GetTransform(), "WinnerPanel", "Results", {1760, 1000});
    Transform& box = *popup.Box;
    const Color columns = Palette::Muted;
    // Everything hangs from the top or stands on the bottom, so the board can fit its rows.
    auto column = [&](const char* name, float x, float width) {
        // Label places the head from the centre first; the second Place is the one that counts and
        // hangs it 145 below the top edge.
        Label(box, name, {x, 0}, {width, 44}, 30, columns)
            .GetRectTransform()
            .Place({0.5f, 1}, {x, -145}, {width, 44});
    };
    // One head serves both the face and the name: (-775 - 600) / 2 + 10 gives -677.5, and with a
    // width of 300 it spans -827.5 to -527.5.
    column("Player", (kFaceX + kNameX) / 2 + 10, 300);
    column("Cards", kCardsX, 300);
    column("Points", kPointsX, 160);
    column("Coins", kCoinsX, 160);
    column("Result", kResultX, 160);
    // The first row's centre is 238 below the top, so with a height of 130 its upper edge is at
    // 173, just under the heads, which end at 167. Each further row is one kRowStep lower. Pushing
    // in this order makes index i the i-th row from the top.
    for (int i = 0; i < 5; ++i)
        board.PlayersPosition.push_back(
            &BuildRow(box, i, -238 - DisplayCardsWithScoreRummy::kRowStep * static_cast<float>(i)));
    board.CurrentPoints = &Label(box, "", {0, 0}, {800, 50}, 32, Palette::Muted, false);
    board.CurrentPoints->GetRectTransform().Place({0.5f, 0}, {0, 60}, {800, 50});
    board.NewGame = &ButtonAt(box, "New Game", {0, 0}, {380, 96}, Palette::Success);
    // Replaces the centre placing from ButtonAt with one from the bottom edge, so the buttons
    // follow that edge when the board is resized. At 210 to either side and 380 wide, the two
    // leave a gap of 40.
    board.NewGame->GetComponent<RectTransform>()->Place({0.5f, 0}, {210, 63}, {380, 96});
    board.HomeButton = &ButtonAt(box, "Home", {0, 0}, {380, 96}, Palette::Secondary);
    board.HomeButton->GetComponent<RectTransform>()->Place({0.5f, 0}, {-210, 63}, {380, 96});
    // Box is the titled panel itself, whose size can change; WinnerPanel is the root around it,
    // which also holds the backdrop and is what gets shown or hidden.
    board.Box = box.GetGameObject().GetComponent<RectTransform>();
    board.WinnerPanel = popup.Root;
    return board;
}

// ---------------------------------------------------------------- score panel

ScoreBoardRummy& BuildScoreBoard(SceneManager& scenes) {
    GameObject& object = scenes.CreateObject("ScoreBoardRummy");
    auto& score = object.AddComponent<ScoreBoardRummy>();
    Canvas& canvas = Style::MakeCanvas("ScoreCanvas", kScoreCanvasOrder);
    ScoreBoardRummy* s = &score;
    score.ScorePanel = &MakePopupFilledLater(canvas.GetTransform(), "ScorePanel", "Score", {900, 700},
                                             [s](const Popup& popup) {
        Transform& box = *popup.Box;
        RectTransform& info = Style::MakeRect(box, "WinnerInfoPanel");
        info.Place({0.5f, 0.5f}, {0, -10}, {820, 420});
        // The lines are centred at 150, 76, 2, -72 and -146. Each is 64 high, which leaves 10
        // between them, and the last ends at -178, inside the holder's lower edge at -210. Only
        // the first line is bold.
        for (int i = 0; i < 5; ++i)
            s->SeatLines.push_back(&Label(info.GetTransform(), "", {0, 150 - 74 * static_cast<float>(i)},
                                          {800, 64}, 38, Palette::TextDark, i == 0));
        s->WinnerInfoPanel = &info.GetGameObject();
        s->Resume = &ButtonAt(box, "Resume", {0, -260}, {380, 96}, Palette::Success);
        // Takes the same place as Resume and is hidden below, so the panel starts with Resume
        // alone. Showing one of them calls for hiding the other.
        s->NextRound = &ButtonAt(box, "Next Round", {0, -260}, {380, 96}, Palette::Primary);
        s->NextRound->GetGameObject().SetActive(false);
        // Comes after both buttons are stored, because they did not exist before this closure ran.
        s->TakeButtons();
    });
    return score;
}

// ---------------------------------------------------------------- exit, rules, resume

constexpr const char* kRulesText =
    "Make groups of your 13 cards and be the first to show.\n\n"
    "Pure run: three or more cards in a row of one suit, no joker (7 8 9 of hearts).\n"
    "Impure run: a run that uses a joker in place of a card.\n"
    "Set: three or four cards of one rank in different suits.\n\n"
    "You may show when your hand holds a pure run (first life), a second run (second life), "
    "and every other card in runs or sets. A single card left over is allowed.\n\n"
    "Each turn draw one card from the closed pile or the open pile, then throw one card.\n"
    "The turned-up card fixes the wild joker rank; printed jokers are wild too.\n\n"
    "Losers pay the points of their cards outside melds: ace 1, two to nine face value, "
    "ten and court cards 10, jokers 0. A hand without a pure run pays 80; nobody pays more than 80.";

void FillExitPanel(const Popup& popup, TablePanelsRummy& panels, PanelClicks& clicks) {
    Transform& box = *popup.Box;
    Label(box, "Do you want to leave the table?", {0, 85}, {780, 70}, 42, Palette::TextDark);
    RectTransform& area = Style::MakeRect(box, "ButtonArea");
    // Stands on its bottom edge, 30 above the panel's, so a change of height moves only the top.
    // The coin line hangs from that top and the buttons stand on the bottom, so the buttons keep
    // their place while the area folds.
    area.Place({0.5f, 0}, {0, 30}, {800, 192}, {0.5f, 0});
    RectTransform& line = Style::MakeRect(area.GetTransform(), "CoinLine");
    line.Place({0.5f, 1}, {0, -8}, {800, 56}, {0.5f, 1});
    Image& coin = Style::MakePanel(line.GetTransform(), "Coin", Palette::Primary);
    coin.GetRectTransform().Place({0.5f, 0.5f}, {-200, 0}, {40, 40});
    coin.SetCornerRadius(20);
    coin.SetOutline(Palette::PrimaryDark, 4);
    coin.SetShadow(Color::Clear());
    Text& coinText = Label(line.GetTransform(), "", {30, 0}, {420, 56}, 40, Palette::Danger);
    Button& no = Style::MakeButton(area.GetTransform(), "NO", Palette::Secondary, {340, 100});
    no.GetComponent<RectTransform>()->Place({0.5f, 0}, {-190, 30}, {340, 100}, {0.5f, 0});
    Button& yes = Style::MakeButton(area.GetTransform(), "YES", Palette::Danger, {340, 100});
    yes.GetComponent<RectTransform>()->Place({0.5f, 0}, {190, 30}, {340, 100}, {0.5f, 0});

    auto& script = popup.Root->AddComponent<GameSceneExitPanelScript>();
    script.CoinText = &coinText;
    script.ButtonArea = &area;
    script.CoinLine = &line.GetGameObject();
#if RUMMY_UI_AVAILABLE
    auto& height = popup.Root->AddComponent<ChangeHeightOfThePanel>();
    height.ButtonHoldingPanel = &area;
    height.PanelToHideOnMinimize = &line.GetGameObject();
    height.MinimumPanelHeight = 192;
    // At the full height of 252 the coin line covers 188 to 244 above the area's bottom, clear of
    // the buttons at 30 to 130. Folded to 192 it would reach down to 128 and touch them, which is
    // why it is the part to hide when minimised.
    height.MaxPanelHeight = 252;
    script.Height = &height;
#endif
    // Set outside the #if, so the script knows the folded height even when the height component is
    // not built in. It has to equal MinimumPanelHeight and the height the area is placed with.
    script.FoldedHeight = 192;
    TablePanelsRummy* p = &panels;
    // Both answers go to the same method and the argument tells them apart: false for NO, true for
    // YES. The subscriptions are stored on the object that also carries the panels component, so
    // they do not outlast the pointer they use.
    clicks.Clicks.push_back(no.OnClick().Subscribe([p] { p->ExitYesPressed(false); }));
    clicks.Clicks.push_back(yes.OnClick().Subscribe([p] { p->ExitYesPressed(true); }));
}

void FillRulesPanel(const Popup& popup, TablePanelsRummy& panels, PanelClicks& clicks) {
    Transform& box = *popup.Box;
    Text& text = Style::MakeLabel(box, kRulesText, 32, Palette::TextDark, false);
    // The text spans 290 down to -350 around the panel's centre, and the OK button's upper edge is
    // at -360. Longer rules need a smaller font or a taller panel to stay clear of the button.
    text.GetRectTransform().Place({0.5f, 0.5f}, {0, -30}, {1260, 640});
    text.SetWrap(true);
    text.SetAlignment(Text::Alignment::UpperLeft);
    text.SetRaycastTarget(false);
    Button& close = Style::MakeCloseButton(box);
    Button& ok = ButtonAt(box, "OK", {0, -405}, {320, 90}, Palette::Success);
    TablePanelsRummy* p = &panels;
    // The cross and OK both close through TablePanelsRummy instead of switching the root off, so
    // that whatever it does on closing happens either way.
    clicks.Clicks.push_back(close.OnClick().Subscribe([p] { p->ShowRulesPanel(false); }));
    clicks.Clicks.push_back(ok.OnClick().Subscribe([p] { p->ShowRulesPanel(false); }));
}

void FillResumePanel(const Popup& popup, PanelClicks& clicks) {
    Transform& box = *popup.Box;
    Label(box, "You have a game in progress.", {0, 75}, {800, 60}, 42, Palette::TextDark);
    Label(box, "Continue where you left off?", {0, 10}, {800, 56}, 36, Palette::Muted, false);
    Button& newGame = ButtonAt(box, "New Game", {-200, -160}, {360, 100}, Palette::Primary);
    Button& resume = ButtonAt(box, "Continue", {200, -160}, {360, 100}, Palette::Success);
    clicks.Clicks.push_back(newGame.OnClick().Subscribe([] {
        // The starting panel's handler is looked up at the click, not when this panel is filled,
        // so it may be created later or replaced in between. With none in the scene the click has
        // no effect.
        if (auto* starting = GameStartingPanelHandlerRummy::GetInstance()) starting->NewGamePressed();
    }));
    clicks.Clicks.push_back(resume.OnClick().Subscribe([] {
        if (auto* starting = GameStartingPanelHandlerRummy::GetInstance()) starting->ContinueSavedGame();
    }));
}

TableMessageBoxRummy& BuildMessageBox(SceneManager& scenes) {
    GameObject& object = scenes.CreateObject("TableMessageBoxRummy");
    // This object stays active while its panel is hidden, so the box registers itself on waking
    // and can be found before the first message has made anything inside.
    auto& box = object.AddComponent<TableMessageBoxRummy>();
    Canvas& canvas = Style::MakeCanvas("MessageCanvas", kMessageCanvasOrder);
    TableMessageBoxRummy* b = &box;
    box.Panel = &MakePopupFilledLater(canvas.GetTransform(), "MessagePanel", "", {940, 560},
                                      [b](const Popup& popup) {
        Transform& panel = *popup.Box;
        // The heading comes from the titled panel; each message writes its own title into it.
        b->TitleText = popup.Title;
        Text& body = Label(panel, "", {0, 20}, {840, 190}, 40, Palette::TextDark, false);
        body.SetWrap(true);
        b->BodyText = &body;
        b->NoButton = &ButtonAt(panel, "NO", {-210, -170}, {360, 100}, Palette::Secondary);
        // Starts at 210, the same number as kPairX in the message box, which moves the button to 0
        // when it stands alone. Change both together.
        b->YesButton = &ButtonAt(panel, "YES", {210, -170}, {360, 100}, Palette::Success);
        b->WatchAdButton = &ButtonAt(panel, "Watch Video", {-210, -170}, {360, 100}, Palette::Primary);
        b->WatchAdButton->GetGameObject().SetActive(false);
        // Start may have run long before, when there were no buttons to subscribe to. If a message
        // comes before Start, Start subscribes afresh, and the clear in TakeButtons keeps each
        // click single.
        b->TakeButtons();
    });
    return box;
}

void BuildShowArea(SceneManager& scenes) {
    GameObject& area = scenes.CreateObject("GameShowingPanelScript");
    // Left of the draw pile: the right side of the discard pile holds the history toggle.
    area.GetTransform().SetPosition({-4.3f, 0.9f, 0});
    auto& script = area.AddComponent<GameShowingPanelScript>();
    GameObject& picture = scenes.CreateObject("ShowHereImage", &area.GetTransform());
    auto& sprite = picture.AddComponent<SpriteRenderer>();
    sprite.SetSprite(ResultsPicturesRummy::kShowArea);
    // Drawn at the script's own AreaSize, so the picture shows exactly the area the script works
    // with.
    sprite.SetSize(script.AreaSize);
    sprite.SetSortingOrder(5);
    script._showHereImage = &sprite;
    GameObject& label = scenes.CreateObject("ShowHereLabel", &area.GetTransform());
    auto& text = label.AddComponent<TextMeshRenderer>();
    text.SetText("Show");
    text.SetFontSize(0.42f);
    text.SetBold(true);
    text.SetColor(Color::White());
    // One above the picture's 5, so the word is not hidden behind it.
    text.SetSortingOrder(6);
    script.Label = &text;
}

}  // namespace

// The results' and panels' objects.
void BuildTablePanelObjects(SceneManager& scenes) {
    // The pictures of the presentation and the show area, registered once for both.
    ResultsPicturesRummy::RegisterAll();
    GameObject& object = scenes.CreateObject("TablePanelsRummy");
    // The owner and the click store come first because the closures below need their addresses.
    // The board comes before the presentation for the same reason.
    auto& panels = object.AddComponent<TablePanelsRummy>();
    object.AddComponent<WindowsHandlerRummy>();
    auto& clicks = object.AddComponent<PanelClicks>();

    DisplayCardsWithScoreRummy& board = BuildBoard(scenes);
    panels.Board = &board;
    panels.Trophy = &BuildPresentation(scenes, board);
    panels.ScoreBoard = &BuildScoreBoard(scenes);
    Canvas& canvas = Style::MakeCanvas("TablePanelsCanvas", kPanelsCanvasOrder);
    // Most games open none of these: each is filled when first shown.
    TablePanelsRummy* p = &panels;
    // Plain pointers are copied into the closures, which run after this function has returned.
    // Both components live on the TablePanelsRummy object, not on the canvas.
    PanelClicks* c = &clicks;
    panels.ExitPanel = &MakePopupFilledLater(canvas.GetTransform(), "ExitPanel", "Exit", {880, 580},
                                             [p, c](const Popup& popup) { FillExitPanel(popup, *p, *c); });
    panels.RulesPanel = &MakePopupFilledLater(canvas.GetTransform(), "RulesPanel", "Rules", {1400, 960},
                                              [p, c](const Popup& popup) { FillRulesPanel(popup, *p, *c); });
    panels.ResumePanel = &MakePopupFilledLater(canvas.GetTransform(), "ResumePanel", "Welcome Back", {900, 540},
                                               [c](const Popup& popup) { FillResumePanel(popup, *c); });
    panels.MessageBox = &BuildMessageBox(scenes);
    BuildShowArea(scenes);
}

}  // namespace table
