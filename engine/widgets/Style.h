#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

class Button;
class Canvas;
class Image;
class InputField;
class RectTransform;
class ScrollView;
class Slider;
class Text;
class Toggle;
class Transform;

// The game's look in one place: a palette and helpers that build finished-looking widgets
// (rounded, lightly shadowed, bold readable labels) so every panel of the game matches.
namespace Palette {
inline constexpr Color Felt = Color::FromRgba8(17, 94, 62);  // table green
inline constexpr Color FeltDark = Color::FromRgba8(10, 60, 40);
inline constexpr Color Panel = Color::FromRgba8(250, 246, 236);      // warm white panels
inline constexpr Color PanelHeader = Color::FromRgba8(122, 28, 38);  // deep red title bars
inline constexpr Color Primary = Color::FromRgba8(233, 161, 28);     // gold: main actions
inline constexpr Color PrimaryDark = Color::FromRgba8(176, 112, 10);
inline constexpr Color Secondary = Color::FromRgba8(36, 112, 178);  // blue: other actions
inline constexpr Color Danger = Color::FromRgba8(198, 52, 52);      // red: leave, lose coins
inline constexpr Color Success = Color::FromRgba8(46, 160, 84);     // green: confirm, win
inline constexpr Color Muted = Color::FromRgba8(150, 150, 150);     // disabled and hints
inline constexpr Color TextDark = Color::FromRgba8(38, 32, 30);
inline constexpr Color TextLight = Color::FromRgba8(255, 255, 255);
inline constexpr Color Shadow = Color::FromRgba8(0, 0, 0, 90);
inline constexpr Color Overlay = Color::FromRgba8(0, 0, 0, 150);  // dimmed backdrop
inline constexpr Color Field = Color::FromRgba8(255, 255, 255);
inline constexpr Color FieldBorder = Color::FromRgba8(196, 186, 170);
inline constexpr Color Track = Color::FromRgba8(214, 206, 192);
}  // namespace Palette

namespace Style {
inline constexpr float CornerRadius = 18;
inline constexpr float ButtonHeight = 96;
inline constexpr float LabelSize = 40;
inline constexpr float TitleSize = 52;
inline constexpr float BodySize = 34;

// A canvas on its own object (1920x1080 reference, matching width and height halfway).
Canvas& MakeCanvas(std::string_view name = "Canvas", int sortingOrder = 0);
// A plain widget object with a RectTransform under `parent`.
RectTransform& MakeRect(Transform& parent, std::string_view name);
// A rounded panel with a soft shadow.
Image& MakePanel(Transform& parent, std::string_view name, Color color = Palette::Panel);
// A panel with a coloured title bar across its top (child "Header", its text "Title").
Image& MakeTitledPanel(Transform& parent, const std::string& title, Vector2 size = {900, 600},
                       Color header = Palette::PanelHeader);
// A round close button ("✕") hung on the parent's upper-right corner.
Button& MakeCloseButton(Transform& parent, float diameter = 76);
// A full-screen dimmed backdrop that catches every tap (the blocker behind pop-ups).
Image& MakeOverlay(Transform& parent, Color color = Palette::Overlay);
Text& MakeLabel(Transform& parent, const std::string& text, float size = BodySize,
                Color color = Palette::TextDark, bool bold = false);
// A rounded button with a shadow and a bold centred label (its child "Label").
Button& MakeButton(Transform& parent, const std::string& label, Color color = Palette::Primary,
                   Vector2 size = {360, ButtonHeight});
// Label of a button made by MakeButton.
Text* ButtonLabel(const Button& button);
Toggle& MakeToggle(Transform& parent, const std::string& label, bool on = false);
Slider& MakeSlider(Transform& parent, float min, float max, float value, Vector2 size = {480, 48});
InputField& MakeInputField(Transform& parent, const std::string& placeholder, Vector2 size = {560, 88});
// A vertical scroll view with a viewport and a content rectangle laid out as a column.
ScrollView& MakeScrollView(Transform& parent, Vector2 size, bool vertical = true);
}  // namespace Style
