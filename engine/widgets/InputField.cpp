/*
 * Edits one line of UTF-8 text, keeping the caret as a count of characters rather than bytes.
 * Typed text, keys and setters change the stored text or caret first, then redraw through
 * UpdateVisuals, which pushes that state into the label, placeholder and caret image; listeners
 * hear of a new text after that. OnSelect begins an edit and OnDeselect ends it, and neither does
 * anything when the focus flag already stands as asked. While focused, LateUpdate works out the
 * blink from a stored start time.
 */
#include "engine/widgets/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Utf8.h"
#include "engine/widgets/WidgetPainter.h"

namespace {

double Now() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetClock().UnscaledTime() : 0;
}

constexpr double kBlinkPeriod = 1.0;  // caret on for half of it

}  // namespace

// Testing single bytes is enough for UTF-8: the bytes of a non-ASCII character all lie outside the
// ranges below, so it drops out whole. IntegerNumber turns "4a2" into "42".
std::string InputField::Filter(std::string_view utf8) const {
    std::string clean = Utf8::Sanitise(utf8);
    if (_contentType == ContentType::Standard) return clean;
    std::string out;
    for (char c : clean) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (_contentType == ContentType::IntegerNumber && digit) out.push_back(c);
        if (_contentType == ContentType::Alphanumeric && (digit || letter)) out.push_back(c);
    }
    return out;
}

// A negative limit becomes 0, meaning no limit. Text that is already too long loses its end, and
// listeners are told.
void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    if (_characterLimit > 0 && Utf8::Length(_text) > static_cast<std::size_t>(_characterLimit)) {
        _text = Utf8::Prefix(_text, static_cast<std::size_t>(_characterLimit));
        Changed(true);
    }
}

// Compares the stored result, not the argument: "12a" given to an IntegerNumber field holding "12"
// raises nothing.
void InputField::SetText(std::string text) {
    const std::string before = _text;
    SetTextWithoutNotify(std::move(text));
    if (_text != before) _onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    _text = Filter(text);
    // Cutting after the filter keeps dropped characters from using up the limit: Alphanumeric with
    // limit 3 turns "a-b-c" into "abc".
    if (_characterLimit > 0) _text = Utf8::Prefix(_text, static_cast<std::size_t>(_characterLimit));
    _caret = Utf8::Length(_text);
    UpdateVisuals();
}

void InputField::Changed(bool notify) {
    // Restarting the blink shows the caret at once after an edit or a move, so it can be followed
    // while typing.
    _blinkStart = Now();
    UpdateVisuals();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    if (text) {
        text->SetWrap(false);
        text->SetRaycastTarget(false);
    }
    // The caret must exist before UpdateVisuals, which places and colours it.
    EnsureCaret();
    UpdateVisuals();
}

void InputField::SetPlaceholder(Text* placeholder) {
    _placeholder = placeholder;
    if (placeholder) placeholder->SetRaycastTarget(false);
    UpdateVisuals();
}

