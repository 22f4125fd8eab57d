/*
 * Prepare finds or adds the parts this component needs, and most public methods call it first, so
 * they work before Start has run. The button's click is joined once and passed on to the callbacks
 * in the map. Removing callbacks leaves that link in place, so ones added later still fire.
 */
#include "ui/ButtonCanvas.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

void ButtonCanvas::Start() {
    Prepare();
}

void ButtonCanvas::Prepare() {
    GameObject& object = GetGameObject();
    if (!_button) {
        Button* button = object.GetComponent<Button>();
        _button = button ? button : &object.AddComponent<Button>();
    }
    if (!_canvasGroup) {
        CanvasGroup* group = object.GetComponent<CanvasGroup>();
        _canvasGroup = group ? group : &object.AddComponent<CanvasGroup>();
    }
    // The label is optional: none is created, and the text methods cope with its absence.
    if (!_buttonText) _buttonText = object.GetComponentInChildren<Text>(true);
    if (!_buttonListenerAssigned) {
        _buttonListenerAssigned = true;
        _click = _button->OnClick().Subscribe([this] {
            // A copy: a callback may add or remove listeners.
            std::vector<std::function<void()>> callbacks;
            // Ids grow, so the map yields callbacks in the order they were added. One removed by
            // an earlier callback still runs for this click.
            for (auto& [id, callback] : _onButtonClick) callbacks.push_back(callback);
            for (auto& callback : callbacks) callback();
        });
    }
}

ButtonCanvas::ListenerId ButtonCanvas::AddListener(std::function<void()> callback) {
    Prepare();
    // Ids start at 1 and are not reused, so 0 can stand for "no listener" in a caller.
    const ListenerId id = ++_nextId;
    _onButtonClick.emplace(id, std::move(callback));
    return id;
}

void ButtonCanvas::RemoveListener(ListenerId id) {
    _onButtonClick.erase(id);
}
void ButtonCanvas::RemoveAllListeners() {
    _onButtonClick.clear();
}

void ButtonCanvas::SetInteractive(bool on, bool affectOnlyButton) {
    Prepare();
    _button->SetInteractable(on);
    // The picture swap below does not depend on affectOnlyButton, which spares the opacity only.
    if (!affectOnlyButton) _canvasGroup->SetAlpha(on ? 1.0f : 0.4f);
    if (ChangeSpriteForInteractive)
        if (auto* image = GetGameObject().GetComponent<Image>())
            image->SetPicture(on ? InteractiveONSprite : InteractiveOFFSprite);
}

void ButtonCanvas::SetButtonText(const std::string& text) {
    Prepare();
    if (_buttonText) _buttonText->SetText(text);
}

// Being const, this does not call Prepare: until a label is found or set, the result is empty.
std::string ButtonCanvas::GetText() const {
    return _buttonText ? _buttonText->GetText() : std::string();
}

Button* ButtonCanvas::GetButton() {
    Prepare();
    return _button.Get();
}

CanvasGroup* ButtonCanvas::GetCanvasGroup() {
    Prepare();
    return _canvasGroup.Get();
}

void ButtonCanvas::OnDestroy() {
    _onButtonClick.clear();
    _click.Reset();
}
