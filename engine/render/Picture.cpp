#include "engine/render/Picture.h"

#include <atomic>

#include "engine/render/PixelCanvas.h"

namespace {
std::uint64_t NextVersion() {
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
    _pixels.resize(static_cast<std::size_t>(_width) * _height * 4, 0);
}

const std::vector<std::uint8_t>& Picture::Pixels() const {
    if (!_painted) Adopt(PaintCopy());
    return _pixels;
}

std::vector<std::uint8_t> Picture::PaintCopy() const {
    if (_painted) return _pixels;
    thread_local PixelCanvas canvas(1, 1);
    canvas.Reset(_width, _height);
    if (_painter) _painter(canvas);
    return canvas.ToRgbaBytes();
}

void Picture::Adopt(std::vector<std::uint8_t> rgba) const {
    if (_painted) return;
    _pixels = std::move(rgba);
    _pixels.resize(static_cast<std::size_t>(_width) * _height * 4, 0);
    _painted = true;
}

void Picture::Replace(int width, int height, std::vector<std::uint8_t> rgba) {
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _pixels.resize(static_cast<std::size_t>(_width) * _height * 4, 0);
    _painted = true;
    _painter = nullptr;
    _version = NextVersion();
}
