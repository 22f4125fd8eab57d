#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/widgets/Style.h"
#include "ui/AnimationAction.h"

class AnimatedPanel;
class Button;
class DialogueBox;
class GameObject;
class Image;
class MessagePanelsHandler;
class ScenePanelsManager;
class Text;
class Transform;
struct MessagePanelTemplate;

// The pop-ups' look, shared with the table's palette: a rounded warm-white card with a deep-red
// title bar over a dimmed backdrop, bold readable buttons (gold for the main action, green for
// yes, red for no, blue for videos) and a round close button in the title bar.
namespace PanelPalette {
inline constexpr Color Backdrop = Palette::Overlay;
inline constexpr Color Card = Palette::Panel;
inline constexpr Color TitleBar = Palette::PanelHeader;
inline constexpr Color TitleText = Palette::TextLight;
inline constexpr Color Body = Palette::TextDark;
inline constexpr Color Yes = Palette::Success;
inline constexpr Color No = Palette::Danger;
inline constexpr Color Ok = Palette::Primary;
inline constexpr Color Video = Palette::Secondary;
inline constexpr Color CloseButton = Color::FromRgba8(255, 255, 255, 46);
inline constexpr Color PictureWell = Color::FromRgba8(239, 230, 212);
}  // namespace PanelPalette

namespace PanelStyle {

inline constexpr float TitleBarHeight = 112;
inline constexpr float ButtonWidth = 300;
inline constexpr Vector2 CardWithPicture{1000, 720};
inline constexpr Vector2 CardWithoutPicture{1000, 540};
inline constexpr Vector2 CardAdConfirmation{900, 700};

// The pieces of a styled panel. The root covers the screen and carries the AnimatedPanel; it comes
// back hidden, so showing it (SetActive(true)) plays the opening.
struct StyledPanel {
    GameObject* root = nullptr;
    AnimatedPanel* panel = nullptr;
    Image* overlay = nullptr;
    Image* card = nullptr;
    GameObject* titleBar = nullptr;
    Text* title = nullptr;
    Button* closeButton = nullptr;
    Transform* body = nullptr;  // the card below the title bar
};

StyledPanel MakePanel(Transform& parent, const std::string& name, Vector2 cardSize, const std::string& title,
                      AnimationAction open = AnimationAction::popUp,
                      AnimationAction close = AnimationAction::popIn);

// The three dialogue templates (with a picture, without, ad confirmation).
std::shared_ptr<MessagePanelTemplate> DialogueWithImageTemplate();
std::shared_ptr<MessagePanelTemplate> DialogueWithoutImageTemplate();
std::shared_ptr<MessagePanelTemplate> DialogueAdConfirmationTemplate();
DialogueBox* MakeDialogueBox(Transform& parent, const std::string& name, bool withPicture,
                             bool adConfirmation);

// A scene's panel manager, and its message handler with a loader that makes dialogues under `container`.
ScenePanelsManager& MakePanelsManager();
MessagePanelsHandler& MakeMessagePanels(Transform& container);

}  // namespace PanelStyle
