#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

// Services of the device the game runs on: web addresses, network reachability, the app's
// version and identifier, and the mouse wheel (screen size, aspect and safe area are Screen's;
// focus changes are the Application's OnFocusChanged).
namespace Platform {

// Only http:// and https:// addresses without spaces or control characters are opened, by the
// system's browser through SDL (never a shell). Anything else is refused and logged.
bool IsOpenableUrl(std::string_view url);
bool OpenUrl(std::string_view url);

// A cheap check: some network interface other than loopback is up and has an address.
bool IsNetworkReachable();

// The version text (from the build's project version) and the app's identifier.
const std::string& Version();
const std::string& Identifier();

// Mouse wheel: pointer position in pixels (origin lower-left) and lines, positive away from the user.
Event<Vector2, float>& OnScrollWheel();

// Keyboard text for a focused text field: typed UTF-8 text, and the editing keys.
enum class EditKey { Backspace, Delete, Enter, Left, Right, Home, End, Escape };
Event<const std::string&>& OnTextInput();
Event<EditKey>& OnEditKey();
// Mouse moves without a button held (hover), in pixels with the origin lower-left.
Event<Vector2>& OnPointerHover();
// Starts or stops text input (the on-screen keyboard on a phone). Typed text only arrives while on.
void SetTextInputActive(bool active);
bool TextInputActive();

// Puts text on the system clipboard (a window's SDL video subsystem); headless it does nothing.
// Returns whether the clipboard took it.
bool SetClipboardText(const std::string& text);

}  // namespace Platform
