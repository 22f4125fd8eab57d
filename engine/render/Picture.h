#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PixelCanvas;

// One picture known to the resource registry. Pictures drawn by code are painted the first time
// their pixels are needed, so start-up only registers names. The renderer keeps its own textures
// and re-uploads when Version() changes.
class Picture {
public:
    using Painter = std::function<void(PixelCanvas&)>;

    Picture(std::string path, int width, int height, float pixelsPerUnit, Painter painter);
    Picture(std::string path, int width, int height, float pixelsPerUnit, std::vector<std::uint8_t> rgba);

    const std::string& Path() const { return _path; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Natural size in world units (pixels over pixels-per-unit).
    float WorldWidth() const { return static_cast<float>(_width) / _pixelsPerUnit; }
    float WorldHeight() const { return static_cast<float>(_height) / _pixelsPerUnit; }

    // Straight-alpha RGBA bytes, row after row (painted on first call).
    const std::vector<std::uint8_t>& Pixels() const;
    // Paints into a fresh buffer without touching the picture, so several pictures can be
    // painted on worker threads; Adopt then stores the result on the main thread.
    std::vector<std::uint8_t> PaintCopy() const;
    void Adopt(std::vector<std::uint8_t> rgba) const;
    void Adopt(std::vector<std::uint8_t> rgba, std::vector<std::uint8_t> half, std::pair<int, int> halfSize) const;

    // The picture at half size (2x2 averaged by coverage), made once: the start of the smaller
    // copies renderers use for pictures drawn small. Workers make it beside the painting.
    const std::vector<std::uint8_t>& HalfPixels(int& width, int& height) const;
    void PrepareHalf() const;
    static std::vector<std::uint8_t> Halve(const std::vector<std::uint8_t>& rgba, int width, int height, int& outWidth,
                                           int& outHeight);
    bool Painted() const { return _painted; }
    std::uint64_t Version() const { return _version; }

    // Replaces the content (a design changed at run time); renderers re-upload it.
    void Replace(int width, int height, std::vector<std::uint8_t> rgba);

private:
    std::string _path;
    int _width;
    int _height;
    float _pixelsPerUnit;
    Painter _painter;
    mutable std::vector<std::uint8_t> _pixels;
    mutable bool _painted = false;
    mutable std::vector<std::uint8_t> _half;
    mutable int _halfWidth = 0, _halfHeight = 0;
    std::uint64_t _version;
};
