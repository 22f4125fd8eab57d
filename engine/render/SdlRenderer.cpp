/*
 * Draws pictures, text, rectangles, lines and polygons through an SDL_Renderer, turning the
 * engine's lower-left screen origin into SDL's upper-left one at each draw. Picture, text and
 * rounded-corner draws first find or build a cached texture, then set its tint and copy it to the
 * target. On a software renderer, whole pictures first try a copy already scaled and turned to the
 * size being drawn, and fall back to SDL's scaling. The caches share one frame counter, so
 * BeginFrame has to run once per frame before drawing: it ages the entries and is the one place
 * where idle text and exact copies are thrown out.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontCache.h"
#include "engine/render/Picture.h"
#include "engine/render/PixelCanvas.h"

namespace {

// Full size, half, quarter and eighth: levels 0 to 3.
constexpr int kMaxLevels = 4;
// A soft limit: passing it only starts the sweep in BeginFrame, and texts drawn recently stay even
// if the count remains above it.
constexpr std::size_t kTextCacheSoftLimit = 384;
constexpr std::uint64_t kTextIdleFrames = 180;
constexpr std::size_t kExactBudget = 96u << 20;  // bytes of exact-size copies kept

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Premultiplied floats of a straight-alpha RGBA picture.
std::vector<float> Premultiplied(const std::vector<std::uint8_t>& rgba) {
    // Averaging has to work on premultiplied colour. Otherwise the hidden colour of fully
    // transparent pixels would bleed into the edges of the shrunken picture.
    std::vector<float> out(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const float a = rgba[i + 3] / 255.0f;
        out[i] = rgba[i] / 255.0f * a, out[i + 1] = rgba[i + 1] / 255.0f * a, out[i + 2] = rgba[i + 2] / 255.0f * a;
        out[i + 3] = a;
    }
    return out;
}

// Area-averaged resize (each output pixel is the mean of the source area it covers).
std::vector<float> Resize(const std::vector<float>& src, int sw, int sh, int dw, int dh) {
    // Shrinking 3 pixels to 2 gives fx = 1.5: output 0 covers 0 to 1.5, so it takes source 0 with
    // weight 1 and source 1 with weight 0.5, then divides by 1.5. When enlarging, an output pixel
    // that falls inside one source pixel simply repeats it.
    std::vector<float> dst(static_cast<std::size_t>(dw) * dh * 4, 0.0f);
    const float fx = static_cast<float>(sw) / static_cast<float>(dw), fy = static_cast<float>(sh) / static_cast<float>(dh);
    for (int y = 0; y < dh; ++y) {
        const float y0 = static_cast<float>(y) * fy, y1 = y0 + fy;
        for (int x = 0; x < dw; ++x) {
            const float x0 = static_cast<float>(x) * fx, x1 = x0 + fx;
            float acc[4] = {0, 0, 0, 0}, weight = 0;
            // The min with sh keeps rounding in y1 from reading a row past the end; sx is bounded
            // by sw in the same way.
            for (int sy = static_cast<int>(y0); sy < std::min(sh, static_cast<int>(std::ceil(y1))); ++sy) {
                const float wy = std::min(y1, static_cast<float>(sy + 1)) - std::max(y0, static_cast<float>(sy));
                for (int sx = static_cast<int>(x0); sx < std::min(sw, static_cast<int>(std::ceil(x1))); ++sx) {
                    // The weight is the area of overlap between this source pixel and the output
                    // pixel's footprint, so partly covered pixels count in part.
                    const float wgt = wy * (std::min(x1, static_cast<float>(sx + 1)) - std::max(x0, static_cast<float>(sx)));
                    const float* p = &src[(static_cast<std::size_t>(sy) * sw + sx) * 4];
                    for (int k = 0; k < 4; ++k) acc[k] += p[k] * wgt;
                    weight += wgt;
                }
            }
            float* o = &dst[(static_cast<std::size_t>(y) * dw + x) * 4];
            if (weight > 0)
                for (int k = 0; k < 4; ++k) o[k] = acc[k] / weight;
        }
    }
    return dst;
}

// Undoes Premultiplied, because Upload's blend mode expects straight alpha. Where alpha is
// practically zero the colour becomes black instead of dividing by zero.
std::vector<std::uint8_t> Straight(const std::vector<float>& pre) {
    std::vector<std::uint8_t> out(pre.size());
    for (std::size_t i = 0; i < pre.size(); i += 4) {
        const float a = pre[i + 3];
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        for (int k = 0; k < 3; ++k) out[i + k] = Channel(pre[i + k] * inv);
        out[i + 3] = Channel(a);
    }
    return out;
}

// Makes a texture from tightly packed RGBA rows (w * 4 bytes each). The caller owns the result and
// must destroy it; nullptr means SDL could not create it.
SDL_Texture* Upload(SDL_Renderer* renderer, const std::vector<std::uint8_t>& rgba, int w, int h) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, rgba.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

// If the renderer info cannot be read, _software stays false and pictures go through the scaled
// levels alone.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The textures belong to the SDL_Renderer, so this has to run while that renderer still exists.
SdlRenderer::~SdlRenderer() {
    for (auto& [picture, levels] : _pictures)
        for (auto& level : levels)
            if (level.texture) SDL_DestroyTexture(level.texture);
    for (auto& [key, text] : _texts)
        if (text.texture) SDL_DestroyTexture(text.texture);
    for (auto& [radius, texture] : _corners)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [key, exact] : _exact)
        if (exact.texture) SDL_DestroyTexture(exact.texture);
}

// Advances the frame number that DrawExact compares between draws; if it stood still, no size
// would ever count as steady and no exact copy would be built. Evicting here, between frames, also
// keeps pointers returned by TextFor valid for the rest of the frame.
void SdlRenderer::BeginFrame() {
    ++_frame;
    if (_asked.size() > 4096) {
        // DrawExact only asks whether a size was drawn in the frame just before, so older entries
        // carry no useful information and can go.
        for (auto it = _asked.begin(); it != _asked.end();) it = _frame - it->second > 2 ? _asked.erase(it) : std::next(it);
    }
    if (_exactBytes > kExactBudget) {
        // Once over budget, copies are dropped in key order until half the budget is left, so the
        // sweep does not run again at once. Copies used in the previous frame are kept, so the
        // total can stay above the budget while they are all in use.
        for (auto it = _exact.begin(); it != _exact.end() && _exactBytes > kExactBudget / 2;) {
            // DropExact erases the entry, so the next iterator must be taken beforehand.
            auto next = std::next(it);
            if (_frame - it->second.lastFrame > 1) DropExact(it);
            it = next;
        }
    }
    if (_texts.size() > kTextCacheSoftLimit) {
        for (auto it = _texts.begin(); it != _texts.end();) {
            if (_frame - it->second.lastFrame > kTextIdleFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = _texts.erase(it);
            } else {
                ++it;
            }
        }
    }
}

Vector2Int SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {w, h};
}

void SdlRenderer::Clear(Color color) {
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    // The clip is lifted for the clear and then restored from SDL's own state, so the whole target
    // is cleared and _clip still matches what SDL uses.
    const SDL_Rect* clip = nullptr;
    SDL_Rect saved;
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_RenderGetClipRect(_renderer, &saved);
        clip = &saved;
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
    SDL_RenderClear(_renderer);
    if (clip) SDL_RenderSetClipRect(_renderer, clip);
}

// Finds or builds the texture for one reduced size of a picture, uploading each level only when it
// is first needed. Returns nullptr if the upload failed; the slot stays empty, so the next draw
// tries again.
SdlRenderer::PictureTexture* SdlRenderer::TextureFor(const Picture& picture, int level) {
    auto& levels = _pictures[&picture];
    // Level 0 carries the version for the whole set, even when only a smaller level has been
    // uploaded. A changed picture therefore discards all its levels together.
    if (levels.empty() || levels[0].version != picture.Version()) {
        for (auto& l : levels)
            if (l.texture) SDL_DestroyTexture(l.texture);
        levels.assign(kMaxLevels, PictureTexture{});
    }
    // The level is lowered until both sides keep at least 8 pixels. A 100 by 60 picture asked for
    // at level 3 would be 12 by 7, so it uses level 2, 25 by 15.
    level = std::clamp(level, 0, kMaxLevels - 1);
    while (level > 0 && ((picture.Width() >> level) < 8 || (picture.Height() >> level) < 8)) --level;
    PictureTexture& slot = levels[static_cast<std::size_t>(level)];
    if (!slot.texture) {
        int w = picture.Width(), h = picture.Height();
        if (level == 0) {
            slot.texture = Upload(_renderer, picture.Pixels(), w, h);
        } else {
            // From here on w and h hold the size of the halved picture, not the full one.
            const std::vector<std::uint8_t>& half = picture.HalfPixels(w, h);
            if (level == 1) {
                slot.texture = Upload(_renderer, half, w, h);
            } else {
                // This call makes level 2 from the half-size pixels, and the loop halves once more
                // for level 3.
                std::vector<std::uint8_t> pixels = Picture::Halve(half, w, h, w, h);
                for (int i = 2; i < level; ++i) pixels = Picture::Halve(pixels, w, h, w, h);
                slot.texture = Upload(_renderer, pixels, w, h);
            }
        }
        slot.version = picture.Version();
        slot.width = w;
        slot.height = h;
        // Without this, a set that has only a smaller level would look out of date on the next
        // call and be uploaded again on every draw.
        if (level > 0) levels[0].version = picture.Version();  // level 0 marks the version in use
    }
    return slot.texture ? &slot : nullptr;
}

// Draws a texture into a screen rect, with an optional source part in texture pixels counted from
// the top left. Tint and alpha are set on every call because they stick to the texture, which is
// shared by all draws of that picture or text.
void SdlRenderer::Copy(SDL_Texture* texture, const Rect* source, const Rect& r, const DrawOptions& o) {
    const Vector2Int out = OutputSize();
    SDL_SetTextureColorMod(texture, Channel(o.tint.r), Channel(o.tint.g), Channel(o.tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(o.tint.a));
    // SDL wants the distance from the top edge to the rect's top: with an output 720 high, y = 100
    // and height 50 give 720 - 100 - 50 = 570.
    const SDL_FRect dst{r.x, static_cast<float>(out.y) - r.y - r.height, r.width, r.height};
    SDL_Rect src;
    if (source) {
        // A source part that rounds to nothing still takes one pixel.
        src = {static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
               std::max(1, static_cast<int>(std::lround(source->width))),
               std::max(1, static_cast<int>(std::lround(source->height)))};
    }
    const int flip = (o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise for positive angles while the options count counter-clockwise, hence the
    // minus sign below.
    if (o.rotationDegrees == 0 && flip == 0)
        SDL_RenderCopyF(_renderer, texture, source ? &src : nullptr, &dst);
    else
        SDL_RenderCopyExF(_renderer, texture, source ? &src : nullptr, &dst, -o.rotationDegrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

// Keeps _exactBytes equal to the sum over the entries left in _exact. The iterator is invalid
// afterwards.
void SdlRenderer::DropExact(std::map<ExactKey, ExactTexture>::iterator it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    _exactBytes -= it->second.bytes;
    _exact.erase(it);
}

// Draws from a copy made for exactly this size, angle and flip. Returns false when there is no
// copy yet, or none can be made, and the caller must then draw the picture another way.
bool SdlRenderer::DrawExact(const Picture& picture, const Rect& r, const DrawOptions& o) {
    const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
    if (w < 1 || h < 1 || w > 2048 || h > 2048) return false;
    // Equal angles must share one key: -90 becomes 270, stored as 2700. The final modulo catches
    // 359.97, which rounds to 3600 and wraps to 0.
    float degrees = std::fmod(o.rotationDegrees, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    const int tenths = static_cast<int>(std::lround(degrees * 10)) % 3600;
    const ExactKey key{&picture, w, h, tenths, o.flipX, o.flipY};
    auto it = _exact.find(key);
    // The key holds no version, so a copy made from older pixels is found here and dropped before
    // it can be drawn.
    if (it != _exact.end() && it->second.version != picture.Version()) {
        DropExact(it);
        it = _exact.end();
    }
    if (it == _exact.end()) {
        auto [asked, first] = _asked.try_emplace(key, _frame);
        // Steady means the last request came in the frame just before this one. A second draw
        // within the same frame does not count. Once a copy exists, _asked is no longer updated,
        // so a picture that changes much later is scaled by SDL for one frame before its new copy
        // is built.
        const bool steady = !first && asked->second + 1 == _frame;
        asked->second = _frame;
        if (!steady) return false;  // new, moving or resizing: let SDL scale it this time
        // The flip and turn below also work on these premultiplied floats; they become straight
        // alpha only at upload.
        std::vector<float> scaled = Resize(Premultiplied(picture.Pixels()), picture.Width(), picture.Height(), w, h);
        if (o.flipX || o.flipY)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int sx = o.flipX ? w - 1 - x : x, sy = o.flipY ? h - 1 - y : y;
                    if (sy * w + sx <= y * w + x) continue;  // swap each pair once
                    for (int k = 0; k < 4; ++k)
                        std::swap(scaled[(static_cast<std::size_t>(y) * w + x) * 4 + k], scaled[(static_cast<std::size_t>(sy) * w + sx) * 4 + k]);
                }
        int tw = w, th = h;
        if (tenths != 0) {
            // turn counter-clockwise on screen (image rows run downward), sampling bilinearly
            const float a = static_cast<float>(tenths) / 10.0f * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
            // The turned picture needs its bounding box plus a margin for the blended edge. For
            // 100 by 50 at 45 degrees both sides come to 107 + 2 = 109, and the parity step below
            // raises them to 110.
            tw = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * sn))) + 2;
            th = static_cast<int>(std::ceil(std::fabs(w * sn) + std::fabs(h * c))) + 2;
            if ((tw - w) % 2) ++tw;  // keep the centre on the same half-pixel
            if ((th - h) % 2) ++th;
            std::vector<float> turned(static_cast<std::size_t>(tw) * th * 4, 0.0f);
            const float scx = w / 2.0f, scy = h / 2.0f, dcx = tw / 2.0f, dcy = th / 2.0f;
            // Reading outside the picture gives transparent black, so the turned edges fade out
            // smoothly.
            auto at = [&](int x, int y, int k) {
                if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
                return scaled[(static_cast<std::size_t>(y) * w + x) * 4 + k];
            };
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    // Works backwards: for each output pixel it finds the source point that lands
                    // there, which leaves no holes. The half-pixel shifts measure from pixel
                    // centres. At 90 degrees an offset of (1, 0) reads source offset (0, 1), so
                    // the picture's bottom ends up on the right.
                    const float dx = static_cast<float>(x) + 0.5f - dcx, dy = static_cast<float>(y) + 0.5f - dcy;
                    const float sx = dx * c - dy * sn + scx - 0.5f, sy = dx * sn + dy * c + scy - 0.5f;
                    const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
                    const float fx = sx - x0, fy = sy - y0;
                    float* out = &turned[(static_cast<std::size_t>(y) * tw + x) * 4];
                    for (int k = 0; k < 4; ++k)
                        out[k] = (at(x0, y0, k) * (1 - fx) + at(x0 + 1, y0, k) * fx) * (1 - fy) +
                                 (at(x0, y0 + 1, k) * (1 - fx) + at(x0 + 1, y0 + 1, k) * fx) * fy;
                }
            scaled.swap(turned);
        }
        SDL_Texture* texture = Upload(_renderer, Straight(scaled), tw, th);
        if (!texture) return false;
        // The copy is drawn pixel for pixel, so filtering could only blur it.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        ExactTexture entry{texture, tw, th, picture.Version(), _frame, static_cast<std::size_t>(tw) * th * 4};
        _exactBytes += entry.bytes;
        it = _exact.emplace(key, entry).first;
    }
    ExactTexture& e = it->second;
    e.lastFrame = _frame;
    const Vector2Int out = OutputSize();
    const Vector2 centre = r.Center();
    // Placed by its centre, because a turned copy is larger than the rect it stands for.
    const SDL_Rect dst{static_cast<int>(std::lround(centre.x - e.width / 2.0f)),
                       static_cast<int>(std::lround(static_cast<float>(out.y) - centre.y - e.height / 2.0f)), e.width, e.height};
    SDL_SetTextureColorMod(e.texture, Channel(o.tint.r), Channel(o.tint.g), Channel(o.tint.b));
    SDL_SetTextureAlphaMod(e.texture, Channel(o.tint.a));
    SDL_RenderCopy(_renderer, e.texture, nullptr, &dst);
    return true;
}

void SdlRenderer::DrawPicture(const Picture* picture, const Rect& r, const DrawOptions& o) {
    // An empty rect must stop here, since the ratio below divides by its size.
    if (!picture || r.width <= 0 || r.height <= 0 || o.tint.a <= 0) return;
    if (_software && DrawExact(*picture, r, o)) return;
    // The smaller ratio decides, so the chosen level does not run short of pixels on either axis.
    // A 400 by 600 picture in a 90 by 150 rect gives 4.4 and 4, so the ratio is 4 and the level 2.
    const float ratio = std::min(static_cast<float>(picture->Width()) / r.width,
                                 static_cast<float>(picture->Height()) / r.height);
    const int level = ratio >= 2.0f ? static_cast<int>(std::floor(std::log2(ratio))) : 0;
    if (PictureTexture* t = TextureFor(*picture, level)) Copy(t->texture, nullptr, r, o);
}

// The source rect is in full-size picture pixels with a top-left origin. The level depends on how
// much that part shrinks, not the whole picture.
void SdlRenderer::DrawPictureRegion(const Picture* picture, const Rect& source, const Rect& r, const DrawOptions& o) {
    if (!picture || r.width <= 0 || r.height <= 0 || source.width <= 0 || source.height <= 0 || o.tint.a <= 0) return;
    const float ratio = std::min(source.width / r.width, source.height / r.height);
    const int level = ratio >= 2.0f ? static_cast<int>(std::floor(std::log2(ratio))) : 0;
    PictureTexture* t = TextureFor(*picture, level);
    if (!t) return;
    // Moves the source rect into the level's own pixels: with an 800 wide picture at level 1, x =
    // 200 becomes 100. Taking the real sizes also covers levels that TextureFor lowered or
    // rounded.
    const float sx = static_cast<float>(t->width) / static_cast<float>(picture->Width());
    const float sy = static_cast<float>(t->height) / static_cast<float>(picture->Height());
    const Rect scaled{source.x * sx, source.y * sy, source.width * sx, source.height * sy};
    Copy(t->texture, &scaled, r, o);
}

// Draws nine pieces: corners keep their scaled border size, edges stretch along one axis and the
// middle along both.
void SdlRenderer::DrawPictureSliced(const Picture* picture, float border, const Rect& r, float scale,
                                    const DrawOptions& o) {
    if (!picture || r.width <= 0 || r.height <= 0) return;
    const float pw = static_cast<float>(picture->Width()), ph = static_cast<float>(picture->Height());
    border = std::clamp(border, 0.0f, std::min(pw, ph) / 2);
    // The on-screen border may take at most half the rect. A border of 20 at scale 2 would be 40,
    // but a rect 60 wide limits it to 30; the middle column is then empty and skipped.
    const float b = std::min({border * scale, r.width / 2, r.height / 2});
    if (border <= 0 || b <= 0) {
        DrawPicture(picture, r, o);
        return;
    }
    DrawOptions plain = o;
    // Each piece would turn about its own centre and the frame would come apart, so rotation is
    // dropped.
    plain.rotationDegrees = 0;
    // columns and rows: source (top-left origin) against screen (lower-left origin)
    const float sx[] = {0, border, pw - border, pw};
    const float sy[] = {0, border, ph - border, ph};
    const float dx[] = {r.x, r.x + b, r.XMax() - b, r.XMax()};
    const float dy[] = {r.YMax(), r.YMax() - b, r.y + b, r.y};  // top row first
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const Rect dst{dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
            if (dst.width > 0 && dst.height > 0) DrawPictureRegion(picture, src, dst, plain);
        }
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    const Vector2Int out = OutputSize();
    SDL_SetRenderDrawColor(_renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    const SDL_FRect dst{r.x, static_cast<float>(out.y) - r.y - r.height, r.width, r.height};
    SDL_RenderFillRectF(_renderer, &dst);
}

// A full white disc whose four quarters serve as the corners. It is cached by radius, and a failed
// upload is cached too, so it is not tried again. FillRoundedRect limits the radius to 256, which
// bounds the cache.
SDL_Texture* SdlRenderer::CornerTexture(int radius) {
    auto it = _corners.find(radius);
    if (it != _corners.end()) return it->second;
    const int size = radius * 2;
    PixelCanvas canvas(size, size);
    const float rf = static_cast<float>(radius);
    canvas.Fill(0, 0, static_cast<float>(size), static_cast<float>(size),
                [rf](float x, float y) { return Sdf::Circle(x, y, rf, rf, rf); }, Rgba{1, 1, 1, 1});
    std::vector<std::uint8_t> bytes = canvas.ToRgbaBytes();
    // Only the alpha carries the shape. With pure white colour, the tint comes out exactly as
    // asked, even on the soft edge.
    for (std::size_t i = 0; i < bytes.size(); i += 4) bytes[i] = bytes[i + 1] = bytes[i + 2] = 255;
    SDL_Texture* texture = Upload(_renderer, bytes, size, size);
    _corners[radius] = texture;
    return texture;
}

void SdlRenderer::FillRoundedRect(const Rect& r, float radius, Color c) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    const Vector2Int out = OutputSize();
    // All edges snap to whole pixels so bands and corners meet exactly; a gap or an overlap would
    // show as a seam in translucent colours.
    const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.XMax()));
    const int y0 = static_cast<int>(std::lround(static_cast<float>(out.y) - r.YMax()));
    const int y1 = static_cast<int>(std::lround(static_cast<float>(out.y) - r.y));
    // The radius cannot exceed half of either side: a rect 30 high with radius 50 gets 15, and its
    // middle band vanishes.
    const int rad = std::min({static_cast<int>(std::lround(radius)), (x1 - x0) / 2, (y1 - y0) / 2, 256});
    if (rad < 1) {
        FillRect(r, c);
        return;
    }
    SDL_Texture* corner = CornerTexture(rad);
    SDL_SetRenderDrawColor(_renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    // The top and bottom bands leave out the corner squares, so nothing is painted twice.
    const SDL_Rect bands[] = {{x0 + rad, y0, x1 - x0 - 2 * rad, rad},
                              {x0, y0 + rad, x1 - x0, y1 - y0 - 2 * rad},
                              {x0 + rad, y1 - rad, x1 - x0 - 2 * rad, rad}};
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(_renderer, &band);
    if (!corner) return;
    SDL_SetTextureColorMod(corner, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(corner, Channel(c.a));
    const SDL_Rect src[] = {{0, 0, rad, rad}, {rad, 0, rad, rad}, {0, rad, rad, rad}, {rad, rad, rad, rad}};
    const SDL_Rect dst[] = {{x0, y0, rad, rad}, {x1 - rad, y0, rad, rad}, {x0, y1 - rad, rad, rad}, {x1 - rad, y1 - rad, rad, rad}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(_renderer, corner, &src[i], &dst[i]);
}

// Builds a quad by moving both ends half the width to each side along the normal. The ends are cut
// square at the given points, and a line without length draws nothing.
void SdlRenderer::DrawLine(Vector2 from, Vector2 to, float width, Color c) {
    const Vector2Int out = OutputSize();
    const Vector2 d = (to - from).Normalized();
    if (d == Vector2{} || width <= 0 || c.a <= 0) return;
    const Vector2 n{-d.y * width / 2, d.x * width / 2};
    const SDL_Color col{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    auto vertex = [&](Vector2 p) {
        return SDL_Vertex{SDL_FPoint{p.x, static_cast<float>(out.y) - p.y}, col, SDL_FPoint{0, 0}};
    };
    const SDL_Vertex v[] = {vertex(from + n), vertex(from - n), vertex(to - n), vertex(to + n)};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

// Finds or renders a text texture; a wrapWidth of 0 means one unbroken line. The text is rendered
// in white and colour is left out of the key, so one texture serves every colour.
SdlRenderer::TextTexture* SdlRenderer::TextFor(std::string_view utf8, int pixelSize, bool bold, int wrapWidth) {
    TextKey key{std::string(utf8), pixelSize, bold, wrapWidth};
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        TextTexture entry;
        if (TTF_Font* font = FontCache::Instance().Get(bold, pixelSize)) {
            // SDL_ttf needs a terminated string, which a string_view does not promise, so the
            // key's own copy is used. The key may be moved only after rendering.
            const std::string& text = std::get<0>(key);
            SDL_Surface* surface = wrapWidth > 0
                                       ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                        static_cast<Uint32>(wrapWidth))
                                       : TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (surface) {
                entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                entry.width = surface->w;
                entry.height = surface->h;
                SDL_FreeSurface(surface);
                if (entry.texture) {
                    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
                }
            }
        }
        // Failures are stored as well, so a text that cannot be rendered is not tried again until
        // its entry goes idle and is swept out.
        it = _texts.emplace(std::move(key), entry).first;
    }
    it->second.lastFrame = _frame;
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderer::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style, float rotationDegrees) {
    if (utf8.empty() || style.color.a <= 0 || style.pixelSize < 1) return;
    const int size = static_cast<int>(std::lround(style.pixelSize));
    // At least 1, because TextFor reads 0 as no wrapping.
    const int wrap = style.wrap ? std::max(1, static_cast<int>(box.width)) : 0;
    TextTexture* t = TextFor(utf8, size, style.bold, wrap);
    if (!t) return;
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    float x = box.x, y = box.y;
    switch (style.align) {
        case TextAlign::Left: break;
        case TextAlign::Center: x = box.x + (box.width - w) / 2; break;
        case TextAlign::Right: x = box.XMax() - w; break;
    }
    switch (style.verticalAlign) {
        // Screen y grows upward, so the top of the box is YMax and Bottom needs no change.
        case TextVerticalAlign::Top: y = box.YMax() - h; break;
        case TextVerticalAlign::Middle: y = box.y + (box.height - h) / 2; break;
        case TextVerticalAlign::Bottom: break;
    }
    // Whole pixels keep unrotated text crisp.
    if (rotationDegrees == 0) x = std::round(x), y = std::round(y);
    DrawOptions o;
    o.tint = style.color;
    o.rotationDegrees = rotationDegrees;
    if (rotationDegrees != 0) {
        // turn about the box's centre: place the text's centre where it would be, rotated
        const Vector2 centre = box.Center();
        // Copy turns the text about its own centre, so here that centre is carried around the
        // box's centre as well. A left-aligned text centred 30 to the left, at (-30, 0), moves at
        // 90 degrees to (0, -30), straight below.
        const Vector2 offset = Vector2{x + w / 2, y + h / 2} - centre;
        const float a = rotationDegrees * Mathf::Deg2Rad;
        const Vector2 turned{offset.x * std::cos(a) - offset.y * std::sin(a), offset.x * std::sin(a) + offset.y * std::cos(a)};
        x = centre.x + turned.x - w / 2;
        y = centre.y + turned.y - h / 2;
    }
    Copy(t->texture, nullptr, Rect{x, y, w, h}, o);
}

Vector2 SdlRenderer::MeasureText(std::string_view utf8, float pixelSize, bool bold, float wrapWidth) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(std::lround(pixelSize));
    // A single line is measured by the font alone, without making a texture.
    if (wrapWidth <= 0) {
        TTF_Font* font = FontCache::Instance().Get(bold, size);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) return {};
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Wrapped text is rendered to learn its size. The texture stays cached, so drawing it later
    // with the same size, weight and width reuses it.
    TextTexture* t = TextFor(utf8, size, bold, static_cast<int>(wrapWidth));
    return t ? Vector2{static_cast<float>(t->width), static_cast<float>(t->height)} : Vector2{};
}

// Clip() returns the rect as it was asked for, while SDL gets a whole-pixel, top-left version. An
// empty optional turns clipping off.
void SdlRenderer::SetClip(std::optional<Rect> r) {
    _clip = r;
    if (!r) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Vector2Int out = OutputSize();
    const SDL_Rect clip{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(static_cast<float>(out.y) - r->YMax())),
                        std::max(0, static_cast<int>(std::ceil(r->width))), std::max(0, static_cast<int>(std::ceil(r->height)))};
    SDL_RenderSetClipRect(_renderer, &clip);
}

// Splits the shape into a fan of triangles around the first point, so points must run in order
// along the outline and the shape should be convex. Five points give (0,1,2), (0,2,3) and (0,3,4).
void SdlRenderer::FillPolygon(const std::vector<Vector2>& points, Color c) {
    if (points.size() < 3 || c.a <= 0) return;
    const float outH = static_cast<float>(OutputSize().y);
    const SDL_Color col{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (const Vector2& p : points) v.push_back(SDL_Vertex{SDL_FPoint{p.x, outH - p.y}, col, SDL_FPoint{0, 0}});
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    SDL_RenderGeometry(_renderer, nullptr, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
}

// Cuts a polygon out of a picture: dest says where the whole picture would lie, and points, in
// screen coordinates, outline the part to show. The same fan as in FillPolygon applies, with the
// same need for a convex outline.
void SdlRenderer::DrawPicturePolygon(const Picture* picture, const Rect& dest, const std::vector<Vector2>& points,
                                     Color tint) {
    if (!picture || points.size() < 3 || dest.width <= 0 || dest.height <= 0 || tint.a <= 0) return;
    const float ratio = std::min(static_cast<float>(picture->Width()) / dest.width,
                                 static_cast<float>(picture->Height()) / dest.height);
    PictureTexture* t = TextureFor(*picture, ratio >= 2.0f ? static_cast<int>(std::floor(std::log2(ratio))) : 0);
    if (!t) return;
    const float outH = static_cast<float>(OutputSize().y);
    const SDL_Color col{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (const Vector2& p : points) {
        // A point's place within dest gives its texture coordinate: the left edge is 0, the right
        // edge 1, and the top edge 0 downward.
        const float u = (p.x - dest.x) / dest.width;
        const float w = 1.0f - (p.y - dest.y) / dest.height;  // texture rows run downward
        v.push_back(SDL_Vertex{SDL_FPoint{p.x, outH - p.y}, col, SDL_FPoint{u, w}});
    }
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    // The tint travels in the vertex colours, so the modulation an earlier Copy left on this
    // shared texture goes back to neutral.
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t->texture, 255);
    SDL_RenderGeometry(_renderer, t->texture, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
}

// Without a font, the height is estimated at 1.2 times the size, so 20 gives 24 and layouts still
// get a usable line step.
float SdlRenderer::LineHeight(float pixelSize, bool bold) {
    TTF_Font* font = FontCache::Instance().Get(bold, static_cast<int>(std::lround(pixelSize)));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : pixelSize * 1.2f;
}
