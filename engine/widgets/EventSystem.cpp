#include "engine/widgets/EventSystem.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetPainter.h"

namespace {

// Enabled components of the object that implement the handler.
template <typename Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
    std::vector<Handler*> out;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyPending() || !component->Enabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) out.push_back(handler);
    }
    return out;
}

// The object itself or the nearest parent with a handler of the kind.
template <typename Handler>
GameObject* HandlerObject(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        if (!HandlersOn<Handler>(t->GetGameObject()).empty()) return &t->GetGameObject();
    return nullptr;
}

template <typename Handler, typename Call>
bool Send(GameObject* object, Call&& call) {
    if (!object || !object->ActiveInHierarchy()) return false;
    const auto handlers = HandlersOn<Handler>(*object);
    WeakRef<GameObject> alive(object);
    for (Handler* handler : handlers) {
        if (!alive) break;
        call(*handler);
    }
    return !handlers.empty();
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct VisitState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    Affine2 toScreen;  // the object's local space to screen pixels, built on the way down
};

VisitState Enter(GameObject& object, VisitState state) {
    if (CanvasGroup::Count() == 0) return state;  // no group anywhere: nothing to look up
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        if (group->IgnoreParentGroups()) {
            state.alpha = group->Alpha();
            state.blocks = group->BlocksRaycasts();
        } else {
            state.alpha *= group->Alpha();
            state.blocks = state.blocks && group->BlocksRaycasts();
        }
    }
    return state;
}

bool HasMask(GameObject& object) {
    for (RectMask* mask : object.GetComponents<RectMask>())
        if (mask->Enabled()) return true;
    return false;
}

// Depth-first in drawing order over the canvas, calling visit(graphic, state) for each enabled
// graphic, and enterMask/leaveMask around masked subtrees.
template <typename Visit, typename EnterMask, typename LeaveMask>
void Walk(GameObject& object, VisitState state, bool isRoot, Visit& visit, EnterMask& enterMask,
          LeaveMask& leaveMask) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;  // a nested canvas draws on its own
    state = Enter(object, state);
    if (!isRoot) {
        // The canvas's own transform is the canvas space itself; below it, local transforms compose.
        const Transform& t = object.GetTransform();
        const Vector3 p = t.LocalPosition();
        const Vector3 s = t.LocalScale();
        state.toScreen = state.toScreen * Affine2::Trs({p.x, p.y}, t.LocalEulerAngles().z, {s.x, s.y});
    }
    const bool masked = HasMask(object);
    if (masked) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            const Rect bounds = state.toScreen.ApplyBounds(rect->GetRect());
            state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
            enterMask(state.clip);
        }
    }
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled()) visit(*graphic, state);
    for (Transform* child : std::vector<Transform*>(object.GetTransform().Children()))
        Walk(child->GetGameObject(), state, false, visit, enterMask, leaveMask);
    if (masked && object.GetComponent<RectTransform>()) leaveMask();
}

// Objects from `object` up to the root.
std::vector<GameObject*> Chain(GameObject* object) {
    std::vector<GameObject*> out;
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        out.push_back(&t->GetGameObject());
    return out;
}

WidgetKey ToWidgetKey(Platform::EditKey key) {
    switch (key) {
        case Platform::EditKey::Backspace:
            return WidgetKey::Backspace;
        case Platform::EditKey::Delete:
            return WidgetKey::Delete;
        case Platform::EditKey::Enter:
            return WidgetKey::Enter;
        case Platform::EditKey::Left:
            return WidgetKey::Left;
        case Platform::EditKey::Right:
            return WidgetKey::Right;
        case Platform::EditKey::Home:
            return WidgetKey::Home;
        case Platform::EditKey::End:
            return WidgetKey::End;
        case Platform::EditKey::Escape:
            return WidgetKey::Escape;
    }
    return WidgetKey::Escape;
}

}  // namespace

EventSystem* EventSystem::CurrentOrNull() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Scenes().FindObjectOfType<EventSystem>(true) : nullptr;
}

EventSystem& EventSystem::Current() {
    if (EventSystem* existing = CurrentOrNull()) return *existing;
    SceneManager& scenes = Engine::Current().Scenes();
    GameObject& object = scenes.CreateObject("EventSystem");
    scenes.DontDestroyOnLoad(object);
    return object.AddComponent<EventSystem>();
}

