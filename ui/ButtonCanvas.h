#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Button;
class CanvasGroup;
class Text;

// A button with its transparency group and label: callbacks by id, a dimmed look when it cannot
// be pressed, and optional pictures for the pressable and locked states.
class ButtonCanvas : public Component {
public:
    using ListenerId = std::uint64_t;

    ListenerId AddListener(std::function<void()> callback);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    // Pressable or not; unless affectOnlyButton the whole group shows it (opacity 1 or 0.4).
    void SetInteractive(bool on, bool affectOnlyButton = false);
    void SetButtonText(const std::string& text);
    std::string GetText() const;
    Button* GetButton();
    CanvasGroup* GetCanvasGroup();

    // The label (found among the children when not set).
    void SetTextComponent(Text* text) { _buttonText = text; }

    bool ChangeSpriteForInteractive = false;
    std::string InteractiveONSprite;
    std::string InteractiveOFFSprite;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Prepare();

    WeakRef<CanvasGroup> _canvasGroup;
    WeakRef<Button> _button;
    WeakRef<Text> _buttonText;
    std::map<ListenerId, std::function<void()>> _onButtonClick;
    ListenerId _nextId = 0;
    bool _buttonListenerAssigned = false;
    Event<>::Subscription _click;
};
