#include "engine/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/RendererPainter.h"
#include "engine/widgets/Text.h"

namespace {
// Canvases between their OnEnable and OnDisable, of every engine: the canvases of a frame are
// picked from these rather than from every canvas of the scene, most of which are hidden. Kept in
// drawing order, sorted again only after one came or changed its order.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
bool g_enabledCanvasesUnsorted = false;
}  // namespace

void Canvas::SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    g_enabledCanvasesUnsorted = true;
    RectTransform::NoteCanvasChange();
}

// The scale sets the root rectangle's size: the frame's pass must run, and this canvas walks
// when its root rectangle comes out different.
void Canvas::SetScaleMode(ScaleMode mode) {
    if (mode == _scaleMode) return;
    _scaleMode = mode;
    ++_scaleSettings;
    RectTransform::NoteCanvasChange();
}
void Canvas::SetReferenceResolution(Vector2 resolution) {
    if (resolution == _referenceResolution) return;
    _referenceResolution = resolution;
    ++_scaleSettings;
    RectTransform::NoteCanvasChange();
}
void Canvas::SetMatchWidthOrHeight(float match) {
    match = Mathf::Clamp01(match);
    if (match == _match) return;
    _match = match;
    ++_scaleSettings;
    RectTransform::NoteCanvasChange();
}
void Canvas::SetConstantScaleFactor(float factor) {
    factor = factor > 0 ? factor : 1;
    if (factor == _constantScale) return;
    _constantScale = factor;
    ++_scaleSettings;
    RectTransform::NoteCanvasChange();
}

// A nested canvas is passed over by its parent canvas's walk: its coming or going changes the walk.
Canvas::Canvas() {
    RectTransform::NoteLayoutChange();
}
Canvas::~Canvas() {
    RectTransform::NoteLayoutChange();
    if (_layerAdded) {
        ScreenLayers::Remove(*this);
        std::erase(EnabledCanvases(), this);
    }
}

void Canvas::Awake() {
    // Changes in the tree below count on this object from now on, not on a canvas above.
    GetGameObject().SetLayoutRoot(true);
    GetRectTransform().MarkCanvasRoot();
}

// Shown or hidden, a canvas is laid out by its own checks: a change in its tree meanwhile
// counted on its object, and the screen's size is in its root rectangle.
void Canvas::OnEnable() {
    // The first canvas brings the event system, so widgets take input without further set-up.
    EventSystem::Current();
    if (!_layerAdded) {
        ScreenLayers::Add(*this);
        EnabledCanvases().push_back(this);
        g_enabledCanvasesUnsorted = true;
        RectTransform::NoteCanvasChange();
    }
    _layerAdded = true;
}

void Canvas::OnDisable() {
    if (_layerAdded) {
        ScreenLayers::Remove(*this);
        std::erase(EnabledCanvases(), this);
        RectTransform::NoteCanvasChange();
    }
    _layerAdded = false;
}

void Canvas::OnDestroy() {
    OnDisable();
    // The canvas above takes this tree back (the destructor tells every canvas to walk).
    if (!GetComponent<Canvas>()) GetGameObject().SetLayoutRoot(false);
}

void Canvas::DrawScreen(IRenderer& renderer) {
    RendererPainter painter(renderer);
    Text::SetDefaultMetrics(&FontTextMetrics::Instance());
    UpdateRootRect();
    EventSystem::DrawCanvas(*this, painter);
}

float Canvas::ScaleFactor() const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return _constantScale;
    const float width = static_cast<float>(std::max(1, Screen::Width()));
    const float height = static_cast<float>(std::max(1, Screen::Height()));
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
    // Every widget's size and every hit test asks this: the logarithms are worked out again only
    // when the screen, the reference or the match moved.
    ScaleMemo& m = _scaleMemo;
    if (!(m.known && m.width == width && m.height == height && m.reference == _referenceResolution &&
          m.match == _match)) {
        const float logWidth = std::log2(width / _referenceResolution.x);
        const float logHeight = std::log2(height / _referenceResolution.y);
        m = {true, width, height, _referenceResolution, _match,
             std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, _match))};
    }
    return m.scale;
}

