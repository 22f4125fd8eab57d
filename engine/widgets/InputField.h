#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/widgets/Selectable.h"

class Image;
class Text;

// A one-line text field. A tap focuses it (the caret blinks, text input starts, OnFocusGained);
// typed text is inserted at the caret up to CharacterLimit characters (0: no limit), Backspace and
// Delete remove a character, Left/Right/Home/End move the caret, Enter ends the edit; a tap
// elsewhere ends it too. Ending raises OnEndEdit(text) and OnFocusLost. Every change of the text
// raises OnValueChanged(text). The placeholder shows while the text is empty.
class InputField : public Selectable, public IClickHandler, public ISelectHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric };

    const std::string& GetText() const { return _text; }
    // Cut to the limit and to the content type; raises OnValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }

    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);
    Text* TextComponent() const { return _textComponent.Get(); }
    Text* Placeholder() const { return _placeholder.Get(); }

    bool IsFocused() const { return _focused; }
    // Outline colour of the target image while focused (alpha 0: unchanged).
    void SetFocusOutline(Color color, float width = 4) {
        _focusOutline = color;
        _focusOutlineWidth = width;
    }
    void ActivateInputField();    // focus from code
    void DeactivateInputField();  // end the edit from code
    // Caret position in characters.
    std::size_t CaretPosition() const { return _caret; }
    bool CaretVisible() const;

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }
    Event<>& OnFocusGained() { return _onFocusGained; }
    Event<>& OnFocusLost() { return _onFocusLost; }

    void OnClick(UIPointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(WidgetKey key) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string Filter(std::string_view utf8) const;
    void Changed(bool notify);
    void UpdateVisuals();
    void EnsureCaret();

    void ShowFocusOutline(bool focused);

    std::string _text;
    Color _focusOutline = Color::Clear();
    float _focusOutlineWidth = 4;
    Color _restOutline = Color::Clear();
    float _restOutlineWidth = 0;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    std::size_t _caret = 0;  // characters
    bool _focused = false;
    double _blinkStart = 0;
    WeakRef<Text> _textComponent;
    WeakRef<Text> _placeholder;
    WeakRef<Image> _caretImage;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
    Event<> _onFocusGained;
    Event<> _onFocusLost;
};
