#include "lobby/LobbyWidgets.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Platform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/MessagePanelsHandler.h"
#include "ui/PanelMessageDto.h"
#include "ui/PrintLog.h"

namespace LobbyWidgets {

void Links::OnClick(Button& button, std::function<void()> action) {
    Clicks.push_back(button.OnClick().Subscribe(std::move(action)));
}

Text& Label(Transform& parent, const std::string& text, Vector2 anchor, Vector2 at, Vector2 size, float fontSize,
            Color color, bool bold) {
    Text& label = Style::MakeLabel(parent, text, fontSize, color, bold);
    label.GetRectTransform().Place(anchor, at, size);
    return label;
}

Button& ButtonAt(Transform& parent, const std::string& text, Vector2 anchor, Vector2 at, Vector2 size, Color color) {
    Button& button = Style::MakeButton(parent, text, color, size);
    button.GetComponent<RectTransform>()->Place(anchor, at, size);
    return button;
}

std::string NoAddressMessage(const std::string& pageName) {
    return "The " + pageName + " page is not available in this version of the game.";
}

void OpenLink(const std::string& url, const std::string& pageName) {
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