Vector2 Canvas::Size() const {
    const float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

Affine2 Canvas::CanvasToScreenMatrix() const {
    const float scale = ScaleFactor();
    return {scale,
            0,
            0,
            scale,
            static_cast<float>(Screen::Width()) * 0.5f,
            static_cast<float>(Screen::Height()) * 0.5f};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const {
    return CanvasToScreenMatrix().Apply(canvas);
}
Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    return CanvasToScreenMatrix().Inverse().Apply(screen);
}

RectTransform& Canvas::GetRectTransform() const {
    auto* rect = GetComponent<RectTransform>();
    return rect ? *rect : GetGameObject().AddComponent<RectTransform>();
}

namespace {

// rect: the rectangle of transform's own widget, nullptr when it has none. Each level's rectangle
// is worked out once here and handed down, not asked for up the parents by every child.
// all: transform's rectangle may have changed, or its tree is new to the walk, so every child is
// visited; otherwise only the children marked since the walk last passed them (one unmarked has
// the same rectangle above it and nothing changed in its tree: the walk would move nothing there).
// groups: counts the layout groups met, enabled or not.
void KeepPositions(Transform& transform, const Rect* rect, bool all, int& groups) {
    const Vector2 size = rect ? Vector2{rect->width, rect->height} : Vector2{};
    for (Transform* child : transform.Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf() || (!all && !object.LayoutMarked())) continue;
        // Most objects the walk meets are new to it, so a look-up for a canvas or a group would
        // be a first one, not a remembered answer: it asks only where one may be.
        auto* childRect = object.GetComponent<RectTransform>();
        if ((!childRect || childRect->MayHoldCanvas()) && object.GetComponent<Canvas>()) continue;
        const bool childAll = all || object.LayoutTreeMarked();
        object.ClearLayoutMarks();
        if (childRect) childRect->KeepAnchoredPosition(rect);
        // Layout groups place their children before the children's own children are visited.
        if (LayoutGroup::AwakeCount() != 0 && object.GetComponent<LayoutGroup>()) {
            ++groups;
            for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
                if (group->Enabled()) group->Arrange();
        }
        // After the groups: one that fits its content has just sized its own rectangle.
        if (childRect) {
            const Rect own = childRect->RectInParentOfSizeWithoutCanvas(size);  // canvases were passed over
            KeepPositions(*child, &own, childAll, groups);
        } else {
            KeepPositions(*child, nullptr, childAll, groups);
        }
    }
}

}  // namespace

bool Canvas::UpdateRootRect() {
    return UpdateRootRect(Screen::Width(), Screen::Height());
}

bool Canvas::UpdateRootRect(int screenWidth, int screenHeight) {
    // Most frames, for most canvases, nothing the pass reads has moved since a walk that met no
    // layout group: not the screen, the scale settings, the root's place, nor anything counted
    // on this canvas's object (its tree, its root's shape) or shared by every canvas.
    const GameObject& object = GetGameObject();
    const Walk& last = _lastWalk;
    if (last.done && last.groups == 0 && last.sharedVersion == RectTransform::SharedVersion() &&
        last.ownChanges == object.LayoutChangeCount() && last.screenWidth == screenWidth &&
        last.screenHeight == screenHeight && last.scaleSettings == _scaleSettings &&
        GetTransform().LocalPosition() == Vector3{0, 0, 0})
        return true;
    RectTransform& root = GetRectTransform();
    // Centred on the screen; set only when changed (the position they would keep is reset below).
    const Vector2 centre{0.5f, 0.5f};
    if (!(root.AnchorMin() == centre && root.AnchorMax() == centre)) root.SetAnchors(centre, centre);
    if (!(root.Pivot() == centre)) root.SetPivot(centre);
    const Vector2 size = Size();
    root.SetSizeDelta(size);
    GetTransform().SetLocalPosition({0, 0, 0});
    int groups = 0;
    if (LayoutGroup::AwakeCount() != 0 && GetGameObject().GetComponent<LayoutGroup>()) {
        ++groups;
        for (LayoutGroup* group : GetGameObject().GetComponents<LayoutGroup>())
            if (group->Enabled()) group->Arrange();
    }
    const Rect rootRect{-centre.x * size.x, -centre.y * size.y, size.x, size.y};  // root.GetRect()
    // The walk only moves widgets whose parent rectangle changed, and layout groups place their
    // children afresh each time (a tween may have moved one). Without groups, and with no widget
    // of this canvas reshaped, added, removed, shown, hidden or moved to another parent since the
    // last walk (all counted on its object), it would move nothing.
    if (groups == 0 && last.done && last.groups == 0 && last.sharedVersion == RectTransform::SharedVersion() &&
        last.ownChanges == object.LayoutChangeCount() && last.rootRect == rootRect) {
        // The screen or the scale moved without changing the root rectangle.
        _lastWalk.screenWidth = screenWidth;
        _lastWalk.screenHeight = screenHeight;
        _lastWalk.scaleSettings = _scaleSettings;
        return true;
    }
    // After a walk that met no group, with the same root rectangle and nothing shared changed,
    // only the branches marked since then can move (a group's coming is shared, one shown is marked).
    GameObject& rootObject = GetGameObject();
    const bool all = groups != 0 || !last.done || last.groups != 0 ||
                     last.sharedVersion != RectTransform::SharedVersion() || !(last.rootRect == rootRect) ||
                     rootObject.LayoutTreeMarked();
    rootObject.ClearLayoutMarks();
    KeepPositions(GetTransform(), &rootRect, all, groups);
    // Read after the walk: what it changed itself (a group's children) is in place.
    _lastWalk = {true,          groups,         RectTransform::SharedVersion(), object.LayoutChangeCount(),
                 rootRect,      screenWidth,    screenHeight,                   _scaleSettings};
    return groups == 0;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    ActiveCanvases(out);
    return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    std::vector<Canvas*>& enabled = EnabledCanvases();
    if (g_enabledCanvasesUnsorted) {
        // Instance ids are unique, so the order is total and a plain sort gives the one order.
        std::sort(enabled.begin(), enabled.end(), [](const Canvas* a, const Canvas* b) {
            if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
            return a->InstanceId() < b->InstanceId();
        });
        g_enabledCanvasesUnsorted = false;
    }
    const SceneManager& scenes = engine->Scenes();
    for (Canvas* canvas : enabled) {
        const GameObject& object = canvas->GetGameObject();
        if (&object.Manager() == &scenes && !object.IsDestroyPending() && canvas->IsActiveAndEnabled())
            out.push_back(canvas);
    }
}
