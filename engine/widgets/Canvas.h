#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ScreenLayer.h"
#include "engine/widgets/Affine2.h"

class RectTransform;

// A screen-space surface for widgets, drawn above the world and hit before it. Its object's
// RectTransform covers the whole screen in canvas units, with the origin at the screen's centre
// and y up. With ScaleWithScreenSize the canvas keeps a reference resolution: one canvas unit is
// `scale` pixels, where the scale blends the width ratio and the height ratio (in log space) by
// MatchWidthOrHeight (0 = match the width, 1 = match the height), as phone engines do.
// Canvases draw in ascending SortingOrder (ties: creation order) and take pointer events in the
// reverse order.
class Canvas : public Component, public IScreenLayer {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Canvas();
    ~Canvas() override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    // Pixels per canvas unit in ConstantPixelSize mode.
    void SetConstantScaleFactor(float factor);

    // Pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // The screen in canvas units.
    Vector2 Size() const;
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
    Affine2 CanvasToScreenMatrix() const;

    RectTransform& GetRectTransform() const;

    // Sizes the root rectangle to the screen and keeps every widget's anchored position as
    // parents change size (run before layout, input and drawing). False when the canvas holds a
    // layout group: those place their children again on every pass.
    bool UpdateRootRect();
    // The same with the screen's size in pixels already read (the frame's pass reads it once).
    bool UpdateRootRect(int screenWidth, int screenHeight);

    // Canvases that are active and enabled, in drawing order.
    static std::vector<Canvas*> ActiveCanvases();
    // The same into a list the caller keeps (no allocation once it has grown).
    static void ActiveCanvases(std::vector<Canvas*>& out);

    // The renderer's screen layers: every canvas draws itself after the world.
    int ScreenSortingOrder() const override { return _sortingOrder; }
    bool ScreenLayerVisible() const override { return IsActiveAndEnabled(); }
    void DrawScreen(IRenderer& renderer) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int _sortingOrder = 0;
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1920, 1080};
    float _match = 0.5f;
    float _constantScale = 1;
    bool _layerAdded = false;
    // The last scale worked out and what it was worked out from.
    struct ScaleMemo {
        bool known = false;
        float width = 0, height = 0;
        Vector2 reference;
        float match = 0;
        float scale = 1;
    };
    mutable ScaleMemo _scaleMemo;
    std::uint64_t _scaleSettings = 0;  // counts the changes of mode, reference, match and factor
    // What the last walk over the widgets saw (UpdateRootRect skips a walk that would move nothing).
    struct Walk {
        bool done = false;
        int groups = 0;
        std::uint64_t sharedVersion = 0;
        std::uint64_t ownChanges = 0;  // the object's LayoutChangeCount
        Rect rootRect;
        int screenWidth = 0, screenHeight = 0;
        std::uint64_t scaleSettings = 0;
    };
    Walk _lastWalk;
};
