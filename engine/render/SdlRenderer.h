#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

// IRenderer on an SDL_Renderer: the window's (GPU or software) or the headless software one on an
// off-screen surface, so both draw the same. Pictures become textures on first use, with smaller
// copies for pictures drawn much smaller than they are, so shrunken cards stay smooth.
class SdlRenderer final : public IRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);  // not owned; destroy this first
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Frame bookkeeping for the text cache.
    void BeginFrame();

    Vector2Int OutputSize() const override;
    void Clear(Color color) override;
    void DrawPicture(const Picture* picture, const Rect& screenRect, const DrawOptions& options = {}) override;
    void DrawPictureRegion(const Picture* picture, const Rect& source, const Rect& screenRect,
                           const DrawOptions& options = {}) override;
    void DrawPictureSliced(const Picture* picture, float border, const Rect& screenRect, float scale = 1,
                           const DrawOptions& options = {}) override;
    void FillRect(const Rect& screenRect, Color color) override;
    void FillRoundedRect(const Rect& screenRect, float radius, Color color) override;
    void DrawLine(Vector2 from, Vector2 to, float width, Color color) override;
    void FillPolygon(const std::vector<Vector2>& points, Color color) override;
    void DrawPicturePolygon(const Picture* picture, const Rect& dest, const std::vector<Vector2>& points,
                            Color tint) override;
    float LineHeight(float pixelSize, bool bold) override;
    void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style, float rotationDegrees = 0) override;
    Vector2 MeasureText(std::string_view utf8, float pixelSize, bool bold, float wrapWidth = 0) override;
    void SetClip(std::optional<Rect> screenRect) override;
    std::optional<Rect> Clip() const override { return _clip; }

    SDL_Renderer* Native() const { return _renderer; }
    std::size_t CachedTextCount() const { return _texts.size(); }

private:
    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, int>;
    // A picture already scaled (and turned) to the exact size it keeps being drawn at.
    using ExactKey = std::tuple<const Picture*, int, int, int, bool, bool>;  // w, h, tenths of a degree, flips
    struct ExactTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;
    };
    bool DrawExact(const Picture& picture, const Rect& screenRect, const DrawOptions& options);
    void DropExact(std::map<ExactKey, ExactTexture>::iterator it);

    PictureTexture* TextureFor(const Picture& picture, int level);
    TextTexture* TextFor(std::string_view utf8, int pixelSize, bool bold, int wrapWidth);
    SDL_Texture* CornerTexture(int radius);
    void Copy(SDL_Texture* texture, const Rect* sourceTopLeft, const Rect& screenRect, const DrawOptions& options);

    SDL_Renderer* _renderer;
    std::unordered_map<const Picture*, std::vector<PictureTexture>> _pictures;
    std::map<TextKey, TextTexture> _texts;
    std::map<int, SDL_Texture*> _corners;
    std::optional<Rect> _clip;
    std::uint64_t _frame = 0;
    // Software renderers scale and turn pictures slowly on every draw; a picture drawn at the
    // same size two frames running gets a copy made for that size, which then only blends.
    bool _software = false;
    std::map<ExactKey, ExactTexture> _exact;
    std::map<ExactKey, std::uint64_t> _asked;  // last frame each size was drawn
    std::size_t _exactBytes = 0;
};
