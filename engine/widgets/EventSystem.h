#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/render/Platform.h"
#include "engine/widgets/UIPointerEvent.h"

class Canvas;
class Graphic;
class SceneManager;
class WidgetPainter;

// The widgets' side of input and drawing, one per engine on a surviving object "EventSystem"
// (made by the first canvas). As an input layer above the world it hit-tests the canvases from the
// top one down and, within a canvas, from the last drawn widget back; a hit on any raycast target
// stops the event, so the world below never sees it. It tracks presses, drags, hover and the
// selected (focused) widget, and routes typed text and keys to it.
class EventSystem : public Component, public InputLayer {
public:
    static constexpr int InputPriority = 100;

    // The current engine's event system (made on first use).
    static EventSystem& Current();
    static EventSystem* CurrentOrNull();

    // ---- input (the back-end feeds these; pointer events come through the Input layers) ----
    bool HandlePointer(const PointerEvent& event) override;
    // The back key while a text field has focus ends the edit (and goes no further).
    bool HandleBack() override;
    // Mouse wheel over a position; true when a widget took it.
    bool HandleScroll(Vector2 screenPosition, Vector2 delta);
    // Typed text (UTF-8) and editing keys for the selected widget; true when one took them.
    bool HandleText(std::string_view utf8);
    bool HandleKey(WidgetKey key);
    // Mouse movement without a button down (hover looks on the desktop).
    void HandleHover(Vector2 screenPosition);

    // Pixels the pointer must travel before a press becomes a drag.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // ---- queries ----
    // The object of the topmost raycast target under the point, or nullptr.
    GameObject* Raycast(Vector2 screenPosition) const;
    bool IsPointerOverWidget(Vector2 screenPosition) const { return Raycast(screenPosition) != nullptr; }
    bool IsPressed(int pointerId) const { return _pointers.count(pointerId) > 0; }

    // ---- focus ----
    GameObject* Selected() const { return _selected.Get(); }
    void SetSelected(GameObject* object);
    // A text field has focus: the back-end shows the on-screen keyboard / starts text input.
    bool TextInputWanted() const { return _textInputWanted; }
    Event<bool>& OnTextInputWanted() { return _onTextInputWanted; }

    // ---- frame ----
    // Sizes canvases to the screen and runs layout groups (before input and drawing).
    void UpdateLayout();
    // Draws every canvas, lowest sorting order first (the renderer draws each canvas as its own
    // screen layer; this is for painters of our own, e.g. in tests).
    void Draw(WidgetPainter& painter);
    static void DrawCanvas(Canvas& canvas, WidgetPainter& painter);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Press {
        WeakRef<GameObject> pressed;   // took the press (press handler, else click handler)
        WeakRef<GameObject> dragging;  // drag handler once a drag began
        WeakRef<GameObject> hovered;
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragStarted = false;
        bool clickEligible = true;
    };
    void SetHovered(WeakRef<GameObject>& slot, GameObject* now, UIPointerEvent& event);
    void UpdateTextInputWanted();
    bool LayoutUnchanged(const SceneManager& scenes, int screenWidth, int screenHeight) const;

    std::map<int, Press> _pointers;
    WeakRef<GameObject> _mouseHover;
    WeakRef<GameObject> _selected;
    float _dragThreshold = 10;
    bool _textInputWanted = false;
    Input* _input = nullptr;  // where the layer was added
    Event<bool> _onTextInputWanted;
    Event<Vector2, float>::Subscription _wheel;
    Event<const std::string&>::Subscription _text;
    Event<Platform::EditKey>::Subscription _key;
    Event<Vector2>::Subscription _hover;
    // What the last layout pass saw. When it met no layout group and none of this has changed
    // since, another pass would move nothing: the frame skips it.
    // A change elsewhere in the scene (a card shown, a sprite re-parented) is none of these, so
    // it makes no pass: each canvas counts the changes in its own tree.
    struct LayoutStamp {
        bool quiet = false;
        const SceneManager* scenes = nullptr;
        std::uint64_t shapeVersion = 0;
        int screenWidth = 0, screenHeight = 0;
    };
    LayoutStamp _layoutStamp;
    std::vector<Canvas*> _layoutCanvases;  // the canvases of that pass
    // Their roots, which a quiet frame checks are still on the screen's centre, and the count of
    // changes in each one's tree the pass left.
    struct LayoutRoot {
        const Transform* transform;
        const GameObject* object;
        std::uint64_t changes;
    };
    std::vector<LayoutRoot> _layoutRoots;
};
