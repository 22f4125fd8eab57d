/*
 * Stores a picture as premultiplied floats and does the heavier work on it: blending scaled masks,
 * pressing stamps and converting to bytes. BlendMask and Press work out a coverage per pixel and
 * pass it to Blend, which does no bounds check, so both clip to the canvas first. ToRgbaBytes and
 * At divide by alpha on the way out to return straight colour. Polygon supplies a signed distance
 * for the fill functions.
 */
#include "engine/render/PixelCanvas.h"

// Sizes below 1 become 1, so there is at least one pixel.
PixelCanvas::PixelCanvas(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 0.0f) {}

void PixelCanvas::Reset(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0.0f);
}

void PixelCanvas::BlendMask(const std::uint8_t* alpha, int maskWidth, int maskHeight, int pitch, float x, float y,
                            float w, float h, Rgba colour, bool turned) {
    if (!alpha || maskWidth <= 0 || maskHeight <= 0 || w <= 0 || h <= 0) return;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y)));
    const int ix1 = std::min(_width, static_cast<int>(std::ceil(x + w)));
    const int iy1 = std::min(_height, static_cast<int>(std::ceil(y + h)));
    // Mask pixels per canvas pixel: above 1 the mask is being shrunk, below 1 enlarged.
    const float sx = static_cast<float>(maskWidth) / w, sy = static_cast<float>(maskHeight) / h;
    auto sample = [&](int mx, int my) -> float {
        // Outside the mask counts as empty, so bilinear samples at the rim fade out instead of
        // repeating the edge.
        if (mx < 0 || my < 0 || mx >= maskWidth || my >= maskHeight) return 0.0f;
        return alpha[static_cast<std::size_t>(my) * pitch + mx] / 255.0f;
    };
    for (int py = iy0; py < iy1; ++py) {
        for (int px = ix0; px < ix1; ++px) {
            // Position of the pixel's centre within the rectangle, 0 to 1. Rim pixels can fall
            // slightly outside that range, which sample tolerates.
            float u = (static_cast<float>(px) + 0.5f - x) / w, v = (static_cast<float>(py) + 0.5f - y) / h;
            if (turned) { u = 1.0f - u; v = 1.0f - v; }
            // When shrinking a lot, average a small footprint so thin strokes do not flicker away.
            const float mxf = u * maskWidth - 0.5f, myf = v * maskHeight - 0.5f;
            // A mask 90 wide drawn 30 wide has sx = 3, so 3 steps each way and 9 samples. The
            // larger of the two scales decides for both axes, and the cap of 4 limits the cost to
            // 16 samples per pixel. Enlarging takes one sample.
            const int steps = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 4);
            float total = 0.0f;
            for (int j = 0; j < steps; ++j)
                for (int i = 0; i < steps; ++i) {
                    // Spreads the samples evenly about the centre: with sx = 3 and 3 steps the
                    // offsets are -1, 0 and +1 mask pixels. With one step the offset is 0.
                    const float fx = mxf + (static_cast<float>(i) + 0.5f) / steps * sx - sx * 0.5f;
                    const float fy = myf + (static_cast<float>(j) + 0.5f) / steps * sy - sy * 0.5f;
                    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
                    const float tx = fx - x0, ty = fy - y0;
                    const float top = sample(x0, y0) * (1 - tx) + sample(x0 + 1, y0) * tx;
                    const float bottom = sample(x0, y0 + 1) * (1 - tx) + sample(x0 + 1, y0 + 1) * tx;
                    total += top * (1 - ty) + bottom * ty;
                }
            const float coverage = total / static_cast<float>(steps * steps);
            if (coverage > 0.0f) Blend(px, py, colour, coverage);
        }
    }
}