void EventSystem::Awake() {
    _input = &Engine::Current().GetInput();
    _input->AddLayer(*this, InputPriority);
    // The back-end reports the wheel, typed text, editing keys and hover through the platform.
    _wheel = Platform::OnScrollWheel().Subscribe([this](Vector2 at, float lines) {
        HandleScroll(at, {0, lines});
    });
    _text = Platform::OnTextInput().Subscribe([this](const std::string& text) { HandleText(text); });
    _key = Platform::OnEditKey().Subscribe([this](Platform::EditKey key) { HandleKey(ToWidgetKey(key)); });
    _hover = Platform::OnPointerHover().Subscribe([this](Vector2 at) { HandleHover(at); });
}

void EventSystem::OnDestroy() {
    // The engine destroys its objects before its input, so the layer can still be taken out.
    if (_input) _input->RemoveLayer(*this);
    _input = nullptr;
    if (_textInputWanted) Platform::SetTextInputActive(false);
}

void EventSystem::LateUpdate() {
    // Layout once a frame even when nothing draws (headless runs read widget rectangles).
    UpdateLayout();
    // A selected object that went away or was hidden loses the focus.
    if (GameObject* selected = _selected.Get(); selected && !selected->ActiveInHierarchy())
        SetSelected(nullptr);
    if (_selected.Expired() && !_selected.Is(nullptr)) {
        _selected.Reset();
        UpdateTextInputWanted();
    }
}

namespace {
// At the origin exactly, read as bits: the pass puts a root there as +0, and anything else (a
// -0 too, which the pass would leave) only costs a pass that moves nothing.
bool AtOrigin(Vector3 p) {
    return (std::bit_cast<std::uint32_t>(p.x) | std::bit_cast<std::uint32_t>(p.y) | std::bit_cast<std::uint32_t>(p.z)) == 0;
}
}  // namespace

bool EventSystem::LayoutUnchanged(const SceneManager& scenes, int screenWidth, int screenHeight) const {
    const LayoutStamp& s = _layoutStamp;
    if (!(s.quiet && s.scenes == &scenes && s.shapeVersion == RectTransform::ShapeVersion() &&
          s.screenWidth == screenWidth && s.screenHeight == screenHeight))
        return false;
    // A canvas that came, went or changed its scale or order changed the shape version, so these
    // are the same live canvases. With nothing changed in its tree (a widget made, reshaped,
    // shown, hidden, moved in or out: counted on its object) and its root still on the screen's
    // centre, each would return from its own checks at once.
    for (const LayoutRoot& root : _layoutRoots)
        if (root.object->LayoutChangeCount() != root.changes || !AtOrigin(root.transform->LocalPosition()))
            return false;
    return true;
}

void EventSystem::UpdateLayout() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const SceneManager& scenes = engine->Scenes();
    const int width = engine->GetScreen().width, height = engine->GetScreen().height;
    if (LayoutUnchanged(scenes, width, height)) return;
    Canvas::ActiveCanvases(_layoutCanvases);
    bool quiet = true;
    for (Canvas* canvas : _layoutCanvases) quiet = canvas->UpdateRootRect(width, height) && quiet;
    // Read after the pass: what it changed itself (a root sized to the screen) is in place.
    _layoutRoots.clear();
    for (Canvas* canvas : _layoutCanvases)
        _layoutRoots.push_back({&canvas->GetTransform(), &canvas->GetGameObject(),
                                canvas->GetGameObject().LayoutChangeCount()});
    _layoutStamp = {quiet, &scenes, RectTransform::ShapeVersion(), width, height};
}

void EventSystem::Draw(WidgetPainter& painter) {
    UpdateLayout();
    for (Canvas* canvas : Canvas::ActiveCanvases()) DrawCanvas(*canvas, painter);
}

void EventSystem::DrawCanvas(Canvas& canvas, WidgetPainter& painter) {
    {
        const float scale = canvas.ScaleFactor();
        auto visit = [&](Graphic& graphic, const VisitState& state) {
            if (state.alpha <= 0 || (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0)))
                return;
            DrawContext context;
            context.localToScreen = state.toScreen;
            context.alpha = state.alpha;
            context.scale = scale;
            graphic.Draw(painter, context);
        };
        auto enterMask = [&](const Rect& clip) { painter.PushClip(clip); };
        auto leaveMask = [&]() { painter.PopClip(); };
        VisitState start;
        start.toScreen = canvas.CanvasToScreenMatrix();
        Walk(canvas.GetGameObject(), start, true, visit, enterMask, leaveMask);
    }
}

