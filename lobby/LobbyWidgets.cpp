/*
 * Builds labels, buttons, a background canvas and a loading ring from the shared Style pieces, and
 * opens web pages with a message to fall back on. The label, button and ring builders create their
 * object under the given parent, place it by anchor, offset and size, and return a reference so
 * that the caller can go on styling it. OpenLink stands apart from them: it tries the platform
 * first and turns to the message panels only when no page opened.
 */
#include "lobby/LobbyWidgets.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Platform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/MessagePanelsHandler.h"
#include "ui/PanelMessageDto.h"
#include "ui/PrintLog.h"

namespace LobbyWidgets {

void Links::OnClick(Button& button, std::function<void()> action) {
    // Each call adds a subscription and replaces none, so connecting one button twice runs both
    // actions on a tap.
    Clicks.push_back(button.OnClick().Subscribe(std::move(action)));
}

Text& Label(Transform& parent, const std::string& text, Vector2 anchor, Vector2 at, Vector2 size,
            float fontSize, Color color, bool bold) {
    Text& label = Style::MakeLabel(parent, text, fontSize, color, bold);
    label.GetRectTransform().Place(anchor, at, size);
    return label;
}

Button& ButtonAt(Transform& parent, const std::string& text, Vector2 anchor, Vector2 at, Vector2 size,
                 Color color) {
    Button& button = Style::MakeButton(parent, text, color, size);
    button.GetComponent<RectTransform>()->Place(anchor, at, size);
    return button;
}

Canvas& MakeFeltCanvas(const std::string& name) {
    Canvas& canvas = Style::MakeCanvas(name);
    RectTransform& background = Style::MakeRect(canvas.GetTransform(), "Background");
    background.Stretch();
    Image& image = background.GetGameObject().AddComponent<Image>();
    image.SetColor(Palette::Felt);
    image.SetRaycastTarget(false);
    return canvas;
}

// Three stacked discs make the ring. With a diameter of 100 the back has radius 50, the filling
// disc is inset by 8 to radius 42 and the hole by 22 to radius 28, which leaves a band 14 wide.
// The hole has to be created after the filling disc to cover its middle.
Image& MakeLoaderRing(Transform& parent, Vector2 anchor, Vector2 at, float diameter) {
    const Color disc = Color::FromRgba8(10, 62, 42);
    RectTransform& back = Style::MakeRect(parent, "LoaderBack");
    back.Place(anchor, at, {diameter, diameter});
    Image& backImage = back.GetGameObject().AddComponent<Image>();
    backImage.SetColor(disc);
    backImage.SetCornerRadius(diameter / 2);
    backImage.SetRaycastTarget(false);
    RectTransform& ring = Style::MakeRect(back.GetTransform(), "Loader");
    const float inset = diameter * 0.08f;
    ring.Stretch(inset, inset, inset, inset);
    Image& loader = ring.GetGameObject().AddComponent<Image>();
    loader.SetColor(Palette::Primary);
    loader.SetType(Image::Type::Filled);
    loader.SetFillMethod(Image::FillMethod::Radial360);
    loader.SetCornerRadius(diameter / 2 - inset);
    // The ring starts empty and nothing here advances it; the caller raises the fill amount on the
    // returned image.
    loader.SetFillAmount(0);
    loader.SetRaycastTarget(false);
    // The hole that turns the filling disc into a ring.
    RectTransform& hole = Style::MakeRect(back.GetTransform(), "Hole");
    const float holeInset = diameter * 0.22f;
    hole.Stretch(holeInset, holeInset, holeInset, holeInset);
    Image& holeImage = hole.GetGameObject().AddComponent<Image>();
    holeImage.SetColor(disc);
    holeImage.SetCornerRadius(diameter / 2 - holeInset);
    holeImage.SetRaycastTarget(false);
    return loader;
}

std::string NoAddressMessage(const std::string& pageName) {
    return "The " + pageName + " page is not available in this version of the game.";
}

void OpenLink(const std::string& url, const std::string& pageName) {
    // The empty test comes first, so the platform is not asked to open a blank address.
    if (!url.empty() && Platform::OpenUrl(url)) return;
    PrintLog::Warning("No page to open for " + pageName);
    auto message = std::make_shared<InformativePanelMessage>();
    message->title = pageName;
    message->message = NoAddressMessage(pageName);
    message->canCloseWithOverlayPanel = true;
    message->canCloseWithEscapeButton = true;
    MessagePanelsHandler::Show(message);
}

}  // namespace LobbyWidgets
