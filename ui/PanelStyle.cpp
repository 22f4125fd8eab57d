/*
 * Builds the pop-up panels in code. MakePanel assembles the shell, from backdrop to empty body,
 * and returns pointers to its pieces; MakeDialogueBox fills that body and hands the widgets to a
 * DialogueBox on the same root. The templates wrap MakeDialogueBox in a callable, so a dialogue is
 * only built when Make runs. MakeMessagePanels gives one template of each kind to a new handler.
 */
#include "ui/PanelStyle.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/AnimatedPanel.h"
#include "ui/DialogueBox.h"
#include "ui/MessagePanelView.h"
#include "ui/MessagePanelsHandler.h"
#include "ui/MessagePanelsLoader.h"
#include "ui/ScenePanelsManager.h"

namespace PanelStyle {

namespace {

RectTransform& Rect(Transform& parent, const std::string& name) {
    return Style::MakeRect(parent, name);
}

// The default radius of 0 leaves square corners, which the title bar's lower edge relies on.
Image& Fill(RectTransform& rect, Color color, float radius = 0) {
    auto& image = rect.GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return image;
}

// A horizontal row that sizes itself to its visible children.
LayoutGroup& Row(RectTransform& rect, float spacing) {
    auto& row = rect.GetGameObject().AddComponent<LayoutGroup>(LayoutGroup::Axis::Horizontal);
    row.SetSpacing(spacing);
    row.SetAlignment(LayoutGroup::Align::Center, LayoutGroup::Align::Center);
    row.SetFitContent(true);
    return row;
}

// Only the width varies: the height stays at Style::ButtonHeight because the footer and the
// message's bottom inset are computed from it.
Button& AnswerButton(Transform& parent, const std::string& name, const std::string& label, Color color,
                     float width = ButtonWidth) {
    Button& button = Style::MakeButton(parent, label, color, {width, Style::ButtonHeight});
    button.GetGameObject().SetName(name);
    return button;
}

}  // namespace

// Every field of the returned StyledPanel is set. The order matters: the AnimatedPanel goes on
// last because it is wired to the backdrop and the close button, which have to exist first.
StyledPanel MakePanel(Transform& parent, const std::string& name, Vector2 cardSize, const std::string& title,
                      AnimationAction open, AnimationAction close) {
    StyledPanel out;
    RectTransform& root = Rect(parent, name);
    root.Stretch();
    GameObject& rootObject = root.GetGameObject();
    // Hidden while it is put together: showing it is what opens it.
    rootObject.SetActive(false);
    out.root = &rootObject;
    rootObject.AddComponent<CanvasGroup>();

    out.overlay = &Style::MakeOverlay(root.GetTransform(), PanelPalette::Backdrop);
    out.overlay->GetGameObject().AddComponent<CanvasGroup>();

    Image& card = Style::MakePanel(root.GetTransform(), "Card", PanelPalette::Card);
    card.GetRectTransform().SetSizeDelta(cardSize);
    out.card = &card;

    // The title bar: a rounded bar with its lower half squared off against the card's body.
    RectTransform& bar = Rect(card.GetTransform(), "Title Panel");
    // Anchored along the card's top edge. A width delta of 0 makes the bar exactly as wide as the
    // card, and the top pivot lets it hang down by TitleBarHeight.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, TitleBarHeight});
    bar.SetAnchoredPosition({0, 0});
    Fill(bar, PanelPalette::TitleBar, Style::CornerRadius * 1.5f);
    RectTransform& squared = Rect(bar.GetTransform(), "Lower Edge");
    // Spans the bar's lower half: half of 112 is 56 units, the size delta adds 2, and the offset
    // of -2 shifts the result down, so it runs from 2 below the bar to its middle.
    squared.SetAnchors({0, 0}, {1, 0.5f});
    squared.SetPivot({0.5f, 0});
    // Reaching two units below the bar: pixel snapping must not let the rounded corners peek out.
    squared.SetSizeDelta({0, 2});
    squared.SetAnchoredPosition({0, -2});
    Fill(squared, PanelPalette::TitleBar).SetRaycastTarget(false);
    out.titleBar = &bar.GetGameObject();

    Text& titleText =
        Style::MakeLabel(bar.GetTransform(), title, Style::TitleSize, PanelPalette::TitleText, true);
    titleText.GetGameObject().SetName("Title");
    // The close button takes 76 units plus a margin of 24, so 100 on the right; an inset of 120
    // keeps the title 20 clear of it. The same inset on the left keeps the title centred on the
    // card.
    titleText.GetRectTransform().Stretch(120, 6, 120, 6);
    // With wrapping off, a long title stays on one line and best fit has to shrink it instead.
    titleText.SetWrap(false);
    titleText.SetBestFit(true, 28);
    titleText.SetShadow(Color{0, 0, 0, 0.35f}, {0, -3});
    out.title = &titleText;

    Button& closeButton =
        Style::MakeButton(bar.GetTransform(), "\xE2\x9C\x95", PanelPalette::CloseButton, {76, 76});
    closeButton.GetGameObject().SetName("Close Button");
    // Anchor and pivot both sit at the middle of the right side, so the offset of -24 is the gap
    // between the button's right edge and the bar's.
    closeButton.GetGameObject().GetComponent<RectTransform>()->Place({1, 0.5f}, {-24, 0}, {76, 76},
                                                                     {1, 0.5f});
    if (auto* image = closeButton.GetGameObject().GetComponent<Image>()) {
        // Half of the 76-unit side, which turns the square button into a circle; change the two
        // together.
        image->SetCornerRadius(38);
        image->SetShadow(Color::Clear());
        image->SetOutline(Color{1, 1, 1, 0.6f}, 3);
    }
    if (Text* x = Style::ButtonLabel(closeButton)) {
        x->SetColor(PanelPalette::TitleText);
        x->SetFontSize(40);
    }
    out.closeButton = &closeButton;

    RectTransform& body = Rect(card.GetTransform(), "Body");
    // The top inset clears the title bar and leaves a gap of 24: 112 + 24 = 136. In a card 540
    // high the body is therefore 540 - 136 - 36 = 368 high.
    body.Stretch(40, 36, 40, TitleBarHeight + 24);
    out.body = &body.GetTransform();

    auto& panel = rootObject.AddComponent<AnimatedPanel>();
    panel.OverlayPanel = &out.overlay->GetGameObject();
    panel.openAnimation = open;
    panel.closeAnimation = close;
    panel.SetCloseButton(&closeButton);
    out.panel = &panel;
    return out;
}

// adConfirmation outranks withPicture when the card size is chosen, and either flag selects the
// large picture. With both flags false the card is 1000 by 540 and the picture 150; with
// adConfirmation set it is 900 by 700 and the picture 230, whatever withPicture says.
DialogueBox* MakeDialogueBox(Transform& parent, const std::string& name, bool withPicture,
                             bool adConfirmation) {
    const Vector2 size = adConfirmation ? CardAdConfirmation
                         : withPicture  ? CardWithPicture
                                        : CardWithoutPicture;
    StyledPanel styled = MakePanel(parent, name, size, "");
    styled.panel->CanCloseWithOverlayPanel = true;  // each record says whether the backdrop closes it
    GameObject& root = *styled.root;
    auto& box = root.AddComponent<DialogueBox>();
    box._titlePanel = styled.titleBar;
    box._titleText = styled.title;
    box.ClosePanelBtn = styled.closeButton;
    box._overlayPanel = styled.overlay;
    box._overlayPanelBtn = &AnimatedPanel::BackdropButton(styled.overlay->GetGameObject());
    box.DefaultSprite = "coin";

    Transform& body = *styled.body;
    const bool picture = withPicture || adConfirmation;
    // Picture on top, the message in the middle, the buttons along the bottom.
    // The plain template keeps a smaller picture for records that name one from the catalogue.
    const float pictureSize = picture ? 230.0f : 150.0f;
    // Where the message starts when a picture is above it. The picture begins 4 units down, so a
    // 230 one ends at 234 and the message starts at 250, leaving a gap of 16; the 150 one gives
    // 154 and 170.
    box.MessageTopInsetWithPicture = pictureSize + 20;
    {
        RectTransform& well = Rect(body, "Picture");
        well.Place({0.5f, 1}, {0, -4}, {pictureSize, pictureSize}, {0.5f, 1});
        Image& image = Fill(well, Color::White());
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        box._imageForMessage = &image;
    }
    RectTransform& messageRect = Rect(body, "Message");
    // The bottom inset is the footer's height plus a gap of 30. The top inset starts at the value
    // for no picture, in step with the ShowImage(false) call at the end.
    messageRect.Stretch(10, Style::ButtonHeight + 30, 10, box.MessageTopInsetWithoutPicture);
    auto& message = messageRect.GetGameObject().AddComponent<Text>();
    message.SetColor(PanelPalette::Body);
    message.SetFontSize(box.DefaultMessageFontSize);
    message.SetWrap(true);
    message.SetBestFit(true, 22);
    message.SetLineSpacing(1.15f);
    message.SetRaycastTarget(false);
    box._messageText = &message;

    RectTransform& footer = Rect(body, "Footer");
    // The 80 is the body's two side insets of 40, so the footer is as wide as the body: 920 in a
    // 1000 card, 820 in the 900 one. If the body's insets change, this must follow.
    footer.Place({0.5f, 0}, {0, 0}, {size.x - 80, Style::ButtonHeight}, {0.5f, 0});
    Row(footer, 36);

    // A row within the footer's row: the footer places the answer group beside the video holder,
    // while the group spaces its own buttons. Hidden buttons therefore take no room in the group.
    RectTransform& buttons = Rect(footer.GetTransform(), "Buttons Panel");
    buttons.SetSizeDelta({ButtonWidth, Style::ButtonHeight});
    Row(buttons, 36);
    box._buttonsPanel = &buttons.GetGameObject();
    Button& positive = AnswerButton(buttons.GetTransform(), "Positive Button", "Yes", PanelPalette::Yes);
    Button& negative = AnswerButton(buttons.GetTransform(), "Negative Button", "No", PanelPalette::No);
    Button& neutral = AnswerButton(buttons.GetTransform(), "Neutral Button", "OK", PanelPalette::Ok);
    box.PositiveButton = &positive;
    box.NegativeButton = &negative;
    box.NeutralButton = &neutral;
    box._positiveButtonText = Style::ButtonLabel(positive);
    box._negativeButtonText = Style::ButtonLabel(negative);
    box._neutralButtonText = Style::ButtonLabel(neutral);

    RectTransform& holder = Rect(footer.GetTransform(), "Reward Video Holder");
    // The holder and the button inside it must have the same width, so the choice between 460 and
    // 420 is repeated below. In the ad card one answer beside the video needs 300 + 36 + 460 =
    // 796, which fits the footer's 820.
    holder.SetSizeDelta({adConfirmation ? 460.0f : 420.0f, Style::ButtonHeight});
    Button& video = AnswerButton(holder.GetTransform(), "Reward Video Button", "\xE2\x96\xB6  Watch Video",
                                 PanelPalette::Video, adConfirmation ? 460.0f : 420.0f);
    box.RewardVideoButton = &video;
    box._rewardVideoButtonHolder = &holder.GetGameObject();
    // These come after the button and picture pointers are assigned, so the box already has its
    // widgets to act on.
    box.HideAllButtons();
    box.ShowImage(false);
    return &box;
}

namespace {
// The lambda keeps id as a bare pointer, so the text must outlive the template; the callers here
// pass string literals, which last for the whole program. The same id becomes the name of each
// dialogue's root object.
std::shared_ptr<MessagePanelTemplate> MakeTemplate(const char* id, bool picture, bool ad) {
    auto t = std::make_shared<MessagePanelTemplate>();
    t->Identifier = id;
    t->Make = [id, picture, ad](Transform& parent) -> MessagePanelView* {
        return MakeDialogueBox(parent, id, picture, ad);
    };
    return t;
}
}  // namespace

std::shared_ptr<MessagePanelTemplate> DialogueWithImageTemplate() {
    return MakeTemplate("DialogueBoxWithImage", true, false);
}
std::shared_ptr<MessagePanelTemplate> DialogueWithoutImageTemplate() {
    return MakeTemplate("DialogueBoxWithOutImage", false, false);
}
std::shared_ptr<MessagePanelTemplate> DialogueAdConfirmationTemplate() {
    // The ad flag alone already decides the card size and the large picture, so the first true
    // does not alter the result.
    return MakeTemplate("DialogueBoxForAdConfirmation", true, true);
}

ScenePanelsManager& MakePanelsManager() {
    GameObject& object = GameObject::Create("ScenePanelsManager");
    return object.AddComponent<ScenePanelsManager>();
}

// Handler and loader sit on one new object. Each call creates another such object with its own
// template instances, so nothing is shared between two handlers made here.
MessagePanelsHandler& MakeMessagePanels(Transform& container) {
    GameObject& object = GameObject::Create("MessagePanelsHandler");
    auto& handler = object.AddComponent<MessagePanelsHandler>();
    handler.DialogueBoxWithImage = DialogueWithImageTemplate();
    handler.DialogueBoxWithOutImage = DialogueWithoutImageTemplate();
    handler.DialogueBoxForAdConfirmation = DialogueAdConfirmationTemplate();
    auto& loader = object.AddComponent<MessagePanelsLoader>();
    loader.ContainerForInstantiateObj = &container;
    return handler;
}

}  // namespace PanelStyle
