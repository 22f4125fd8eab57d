/*
 * Holds a picture's RGBA bytes, either given at construction or painted on first need. The lazy
 * path runs from Pixels through PaintCopy, which paints on a canvas of the calling thread, to
 * Adopt, which stores the result once. HalfPixels derives a smaller copy from those bytes and
 * keeps it. Replace swaps the content, drops the half copy and takes a new version number.
 */
#include "engine/render/Picture.h"

#include <algorithm>
#include <atomic>

#include "engine/render/PixelCanvas.h"

namespace {
// Transparent pixels of a picture given as bytes take their neighbours' colour (see ToRgbaBytes).
void Bleed(std::vector<std::uint8_t>& rgba, int w, int h) {
    // Neighbours are read from an untouched copy, so colour spreads exactly one pixel outwards and
    // does not depend on the scan order.
    const std::vector<std::uint8_t> in = rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            if (in[i + 3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                const int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const std::size_t j = (static_cast<std::size_t>(ny) * w + nx) * 4;
                if (in[j + 3] == 0) continue;
                r += in[j], g += in[j + 1], b += in[j + 2], ++n;
            }
            // A plain average of the visible neighbours: reds of 200 and 100 give 150. With no
            // visible neighbour the pixel keeps its own colour; alpha stays 0 either way.
            if (n) {
                rgba[i] = static_cast<std::uint8_t>(r / n);
                rgba[i + 1] = static_cast<std::uint8_t>(g / n);
                rgba[i + 2] = static_cast<std::uint8_t>(b / n);
            }
        }
}

std::uint64_t NextVersion() {
    // One counter serves all pictures, so two pictures do not share a version, and a replaced one
    // gets a number not used before. Atomic, so pictures may be made on several threads.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Picture::Picture(std::string path, int width, int height, float pixelsPerUnit, Painter painter)
    : _path(std::move(path)), _width(width), _height(height),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f), _painter(std::move(painter)),
      _version(NextVersion()) {}

Picture::Picture(std::string path, int width, int height, float pixelsPerUnit, std::vector<std::uint8_t> rgba)
    : _path(std::move(path)), _width(width), _height(height),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f), _pixels(std::move(rgba)), _painted(true),
      _version(NextVersion()) {
    // Pads short input with zeros or cuts long input, so the size always matches width and height
    // for the indexing in Bleed and Halve.
    _pixels.resize(static_cast<std::size_t>(_width) * _height * 4, 0);
    Bleed(_pixels, _width, _height);
}

const std::vector<std::uint8_t>& Picture::Pixels() const {
    if (!_painted) Adopt(PaintCopy());
    return _pixels;
}

std::vector<std::uint8_t> Picture::PaintCopy() const {
    if (_painted) return _pixels;
    thread_local PixelCanvas canvas(1, 1);
    canvas.Reset(_width, _height);
    // Without a painter the result is a fully transparent picture of the right size.
    if (_painter) _painter(canvas);
    return canvas.ToRgbaBytes();
}

void Picture::Adopt(std::vector<std::uint8_t> rgba, std::vector<std::uint8_t> half, std::pair<int, int> halfSize) const {
    // Tested here as well as in the inner Adopt: the first result wins, and a late half copy must
    // not be stored beside pixels from another painting.
    if (_painted) return;
    Adopt(std::move(rgba));
    _half = std::move(half);
    _halfWidth = halfSize.first;
    _halfHeight = halfSize.second;
}

void Picture::Adopt(std::vector<std::uint8_t> rgba) const {
    if (_painted) return;
    // No Bleed is needed for bytes from PaintCopy, since ToRgbaBytes has already coloured the
    // transparent pixels.
    _pixels = std::move(rgba);
    _pixels.resize(static_cast<std::size_t>(_width) * _height * 4, 0);
    _painted = true;
}

std::vector<std::uint8_t> Picture::Halve(const std::vector<std::uint8_t>& src, int w, int h, int& outW, int& outH) {
    // An odd last column or row is left out: width 5 gives 2, made from columns 0 to 3. A width of
    // 1 stays 1, and the clamps below read column 0 twice.
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<std::uint8_t> dst(static_cast<std::size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        const std::uint8_t* row0 = &src[static_cast<std::size_t>(std::min(h - 1, y * 2)) * w * 4];
        const std::uint8_t* row1 = &src[static_cast<std::size_t>(std::min(h - 1, y * 2 + 1)) * w * 4];
        for (int x = 0; x < outW; ++x) {
            const int x0 = std::min(w - 1, x * 2) * 4, x1 = std::min(w - 1, x * 2 + 1) * 4;
            const std::uint8_t* q[4] = {row0 + x0, row0 + x1, row1 + x0, row1 + x1};
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (const std::uint8_t* p : q) {
                // Colour is weighted by alpha so transparent pixels do not tint the result. One
                // opaque pixel with red 200 beside three transparent ones gives r = 51000 and a =
                // 255, so red stays 200 while alpha becomes (255 + 2) / 4 = 64.
                r += p[0] * p[3], g += p[1] * p[3], b += p[2] * p[3], a += p[3];
            }
            std::uint8_t* o = &dst[(static_cast<std::size_t>(y) * outW + x) * 4];
            if (a > 0) {
                o[0] = static_cast<std::uint8_t>((r + a / 2) / a);
                o[1] = static_cast<std::uint8_t>((g + a / 2) / a);
                o[2] = static_cast<std::uint8_t>((b + a / 2) / a);
            } else {  // all four transparent: keep their (bled) colour for filtering
                o[0] = q[0][0], o[1] = q[0][1], o[2] = q[0][2];
            }
            o[3] = static_cast<std::uint8_t>((a + 2) / 4);
        }
    }
    return dst;
}

const std::vector<std::uint8_t>& Picture::HalfPixels(int& width, int& height) const {
    PrepareHalf();
    width = _halfWidth;
    height = _halfHeight;
    return _half;
}

void Picture::PrepareHalf() const {
    // An empty _half means not made yet, which is why Replace clears it.
    if (!_half.empty()) return;
    _half = Halve(Pixels(), _width, _height, _halfWidth, _halfHeight);
}

void Picture::Replace(int width, int height, std::vector<std::uint8_t> rgba) {
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _pixels.resize(static_cast<std::size_t>(_width) * _height * 4, 0);
    Bleed(_pixels, _width, _height);
    _half.clear();
    _painted = true;
    // The old painter is dropped, as the picture now counts as painted and its content no longer
    // comes from it.
    _painter = nullptr;
    _version = NextVersion();
}
