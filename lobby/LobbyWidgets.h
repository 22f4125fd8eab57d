#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/widgets/Style.h"

class Button;
class Canvas;
class Image;
class Text;
class Transform;

// Small builders shared by the lobby's scenes, over the game's Style.
namespace LobbyWidgets {

// Keeps the click subscriptions of a built screen alive as long as its object.
class Links final : public Component {
public:
    std::vector<Event<>::Subscription> Clicks;
    void OnClick(Button& button, std::function<void()> action);
};

Text& Label(Transform& parent, const std::string& text, Vector2 anchor, Vector2 at, Vector2 size,
            float fontSize, Color color = Palette::TextDark, bool bold = false);
Button& ButtonAt(Transform& parent, const std::string& text, Vector2 anchor, Vector2 at, Vector2 size,
                 Color color = Palette::Primary);

// A screen-filling canvas over the felt colour (its first child, "Background", takes no taps).
Canvas& MakeFeltCanvas(const std::string& name);

// A loading ring: a gold arc that fills round over a dark disc (returns the filled image).
Image& MakeLoaderRing(Transform& parent, Vector2 anchor, Vector2 at, float diameter);

// Opens one of the implementer's web addresses. An empty address (or one the platform refuses)
// is said to the player in a message instead of doing nothing.
void OpenLink(const std::string& url, const std::string& pageName);
// The text shown for a page without an address.
std::string NoAddressMessage(const std::string& pageName);

}  // namespace LobbyWidgets
