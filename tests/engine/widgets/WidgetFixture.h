/*
 * Drives widgets through the whole input path and lets tests read back what happened. A gesture is
 * given in canvas units, turned into screen pixels, queued on the backend and handled by running a
 * frame, so its effects can be checked as soon as the helper returns. The separate painter stands
 * in for a renderer and stores draw calls as plain data, which tests can search by kind.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/WidgetPainter.h"

// A headless application on the manual clock with one canvas. The screen is the reference
// resolution, so one canvas unit is one pixel and canvas (0,0) is screen (960,540).
class WidgetTest : public ::testing::Test {
protected:
    explicit WidgetTest(Vector2Int screen = {1920, 1080}) {
        EngineLog::SetEchoToStderr(false);
        auto backend = std::make_unique<NullBackend>(screen);
        // Taken before the move, which leaves `backend` empty. The application owns the object, so
        // this pointer is good only while `_app` lives.
        _backend = backend.get();
        _app = std::make_unique<Application>(std::move(backend));
        _app->RunFrame(0);  // the screen size reaches the engine
        canvas = &Style::MakeCanvas();
    }

    Transform& Root() { return canvas->GetTransform(); }

    // A box at a canvas position with a plain image that catches pointers.
    RectTransform& Box(const std::string& name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
        RectTransform& rect = Style::MakeRect(parent ? *parent : Root(), name);
        // `at` counts from the middle of the parent, not from a corner, so nested boxes are placed
        // relative to their own parent's centre.
        rect.Place({0.5f, 0.5f}, at, size);
        rect.GetGameObject().AddComponent<Image>();
        return rect;
    }

    Vector2 Screen(Vector2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    // Runs a frame per event, so a press and its release are never handled in the same frame.
    void Pointer(PointerPhase phase, Vector2 canvasPoint, int id = 0) {
        _backend->PushPointer({phase, id, Screen(canvasPoint)});
        Frame();
    }
    void Tap(Vector2 at) {
        Pointer(PointerPhase::Down, at);
        Pointer(PointerPhase::Up, at);
    }
    // Press at `from`, move in `steps` frames to `to` (one frame each), release there.
    void Drag(Vector2 from, Vector2 to, int steps = 6, bool release = true) {
        Pointer(PointerPhase::Down, from);
        // Starts at 1 because the press already sits at `from`, and ends on a fraction of exactly
        // 1, which is `to`. From y -150 to 150 in 3 steps the moves land on -50, 50 and 150. With
        // 0 steps there is no move and no division.
        for (int i = 1; i <= steps; ++i)
            Pointer(PointerPhase::Move,
                    from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        // Without the release the pointer stays down, so a test can look at the state in mid-drag
        // and then send the Up itself.
        if (release) Pointer(PointerPhase::Up, to);
    }
    void Frame(double seconds = 1.0 / 60.0) { _app->RunFrame(seconds); }
    void Advance(double seconds) { _app->Advance(seconds); }
    void Resize(Vector2Int size) {
        _backend->SetScreenSize(size);
        Frame();
    }

    EventSystem& Events() { return EventSystem::Current(); }

    NullBackend* _backend;
    std::unique_ptr<Application> _app;
    Canvas* canvas;
};

// Records what widgets draw (for fills, clips and alphas), with rough text metrics.
class RecordingPainter : public WidgetPainter {
public:
    struct Command {
        std::string kind;  // "rect", "rounded", "polygon", "picture", "text"
        Rect rect;
        Color color;
        std::vector<Vector2> points;
        std::string text;
        Rect source;
    };
    std::vector<Command> commands;
    // Holds the clips open right now, so it is empty again after balanced drawing; `maxClipDepth`
    // keeps the deepest nesting seen.
    std::vector<Rect> clips;
    int maxClipDepth = 0;

    void FillRect(const Rect& r, Color c) override { commands.push_back({"rect", r, c, {}, {}, {}}); }
    void FillRoundedRect(const Rect& r, float, Color c) override {
        commands.push_back({"rounded", r, c, {}, {}, {}});
    }
    void FillPolygon(const std::vector<Vector2>& p, Color c) override {
        commands.push_back({"polygon", {}, c, p, {}, {}});
    }
    void DrawPicture(const Picture&, const Rect& d, const Rect& s, float, Color t) override {
        commands.push_back({"picture", d, t, {}, {}, s});
    }
    void DrawPicturePolygon(const Picture&, const Rect& d, const std::vector<Vector2>& p, Color t) override {
        // Has a kind of its own, so OfKind("picture") leaves these out.
        commands.push_back({"picture-polygon", d, t, p, {}, {}});
    }
    void DrawText(std::string_view s, Vector2 topLeft, int size, bool, Color c) override {
        // The width is stored as 0 and the height is the font size: size 24 at (10,20) gives {10,
        // 20, 0, 24}.
        commands.push_back(
            {"text", {topLeft.x, topLeft.y, 0, static_cast<float>(size)}, c, {}, std::string(s), {}});
    }
    void PushClip(const Rect& r) override {
        clips.push_back(r);
        maxClipDepth = std::max(maxClipDepth, static_cast<int>(clips.size()));
    }
    // Needs an open clip, since pop_back on an empty vector is undefined.
    void PopClip() override { clips.pop_back(); }
    TextMetrics& Metrics() override { return _metrics; }

    // Returns copies in drawing order, which stay valid when more commands are recorded.
    std::vector<Command> OfKind(const std::string& kind) const {
        std::vector<Command> out;
        for (const auto& c : commands)
            if (c.kind == kind) out.push_back(c);
        return out;
    }

private:
    ApproximateTextMetrics _metrics;
};
