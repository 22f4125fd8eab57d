#pragma once

#include <vector>

class IRenderer;

// Something drawn in screen space over the world (a widget canvas). Layers draw after every world
// renderer, lowest sorting order first; equal orders draw in the order they were added.
class IScreenLayer {
public:
    virtual ~IScreenLayer() = default;
    virtual int ScreenSortingOrder() const = 0;
    virtual bool ScreenLayerVisible() const { return true; }
    virtual void DrawScreen(IRenderer& renderer) = 0;
};

namespace ScreenLayers {

void Add(IScreenLayer& layer);
void Remove(const IScreenLayer& layer);
// In drawing order.
std::vector<IScreenLayer*> Ordered();

}  // namespace ScreenLayers
