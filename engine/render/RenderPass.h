#pragma once

class Engine;
class IRenderer;

// One frame's drawing: clear to the main camera's background, world renderers of this engine in
// sorting order through the main camera, then the screen layers. Both back-ends call it, so the
// window and the headless surface draw the same.
namespace RenderPass {

struct Stats {
    int worldDrawn = 0;   // renderers drawn
    int worldCulled = 0;  // renderers skipped as off-screen
    int screenLayers = 0;
};

Stats Draw(Engine& engine, IRenderer& renderer);

}  // namespace RenderPass