// Makes the caret once, beside the text rather than under it, so sliding the text does not drag it
// along. The text must already have a parent, or no caret is made.
void InputField::EnsureCaret() {
    Text* text = _textComponent.Get();
    if (!text || _caretImage) return;
    Transform* parent = text->GetTransform().Parent();
    if (!parent) return;
    GameObject& object = GameObject::Create("Caret", parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Hung from the middle of the parent's left edge, so its x is a distance from that edge. Font
    // size 20 gives a height of 23.
    rect.Place({0, 0.5f}, {0, 0}, {3, text->FontSize() * 1.15f}, {0, 0.5f});
    auto& image = object.AddComponent<Image>();
    image.SetColor(text->GetColor());
    image.SetRaycastTarget(false);
    image.SetEnabled(false);
    _caretImage = &image;
}

bool InputField::CaretVisible() const {
    if (!_focused) return false;
    // On for the first half of each period: 0.3 s after the start it shows, at 0.7 s it is hidden,
    // at 1.2 s it shows again.
    return std::fmod(Now() - _blinkStart, kBlinkPeriod) < kBlinkPeriod * 0.5;
}

void InputField::UpdateVisuals() {
    Text* text = _textComponent.Get();
    if (text) text->SetText(_text);
    if (Text* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
    Image* caret = _caretImage.Get();
    if (!text) return;
    // Keep the caret in sight: past the right edge the text slides left.
    TextMetrics& metrics = Text::DefaultMetrics();
    RectTransform& textRect = text->GetRectTransform();
    const RectTransform* area = textRect.ParentRect();
    // The parent's width is the measure because the text's own width is changed below.
    const float areaWidth = area ? area->Size().x : textRect.Size().x;
    const int pixels = std::max(1, static_cast<int>(std::lround(text->FontSize())));
    const float prefixWidth = metrics.Width(Utf8::Prefix(_text, _caret), pixels, text->Bold());
    const float fullWidth = metrics.Width(_text, pixels, text->Bold());
    // With an area of 200 and 230 before the caret, the shift is 230 - 194 = 36 and the caret
    // lands at 195, inside the right edge. Without focus the text returns to its start.
    const float shift = _focused ? std::max(0.0f, prefixWidth - (areaWidth - 6)) : 0.0f;
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetPivot({0, 0.5f});
    // Added to the stretched width, this leaves room for the whole text plus 8, and never less
    // than the area.
    textRect.SetSizeDelta({std::max(0.0f, fullWidth - areaWidth + 8), 0});
    textRect.SetAnchoredPosition({-shift, 0});
    text->SetAlignment(Text::Alignment::MiddleLeft);
    if (caret) {
        caret->SetEnabled(CaretVisible());
        caret->SetColor(text->GetColor());
        caret->GetRectTransform().SetAnchoredPosition({prefixWidth - shift + 1, 0});
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::Current().SetSelected(&GetGameObject());
}

// OnDeselect clears the focus flag first, so a second deselect set off by clearing the selection
// stops at its guard and the end events are raised once.
void InputField::DeactivateInputField() {
    // End the edit here: a field being hidden no longer receives the deselect.
    OnDeselect();
    EventSystem* events = EventSystem::CurrentOrNull();
    // A listener may have selected another widget by now; that selection is left alone.
    if (events && events->Selected() == &GetGameObject()) events->SetSelected(nullptr);
}

void InputField::OnClick(UIPointerEvent&) {
    if (_focused) {
        _caret = Utf8::Length(_text);
        Changed(false);
    }
}

// Saves the resting outline on focus and puts it back afterwards. Calls must alternate, which the
// focus guards in OnSelect and OnDeselect ensure; two focusing calls in a row would save the focus
// outline as the resting one.
void InputField::ShowFocusOutline(bool focused) {
    auto* image = dynamic_cast<Image*>(TargetGraphic());
    if (!image || _focusOutline.a <= 0) return;
    if (focused) {
        _restOutline = image->OutlineColor();
        _restOutlineWidth = image->OutlineWidth();
        image->SetOutline(_focusOutline, _focusOutlineWidth);
    } else {
        image->SetOutline(_restOutline, _restOutlineWidth);
    }
}

void InputField::OnSelect() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    ShowFocusOutline(true);
    _caret = Utf8::Length(_text);
    _blinkStart = Now();
    UpdateVisuals();
    _onFocusGained.Invoke();
}

void InputField::OnDeselect() {
    if (!_focused) return;
    // Cleared before the events, so a listener that ends the edit again does not raise them twice.
    _focused = false;
    ShowFocusOutline(false);
    UpdateVisuals();
    _onEndEdit.Invoke(_text);
    _onFocusLost.Invoke();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused || !IsInteractable()) return;
    std::string typed = Filter(utf8);
    if (_characterLimit > 0) {
        const std::size_t length = Utf8::Length(_text);
        const std::size_t limit = static_cast<std::size_t>(_characterLimit);
        // The length test comes first because the unsigned subtraction would wrap. With limit 5
        // and 3 characters held, typing "abcd" inserts "ab".
        typed = length >= limit ? std::string() : Utf8::Prefix(typed, limit - length);
    }
    if (typed.empty()) return;
    // The caret counts characters but insert wants bytes: after a two-byte character, caret 1 is
    // offset 2.
    _text.insert(Utf8::OffsetOf(_text, _caret), typed);
    _caret += Utf8::Length(typed);
    Changed(true);
}

void InputField::OnKey(WidgetKey key) {
    if (!_focused) return;
    const std::size_t length = Utf8::Length(_text);
    switch (key) {
        case WidgetKey::Backspace:
            if (_caret == 0) return;
            Utf8::EraseBefore(_text, Utf8::OffsetOf(_text, _caret));
            --_caret;
            Changed(true);
            return;
        case WidgetKey::Delete:
            if (_caret >= length) return;
            // Delete erases the character before the next caret position, so the caret stays:
            // "abc" with the caret at 1 becomes "ac".
            Utf8::EraseBefore(_text, Utf8::OffsetOf(_text, _caret + 1));
            Changed(true);
            return;
        case WidgetKey::Left:
            if (_caret > 0) --_caret;
            break;
        case WidgetKey::Right:
            if (_caret < length) ++_caret;
            break;
        case WidgetKey::Home:
            _caret = 0;
            break;
        case WidgetKey::End:
            _caret = length;
            break;
        case WidgetKey::Enter:
        case WidgetKey::Escape:
            DeactivateInputField();
            return;
    }
    // Caret moves redraw and restart the blink without raising OnValueChanged.
    Changed(false);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (!_focused) return;
    if (Image* caret = _caretImage.Get()) caret->SetEnabled(CaretVisible());
    // The caret blinks: keep frames coming while the field has focus.
    if (Engine* engine = Engine::CurrentOrNull()) engine->RequestFrame();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hiding a focused field still raises OnEndEdit and OnFocusLost.
    if (_focused) DeactivateInputField();
}