GameObject* EventSystem::Raycast(Vector2 screenPosition) const {
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* hit = nullptr;
        auto visit = [&](Graphic& graphic, const VisitState& state) {
            // Later graphics draw on top, so the last one that contains the point wins.
            if (!state.blocks || !graphic.RaycastTarget()) return;
            if (state.clipped && !state.clip.Contains(screenPosition)) return;
            if (!state.toScreen.Invertible()) return;  // scaled flat: hit by nothing
            if (graphic.HitTest(state.toScreen.Inverse().Apply(screenPosition)))
                hit = &graphic.GetGameObject();
        };
        auto enterMask = [](const Rect&) {};
        auto leaveMask = []() {};
        VisitState start;
        start.toScreen = (*it)->CanvasToScreenMatrix();
        Walk((*it)->GetGameObject(), start, true, visit, enterMask, leaveMask);
        if (hit) return hit;
    }
    return nullptr;
}

void EventSystem::SetHovered(WeakRef<GameObject>& slot, GameObject* now, UIPointerEvent& event) {
    GameObject* before = slot.Get();
    if (before == now) return;
    const std::vector<GameObject*> oldChain = Chain(before);
    const std::vector<GameObject*> newChain = Chain(now);
    slot = now ? WeakRef<GameObject>(now) : WeakRef<GameObject>();
    event.hovered = now;
    for (GameObject* object : oldChain)
        if (std::find(newChain.begin(), newChain.end(), object) == newChain.end())
            Send<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end())
            Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
}

bool EventSystem::HandlePointer(const PointerEvent& input) {
    UpdateLayout();
    UIPointerEvent event;
    event.pointerId = input.pointerId;
    event.position = input.position;

    if (input.phase == PointerPhase::Down) {
        if (_pointers.count(input.pointerId)) {
            // A press we never saw end (lost release): finish it quietly first.
            PointerEvent cancel = input;
            cancel.phase = PointerPhase::Cancel;
            HandlePointer(cancel);
        }
        GameObject* hit = Raycast(input.position);
        if (input.pointerId == 0) {
            // The mouse's hover passes to the press (its enter and exit are tracked there now).
            UIPointerEvent leave = event;
            SetHovered(_mouseHover, nullptr, leave);
        }
        GameObject* selectable = HandlerObject<ISelectHandler>(hit);
        if (selectable != _selected.Get())
            SetSelected(selectable);
        else if (selectable)  // pressed again: a field that refused focus while disabled may take it now
            Send<ISelectHandler>(selectable, [](ISelectHandler& h) { h.OnSelect(); });
        if (!hit) return false;

        Press& press = _pointers[input.pointerId];
        press.pressPosition = input.position;
        press.lastPosition = input.position;
        event.pressPosition = input.position;
        SetHovered(press.hovered, hit, event);
        WeakRef<GameObject> hitRef(hit);
        GameObject* pressed = HandlerObject<IPressHandler>(hit);
        WeakRef<GameObject> pressedRef;
        if (pressed) {
            pressedRef = pressed;
            event.pressed = pressed;
            Send<IPressHandler>(pressed, [&](IPressHandler& h) { h.OnPress(event); });
        } else {
            pressedRef = HandlerObject<IClickHandler>(hit);
        }
        // The handlers may have cleared the map or destroyed what was hit (a press that closes a panel).
        auto it = _pointers.find(input.pointerId);
        if (it != _pointers.end()) {
            it->second.pressed = pressedRef.Get();
            it->second.dragging = HandlerObject<IDragHandler>(hitRef.Get());
            Send<IPotentialDragHandler>(it->second.dragging.Get(),
                                        [&](IPotentialDragHandler& h) { h.OnPotentialDrag(event); });
        }
        return true;
    }

    auto it = _pointers.find(input.pointerId);
    if (it == _pointers.end()) return false;
    Press& press = it->second;
    event.pressPosition = press.pressPosition;
    event.delta = input.position - press.lastPosition;
    event.pressed = press.pressed.Get();
    event.dragging = press.dragStarted;
    press.lastPosition = input.position;

    if (input.phase == PointerPhase::Move) {
        GameObject* hit = Raycast(input.position);
        SetHovered(press.hovered, hit, event);
        if (!press.dragStarted && press.dragging &&
            Vector2::Distance(input.position, press.pressPosition) >= _dragThreshold) {
            press.dragStarted = true;
            event.dragging = true;
            WeakRef<GameObject> dragTarget = press.dragging;
            WeakRef<GameObject> pressed = press.pressed;
            if (!pressed.Is(dragTarget.Get())) {
                // The drag belongs to a parent (a list): the pressed widget is let go, no click.
                press.pressed.Reset();
                press.clickEligible = false;
            }
            Send<IBeginDragHandler>(dragTarget.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
            if (!pressed.Is(dragTarget.Get())) {
                event.pressed = nullptr;
                Send<IReleaseHandler>(pressed.Get(), [&](IReleaseHandler& h) { h.OnRelease(event); });
            }
        }
        it = _pointers.find(input.pointerId);
        if (it != _pointers.end() && it->second.dragStarted)
            Send<IDragHandler>(it->second.dragging.Get(), [&](IDragHandler& h) { h.OnDrag(event); });
        return true;
    }

    // Up or Cancel: take the press out first so handlers that start new presses see a clean map.
    Press ended = press;
    _pointers.erase(it);
    // Handlers may destroy anything: only weak references are kept across them.
    WeakRef<GameObject> hit(Raycast(input.position));
    event.hovered = hit.Get();
    Send<IReleaseHandler>(ended.pressed.Get(), [&](IReleaseHandler& h) { h.OnRelease(event); });
    GameObject* pressed = ended.pressed.Get();
    if (input.phase == PointerPhase::Up && ended.clickEligible && pressed &&
        HandlerObject<IClickHandler>(hit.Get()) == pressed)
        Send<IClickHandler>(pressed, [&](IClickHandler& h) { h.OnClick(event); });
    if (ended.dragStarted)
        Send<IEndDragHandler>(ended.dragging.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(event); });
    if (input.pointerId != 0 || input.phase == PointerPhase::Cancel) {
        // A finger that lifts leaves nothing hovered; the mouse stays over what it is on.
        WeakRef<GameObject> slot = ended.hovered;
        SetHovered(slot, nullptr, event);
    } else {
        _mouseHover = ended.hovered;
        SetHovered(_mouseHover, hit.Get(), event);
    }
    return true;
}

