#include <string>
#include <vector>

#include "engine/core/BoxCollider2D.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "table/GameManagerRummy.h"
#include "table/IndicatorsForArrangedRummy.h"
#include "table/PanelContentRummy.h"
#include "table/RummyScene.h"
#include "table/ScoreBoardRummy.h"
#include "table/SettingsRummy.h"
#include "table/SingleBottomIndicator.h"
#include "table/TablePicturesRummy.h"
#include "table/ThrownCardScroller.h"
#include "table/TouchManagerRummy.h"
#include "table/UIManagerRummy.h"

namespace table {

namespace {

// Keeps the table screen's button subscriptions alive as long as the screen.
class ScreenButtonLinks final : public Component {
public:
    std::vector<Event<>::Subscription> Clicks;
};

constexpr int kScreenCanvasOrder = 20;
constexpr int kHistoryCanvasOrder = 30;

Text& LabelAt(Transform& parent, const std::string& text, Vector2 at, Vector2 size, float fontSize, Color color,
              bool bold = true) {
    Text& label = Style::MakeLabel(parent, text, fontSize, color, bold);
    label.GetRectTransform().Place({0.5f, 0.5f}, at, size);
    label.SetRaycastTarget(false);
    return label;
}

Button& ButtonAt(Transform& parent, const std::string& text, Vector2 anchor, Vector2 at, Vector2 size, Color color) {
    Button& button = Style::MakeButton(parent, text, color, size);
    button.GetGameObject().GetComponent<RectTransform>()->Place(anchor, at, size);
    return button;
}

Image& PanelAt(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size, Color color) {
    Image& panel = Style::MakePanel(parent, name, color);
    panel.GetRectTransform().Place(anchor, at, size);
    panel.SetRaycastTarget(false);
    return panel;
}

// A pile's marked place on the felt and its touch area.
GameObject& PileArea(SceneManager& scenes, const char* name, const char* tag) {
    GameObject& area = scenes.CreateObject(name);
    area.SetTag(tag);
    auto& slot = area.AddComponent<SpriteRenderer>();
    slot.SetSprite(TablePicturesRummy::kPileSlot);
    slot.SetSortingOrder(-20);
    auto& collider = area.AddComponent<BoxCollider2D>();
    collider.Size = {1.75f, 2.45f};
    return area;
}

void BuildTicks(Transform& root, IndicatorsForArrangedRummy& ticks, ScreenButtonLinks& links) {
    // Left of the score button, clear of the top bar's buttons on a 4:3 screen too.
    Image& panel = PanelAt(root, "TicksPanel", {1, 1}, {-585, -62}, {560, 92}, Color::FromRgba8(10, 40, 28, 220));
    Transform& p = panel.GetTransform();
    Text* labels[3] = {};
    GameObject* tickObjects[3] = {};
    GameObject* rows[3] = {};
    const char* names[3] = {"First life", "Second life", "0 point"};
    for (int i = 0; i < 3; ++i) {
        RectTransform& row = Style::MakeRect(p, std::string("Row") + std::to_string(i));
        row.Place({0.5f, 0.5f}, {-182.0f + 182.0f * static_cast<float>(i), 0}, {180, 80});
        Image& box = PanelAt(row.GetTransform(), "Box", {0.5f, 0.5f}, {-64, 0}, {44, 44}, Color::FromRgba8(255, 255, 255, 60));
        Image& tick = PanelAt(box.GetTransform(), "Tick", {0.5f, 0.5f}, {0, 0}, {40, 40}, Palette::Success);
        tick.SetPicture(TablePicturesRummy::kTick);
        tick.SetType(Image::Type::Simple);
        tickObjects[i] = &tick.GetGameObject();
        labels[i] = &LabelAt(row.GetTransform(), names[i], {24, 0}, {128, 64}, 26, Palette::TextLight);
        labels[i]->SetWrap(true);  // "Set of four cards" takes two lines
        rows[i] = &row.GetGameObject();
    }
    ticks.PureRun = labels[0];
    ticks.PureRun2 = labels[1];
    ticks.ZeroPointText = labels[2];
    ticks.PureRunTick = tickObjects[0];
    ticks.PureRun2Tick = tickObjects[1];
    ticks.PureRun2Row = rows[1];
    ticks.ZeroPointTick = tickObjects[2];
    ticks.IndicatorsForAchievedSets = &panel.GetGameObject();
    for (GameObject* t : tickObjects) t->SetActive(false);

    // The top bar runs from the left edge: menu, points, coins per point, then this button, so
    // nothing overlaps however narrow the screen.
    Button& show = ButtonAt(root, "Lives", {0, 1}, {726, -50}, {130, 76}, Palette::Secondary);
    ticks.AchievedShowButton = &show;
    IndicatorsForArrangedRummy* t = &ticks;
    links.Clicks.push_back(show.OnClick().Subscribe([t] { t->StartAchieved(); }));
    show.GetGameObject().SetActive(false);
}

void BuildDiscardHistory(ThrownCardScroller& history, ScreenButtonLinks& links) {
    Canvas& canvas = Style::MakeCanvas("DiscardHistoryCanvas", kHistoryCanvasOrder);
    Transform& root = canvas.GetTransform();
    Image& overlay = Style::MakeOverlay(root);
    auto& overlayButton = overlay.GetGameObject().AddComponent<Button>();
    history.OverlayPanel = &overlay.GetGameObject();

    // A solid band behind the strip, so the cards read against it rather than the table.
    Image& band = Style::MakePanel(root, "HistoryBand", Color::FromRgba8(8, 42, 28));
    band.GetGameObject().SetActive(false);  // hidden before the strip goes in: it wakes when shown
    band.GetRectTransform().Place({0.5f, 0.5f}, {0, 100}, {1560, 300});
    band.SetRaycastTarget(false);
    history.ScrollPanelObject = &band.GetGameObject();
    // The strip and its title are made when the history first opens (most games never open it).
    ThrownCardScroller* h = &history;
    Transform* bandTransform = &band.GetTransform();
    band.GetGameObject().AddComponent<PanelContentRummy>([h, bandTransform] {
        ScrollView& scroll = Style::MakeScrollView(*bandTransform, {1500, 200}, false);
        scroll.GetGameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -20}, {1500, 200});
        h->ScrollPanel = &scroll;
        h->Container = scroll.Content();
        LabelAt(*bandTransform, "Discarded cards", {0, 110}, {600, 50}, 34, Palette::TextLight);
    });

