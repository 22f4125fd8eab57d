/*
 * Draws one frame and keeps the list of screen layers that go on top of it. Draw clears the
 * output, gathers this engine's visible world renderers, sorts them, has their pictures painted
 * together and then draws them. The layers follow, in the order ScreenLayers::Ordered gives.
 * Without a usable camera the world part is skipped, but the layers are still drawn.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Resources.h"
#include "engine/render/ScreenLayer.h"

namespace {

struct LayerEntry {
    IScreenLayer* layer;
    unsigned long long added;
};

std::vector<LayerEntry>& Layers() {
    static std::vector<LayerEntry> layers;
    return layers;
}

}  // namespace

namespace ScreenLayers {

// Adding a layer twice keeps its first place; removing it and adding it again gives a new number
// and puts it last among equal orders.
void Add(IScreenLayer& layer) {
    static unsigned long long counter = 0;
    for (const auto& e : Layers())
        if (e.layer == &layer) return;
    Layers().push_back({&layer, ++counter});
}

void Remove(const IScreenLayer& layer) {
    auto& layers = Layers();
    layers.erase(std::remove_if(layers.begin(), layers.end(), [&](const LayerEntry& e) { return e.layer == &layer; }),
                 layers.end());
}

std::vector<IScreenLayer*> Ordered() {
    // Sorts a copy, so the stored list stays as it is and the caller gets a snapshot.
    std::vector<LayerEntry> sorted = Layers();
    std::stable_sort(sorted.begin(), sorted.end(), [](const LayerEntry& a, const LayerEntry& b) {
        const int oa = a.layer->ScreenSortingOrder(), ob = b.layer->ScreenSortingOrder();
        return oa != ob ? oa < ob : a.added < b.added;
    });
    std::vector<IScreenLayer*> out;
    out.reserve(sorted.size());
    for (const auto& e : sorted) out.push_back(e.layer);
    return out;
}

}  // namespace ScreenLayers

namespace RenderPass {

Stats Draw(Engine& engine, IRenderer& renderer) {
    Stats stats;
    renderer.SetClip(std::nullopt);
    const Vector2Int screen = renderer.OutputSize();
    Camera* camera = Camera::Main();
    // Camera::Main may belong to another engine's scenes; it then counts as no camera and the
    // background is black.
    if (camera && &camera->GetGameObject().Manager() != &engine.Scenes()) camera = nullptr;
    renderer.Clear(camera ? camera->BackgroundColor : Color::Black());

    if (camera && camera->OrthographicSize > 0 && screen.y > 0) {
        WorldView view;
        view.camera = camera;
        view.screen = screen;
        // OrthographicSize is half the visible height: 1080 pixels at size 5 give 108 pixels per
        // unit.
        view.pixelsPerUnit = static_cast<float>(screen.y) / (2.0f * camera->OrthographicSize);

        // The sort keys are read once per renderer, so they cannot change while sorting.
        struct Item {
            Renderer2D* renderer;
            int layer, order;
            float z;
            std::uint64_t id;
        };
        std::vector<Item> items;
        items.reserve(Renderer2D::Enabled().size());
        for (Renderer2D* r : Renderer2D::Enabled()) {
            if (&r->GetGameObject().Manager() != &engine.Scenes() || !r->IsActiveAndEnabled()) continue;
            if (!r->MayBeVisible(view)) {
                ++stats.worldCulled;
                continue;
            }
            items.push_back({r, r->GetSortingLayer(), r->GetSortingOrder(), r->GetTransform().Position().z, r->InstanceId()});
        }
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            // farther (larger z) first among equal orders, then creation order
            return std::make_tuple(a.layer, a.order, -a.z, a.id) < std::make_tuple(b.layer, b.order, -b.z, b.id);
        });
        // Collected from all renderers before the first one draws, so PaintMany can share the
        // whole frame's work among threads.
        std::vector<const Picture*> pictures;
        for (const Item& item : items) item.renderer->CollectPictures(pictures);
        Resources::PaintMany(pictures);
        for (const Item& item : items) item.renderer->Draw(renderer, view);
        stats.worldDrawn = static_cast<int>(items.size());
    }

    for (IScreenLayer* layer : ScreenLayers::Ordered()) {
        if (!layer->ScreenLayerVisible()) continue;
        // A clip left by the previous layer must not cut this one.
        renderer.SetClip(std::nullopt);
        layer->DrawScreen(renderer);
        ++stats.screenLayers;
    }
    renderer.SetClip(std::nullopt);
    return stats;
}

}  // namespace RenderPass
