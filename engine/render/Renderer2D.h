#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Camera;
class IRenderer;
class Picture;

// What a world renderer needs to place itself on the screen this frame.
struct WorldView {
    const Camera* camera = nullptr;
    Vector2Int screen;            // pixels
    float pixelsPerUnit = 1;      // screen pixels per world unit
    Vector3 WorldToScreen(Vector3 world) const;  // pixels, origin lower-left
};

// Base of everything drawn in the world through the camera. The draw pass orders renderers by
// sorting layer, then sorting order, then farther from the camera first (larger z), then
// creation order, so equal keys always draw the same way.
class Renderer2D : public Component {
public:
    ~Renderer2D() override;

    int GetSortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    std::optional<SortingKey> GetSortingKey() const override { return SortingKey{_sortingLayer, _sortingOrder}; }

    // Pictures this renderer is about to draw, so the pass can paint them together first.
    virtual void CollectPictures(std::vector<const Picture*>& out) const { (void)out; }
    // Whether anything of it can land on the screen (cheap test; true when unsure).
    virtual bool MayBeVisible(const WorldView& view) const { (void)view; return true; }
    virtual void Draw(IRenderer& renderer, const WorldView& view) = 0;

    // Every enabled renderer whose object is active, in no particular order.
    static const std::vector<Renderer2D*>& Enabled();

protected:
    Renderer2D() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    int _sortingLayer = 0;
    int _sortingOrder = 0;
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::size_t _listedAt = kNotListed;  // its place in the enabled list
};