std::vector<std::uint8_t> PixelCanvas::ToRgbaBytes() const {
    std::vector<std::uint8_t> bytes(_pixels.size());
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128. The clamp keeps the cast in range.
    auto toByte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const float* p = _pixels.data();
    std::uint8_t* out = bytes.data();
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
            const float a = p[i + 3];
            if (a <= 1e-6f) {
                // A transparent pixel takes its neighbours' colour, so a picture filtered at its
                // edge fades to its own colour instead of to a dark fringe.
                float r = 0, g = 0, b = 0, weight = 0;
                const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k], ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
                    const float* q = &p[(static_cast<std::size_t>(ny) * _width + nx) * 4];
                    r += q[0], g += q[1], b += q[2], weight += q[3];
                }
                // The sums are premultiplied, so dividing by the summed alpha weights each
                // neighbour by its opacity. An opaque pixel of red 1 and a half-opaque one of red
                // 0 give 1 / 1.5, or byte 170. If all neighbours are transparent the colour is
                // black.
                const float inv = weight > 1e-6f ? 1.0f / weight : 0.0f;
                out[i] = toByte(r * inv), out[i + 1] = toByte(g * inv), out[i + 2] = toByte(b * inv), out[i + 3] = 0;
                continue;
            }
            const float inv = a >= 0.999f ? 1.0f : 1.0f / a;
            out[i] = toByte(p[i] * inv);
            out[i + 1] = toByte(p[i + 1] * inv);
            out[i + 2] = toByte(p[i + 2] * inv);
            out[i + 3] = toByte(a);
        }
    }
    return bytes;
}

Rgba PixelCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    // The threshold avoids dividing by zero; a transparent pixel reads as all zeros.
    const float inv = p[3] > 1e-6f ? 1.0f / p[3] : 0.0f;
    return {p[0] * inv, p[1] * inv, p[2] * inv, p[3]};
}

std::vector<float> PixelCanvas::Alpha() const {
    std::vector<float> alpha(static_cast<std::size_t>(_width) * _height);
    for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = _pixels[i * 4 + 3];
    return alpha;
}

void PixelCanvas::Press(const Stamp& stamp, int x, int y, Rgba colour) {
    // Clipped to the canvas, so a stamp may hang over an edge: at x = -3 it shows from its column
    // 3 on.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + stamp.width), y1 = std::min(_height, y + stamp.height);
    for (int py = y0; py < y1; ++py) {
        const float* row = &stamp.coverage[static_cast<std::size_t>(py - y) * stamp.width - x];
        for (int px = x0; px < x1; ++px)
            if (row[px] > 0.0f) Blend(px, py, colour, row[px]);
    }
}

namespace Sdf {

float Polygon(float px, float py, const float* xy, int count) {
    // Fewer than three points enclose nothing; the huge distance reads as far outside, so a fill
    // paints nothing.
    if (count < 3) return 1e9f;
    // Distances stay squared through the loop, leaving a single square root for the end.
    float best = (px - xy[0]) * (px - xy[0]) + (py - xy[1]) * (py - xy[1]);
    float sign = 1.0f;
    // j trails i and starts at the last point, so the closing edge is included.
    for (int i = 0, j = count - 1; i < count; j = i, ++i) {
        const float vix = xy[2 * i], viy = xy[2 * i + 1];
        const float ex = xy[2 * j] - vix, ey = xy[2 * j + 1] - viy;
        const float wx = px - vix, wy = py - viy;
        // Nearest place on the edge as a fraction from point i to point j; the clamp keeps it
        // between the two ends.
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        const float bx = wx - ex * t, by = wy - ey * t;
        best = std::min(best, bx * bx + by * by);
        // Counts the edges crossed by a ray going right from the point, flipping the sign at each;
        // an odd count means inside. One end of each edge is inclusive and the other exclusive, so
        // a corner shared by two edges is not counted twice. For a square from 0 to 10, the point
        // (5, 5) crosses only the right edge and yields -5.
        const bool c1 = py >= viy, c2 = py < xy[2 * j + 1], c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

}  // namespace Sdf
