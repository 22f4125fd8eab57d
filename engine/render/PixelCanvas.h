#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Straight-alpha colour with channels in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    static constexpr Rgba Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Rgba Mix(const Rgba& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

// A CPU picture the card art is painted into before it becomes a texture. Shapes are given as
// signed distance functions in pixels (negative inside), which gives clean anti-aliased edges at
// any size without a vector library. Pixels are kept premultiplied while painting.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    // Clears to transparent at a new size, keeping the memory (painting reuses one canvas per
    // thread, which spares the page faults of a fresh megabyte for every picture).
    void Reset(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Paints every pixel of the box [x0,x1)x[y0,y1) by its coverage of the shape `sdf`
    // (distance in pixels from the pixel's centre) with the colour returned by `shade(x, y)`.
    template <typename Sdf, typename Shade>
    void FillShaded(float x0, float y0, float x1, float y1, Sdf&& sdf, Shade&& shade) {
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        const int ix1 = std::min(_width, static_cast<int>(std::ceil(x1)) + 1);
        const int iy1 = std::min(_height, static_cast<int>(std::ceil(y1)) + 1);
        // Work in 8x8 blocks: a block whose centre is far from the edge is wholly inside or
        // outside, so only blocks on the edge pay for a distance per pixel.
        constexpr int kBlock = 8;
        constexpr float kReach = kBlock * 0.7072f + 1.0f;
        for (int by = iy0; by < iy1; by += kBlock) {
            const int ey = std::min(iy1, by + kBlock);
            for (int bx = ix0; bx < ix1; bx += kBlock) {
                const int ex = std::min(ix1, bx + kBlock);
                const float centre = sdf(static_cast<float>(bx + ex) * 0.5f, static_cast<float>(by + ey) * 0.5f);
                if (centre > kReach) continue;
                const bool inside = centre < -kReach;
                for (int y = by; y < ey; ++y) {
                    const float py = static_cast<float>(y) + 0.5f;
                    for (int x = bx; x < ex; ++x) {
                        const float px = static_cast<float>(x) + 0.5f;
                        const float coverage = inside ? 1.0f : std::clamp(0.5f - sdf(px, py), 0.0f, 1.0f);
                        if (coverage <= 0.0f) continue;
                        Blend(x, y, shade(px, py), coverage);
                    }
                }
            }
        }
    }

    template <typename Sdf>
    void Fill(float x0, float y0, float x1, float y1, Sdf&& sdf, Rgba colour) {
        FillShaded(x0, y0, x1, y1, sdf, [&](float, float) { return colour; });
    }

    // Source-over blend of one pixel with the given coverage.
    void Blend(int x, int y, const Rgba& c, float coverage) {
        float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
        const float a = c.a * coverage;
        if (a >= 1.0f) {
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 1.0f;
            return;
        }
        const float keep = 1.0f - a;
        p[0] = c.r * a + p[0] * keep;
        p[1] = c.g * a + p[1] * keep;
        p[2] = c.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }

    // Draws an 8-bit alpha mask (e.g. rendered text) scaled into the rectangle (x, y, w, h)
    // with bilinear sampling; `turned` rotates it by half a turn about the rectangle's centre.
    void BlendMask(const std::uint8_t* alpha, int maskWidth, int maskHeight, int pitch, float x, float y,
                   float w, float h, Rgba colour, bool turned = false);

    // Erases to transparent where the shape lies (used to cut holes, e.g. the glow's centre).
    template <typename Sdf>
    void Erase(float x0, float y0, float x1, float y1, Sdf&& sdf) {
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        const int ix1 = std::min(_width, static_cast<int>(std::ceil(x1)) + 1);
        const int iy1 = std::min(_height, static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                const float coverage =
                    std::clamp(0.5f - sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
                float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
                for (int i = 0; i < 4; ++i) p[i] *= 1.0f - coverage;
            }
    }

    // The picture as straight-alpha RGBA bytes, row after row.
    std::vector<std::uint8_t> ToRgbaBytes() const;

    // Straight-alpha colour of one pixel (for tests).
    Rgba At(int x, int y) const;
    // Coverage (alpha) of every pixel, row after row: turns a canvas painted in white into a stamp.
    std::vector<float> Alpha() const;

    // A coverage mask painted once and pressed many times at whole-pixel places (pips, letters).
    struct Stamp {
        int width = 0, height = 0;
        std::vector<float> coverage;
    };
    void Press(const Stamp& stamp, int x, int y, Rgba colour);

private:
    int _width;
    int _height;
    std::vector<float> _pixels;
};

// Signed distance functions in pixels, negative inside.
namespace Sdf {

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float Circle(float px, float py, float cx, float cy, float r) { return Length(px - cx, py - cy) - r; }

// Axis-aligned box with rounded corners, given by its edges.
inline float RoundedBox(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Exact distance to a simple polygon (any winding).
float Polygon(float px, float py, const float* xy, int count);

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}
inline float Ring(float d, float width) { return std::abs(d) - width * 0.5f; }

}  // namespace Sdf