void EventSystem::HandleHover(Vector2 screenPosition) {
    if (_pointers.count(0)) return;  // the mouse button is down: moves come as pointer moves
    UpdateLayout();
    UIPointerEvent event;
    event.position = screenPosition;
    SetHovered(_mouseHover, Raycast(screenPosition), event);
}

bool EventSystem::HandleScroll(Vector2 screenPosition, Vector2 delta) {
    UpdateLayout();
    GameObject* hit = Raycast(screenPosition);
    if (!hit) return false;
    UIPointerEvent event;
    event.position = screenPosition;
    event.scrollDelta = delta;
    event.hovered = hit;
    Send<IScrollHandler>(HandlerObject<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(event); });
    return true;
}

bool EventSystem::HandleBack() {
    if (!_textInputWanted) return false;
    SetSelected(nullptr);
    return true;
}

bool EventSystem::HandleText(std::string_view utf8) {
    return Send<ITextInputHandler>(_selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

bool EventSystem::HandleKey(WidgetKey key) {
    return Send<ITextInputHandler>(_selected.Get(), [&](ITextInputHandler& h) { h.OnKey(key); });
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* before = _selected.Get();
    if (before == object) return;
    _selected = object ? WeakRef<GameObject>(object) : WeakRef<GameObject>();
    if (before) Send<ISelectHandler>(before, [](ISelectHandler& h) { h.OnDeselect(); });
    // The deselect handler may have selected something else meanwhile.
    if (object && _selected.Get() == object)
        Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    UpdateTextInputWanted();
}

void EventSystem::UpdateTextInputWanted() {
    GameObject* selected = _selected.Get();
    const bool wanted = selected && !HandlersOn<ITextInputHandler>(*selected).empty();
    if (wanted == _textInputWanted) return;
    _textInputWanted = wanted;
    Platform::SetTextInputActive(wanted);  // the on-screen keyboard on a phone
    _onTextInputWanted.Invoke(wanted);
}