    // The toggle sits beside the discard pile (world x 1.8, y 0.9 at 90 canvas units a unit).
    Button& toggle = ButtonAt(root, "History", {0.5f, 0.5f}, {330, 80}, {150, 64}, Color::FromRgba8(20, 70, 48));
    if (Text* label = Style::ButtonLabel(toggle)) label->SetFontSize(26);
    history.ToggleButton = &toggle;
    links.Clicks.push_back(toggle.OnClick().Subscribe([h] { h->ToggleExpandCollapse(); }));
    links.Clicks.push_back(overlayButton.OnClick().Subscribe([h] {
        if (h->Expanded()) h->ToggleExpandCollapse();
    }));
    overlay.GetGameObject().SetActive(false);
    toggle.GetGameObject().SetActive(false);
}

}  // namespace

void BuildTableScreenObjects(SceneManager& scenes) {
    TablePicturesRummy::RegisterAll();
    GameObject& screenObject = scenes.CreateObject("UIManagerRummy");
    auto& ui = screenObject.AddComponent<UIManagerRummy>();
    screenObject.AddComponent<TouchManagerRummy>();
    auto& links = screenObject.AddComponent<ScreenButtonLinks>();

    // The ribbons under the human's groups are made on demand by the game manager's pool.
    if (GameManagerRummy* game = GameManagerRummy::GetInstance())
        game->BottomIndicator = [](Transform* parent) {
            GameObject& o = GameObject::Create("BottomIndicator", parent);
            // Hidden before it is built: a ribbon no group ever uses never wakes its pieces.
            o.SetActive(false);
            auto& ribbon = o.AddComponent<SingleBottomIndicator>();
            ribbon.Build();
            return &ribbon;
        };

    // Piles: their places on the felt and their touch areas.
    GameObject& drawArea = PileArea(scenes, "DrawPileArea", TouchManagerRummy::kDrawPileTag);
    GameObject& thrownArea = PileArea(scenes, "ThrownPileArea", TouchManagerRummy::kThrownPileTag);
    ui.ShuffledDeckPos = {-1.8f, 0.9f, 0};
    ui.ThrowingPosition = {1.8f, 0.9f, 0};
    drawArea.GetTransform().SetPosition({ui.ShuffledDeckPos.x, ui.ShuffledDeckPos.y, 5});
    thrownArea.GetTransform().SetPosition({ui.ThrowingPosition.x, ui.ThrowingPosition.y, 5});

    Canvas& canvas = Style::MakeCanvas("TableScreenCanvas", kScreenCanvasOrder);
    Transform& root = canvas.GetTransform();
    UIManagerRummy* u = &ui;

    // Top left: the menu and the human's points.
    Button& settings = ButtonAt(root, "Menu", {0, 1}, {90, -50}, {150, 76}, Palette::PanelHeader);
    ui.SettingsButton = &settings;
    links.Clicks.push_back(settings.OnClick().Subscribe([] {
        TableLinksRummy::Panels().HideBannerOnTop(false);
        if (SettingsRummy* panel = SettingsRummy::GetInstance()) panel->ShowPanel();
    }));
    // Top right, beside the joker display (the top centre is a seat's place): the score panel.
    Button& scores = ButtonAt(root, "Scores", {1, 1}, {-235, -50}, {120, 76}, Palette::PanelHeader);
    if (Text* label = Style::ButtonLabel(scores)) label->SetFontSize(28);
    ui.ScoreButton = &scores;
    links.Clicks.push_back(scores.OnClick().Subscribe([] {
        if (ScoreBoardRummy* board = ScoreBoardRummy::GetInstance()) board->ShowScoreBoard(true);
    }));
    scores.GetGameObject().SetActive(false);
    Image& points = PanelAt(root, "PointsPanel", {0, 1}, {290, -50}, {230, 76}, Color::FromRgba8(10, 40, 28, 220));
    ui.PointsPanel = &points.GetGameObject();
    ui.HumanPlayerTotalPointText = &LabelAt(points.GetTransform(), "Points : 80", {0, 0}, {220, 60}, 32, Palette::TextLight);

    // Then the coins per point.
    Image& rate = PanelAt(root, "CoinPerPoint", {0, 1}, {533, -50}, {236, 64}, Color::FromRgba8(10, 40, 28, 220));
    Image& coin = PanelAt(rate.GetTransform(), "PerPointIcon", {0, 0.5f}, {34, 0}, {46, 46}, Color::White());
    coin.SetPicture("coin");
    coin.SetType(Image::Type::Simple);
    coin.SetPreserveAspect(true);
    ui.PerPointIcon = &coin.GetGameObject();
    ui.CoinPerPointText = &LabelAt(rate.GetTransform(), "", {24, 0}, {180, 56}, 30, Palette::Primary);

    // Top right: the wild joker of this game.
    Image& joker = PanelAt(root, "JokerInDisplayPanel", {1, 1}, {-90, -120}, {150, 220}, Color::FromRgba8(10, 40, 28, 220));
    LabelAt(joker.GetTransform(), "Joker", {0, 84}, {140, 40}, 28, Palette::Primary);
    Image& jokerCard = PanelAt(joker.GetTransform(), "JokerCard", {0.5f, 0.5f}, {0, -16}, {112, 157}, Color::White());
    jokerCard.SetType(Image::Type::Simple);
    jokerCard.SetPreserveAspect(true);
    ui.JokerInDisplayPanel = &joker.GetGameObject();
    ui.JokerInDisplayImage = &jokerCard;
    joker.GetGameObject().SetActive(false);
    Image& indicator = PanelAt(root, "JokerIndicatorCard", {1, 1}, {-90, -330}, {112, 157}, Color::White());
    indicator.SetType(Image::Type::Simple);
    indicator.SetPreserveAspect(true);
    ui.JokerIndicatorCard = &indicator.GetGameObject();
    ui.JokerIndicatorImage = &indicator;
    Text& round = LabelAt(root, "Round 1", {0, 440}, {300, 50}, 30, Palette::TextLight);
    ui.RoundNumberNepaliRummy = &round.GetGameObject();

    // Above the fan on the right: the actions on the selection and the show.
    const Vector2 actionSize{230, 86};
    // Held to the right edge, so a 4:3 screen does not cut them off.
    Button& discard = ButtonAt(root, "Discard", {1, 0.5f}, {-140, -140}, actionSize, Palette::Danger);
    Button& group = ButtonAt(root, "Group", {1, 0.5f}, {-140, -140}, actionSize, Palette::Secondary);
    Button& show = ButtonAt(root, "Show", {1, 0.5f}, {-390, -140}, actionSize, Palette::Success);
    Button& submit = ButtonAt(root, "Submit", {1, 0.5f}, {-405, -140}, {260, 86}, Palette::Primary);
    ui.ThrowButton = &discard;
    ui.GroupButton = &group;
    ui.ShowButton = &show;
    ui.ArrangeSubmitButton = &submit;
    links.Clicks.push_back(discard.OnClick().Subscribe([u] { u->ThrowButtonPressed(); }));
    links.Clicks.push_back(group.OnClick().Subscribe([] {
        if (TouchManagerRummy* touch = TouchManagerRummy::GetInstance()) touch->Group();
    }));
    links.Clicks.push_back(show.OnClick().Subscribe([u] { u->GameSubmitButtonPressed(); }));
    links.Clicks.push_back(submit.OnClick().Subscribe([u] { u->ArrangeAndSubmitCardsOfHuman(); }));

    GameObject& ticksObject = scenes.CreateObject("IndicatorsForArrangedRummy");
    auto& ticks = ticksObject.AddComponent<IndicatorsForArrangedRummy>();
    BuildTicks(root, ticks, links);
    ui.Ticks = &ticks;

    GameObject& historyObject = scenes.CreateObject("ThrownCardScroller");
    auto& history = historyObject.AddComponent<ThrownCardScroller>();
    BuildDiscardHistory(history, links);
    ui.DiscardHistory = &history;

    for (Button* b : {&discard, &group, &show, &submit}) b->GetGameObject().SetActive(false);
}

}  // namespace table
