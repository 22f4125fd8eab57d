#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Picture.h"

// Pictures by resource path ("Images/cards/0/13", "coin"). Loading a path nobody registered
// gives nullptr and no error, which the game treats as "show nothing".
class Resources {
public:
    static Resources& Instance();

    // Registers (or replaces) a picture painted on first use.
    Picture& Register(const std::string& path, int width, int height, float pixelsPerUnit, Picture::Painter painter);
    // Registers (or replaces) a picture from ready straight-alpha RGBA bytes.
    Picture& RegisterPixels(const std::string& path, int width, int height, float pixelsPerUnit,
                            std::vector<std::uint8_t> rgba);

    const Picture* Load(std::string_view path) const;
    bool Exists(std::string_view path) const { return Load(path) != nullptr; }
    std::vector<std::string> Paths() const;  // sorted
    std::size_t Count() const { return _pictures.size(); }

    // Paints every registered picture now (used by tests and when warming a loading screen).
    void PaintAll() const;
    // Paints the given pictures that are not painted yet, spread over worker threads (the
    // painters are pure functions of their picture), before a frame uploads them.
    static void PaintMany(const std::vector<const Picture*>& pictures);
    void Clear() {
        _pictures.clear();
        ++_generation;
    }
    // Moves whenever a Load may answer differently than before (a new path, a Clear): a picture
    // looked up once can be kept until then (replacing a picture keeps its object).
    std::uint64_t Generation() const { return _generation; }

private:
    Resources() = default;
    std::uint64_t _generation = 0;
    // Hashed by the path's text: a tree compared the long shared beginnings of the card paths at
    // every level, and each card's face change looks its picture up.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, std::unique_ptr<Picture>, PathHash, std::equal_to<>> _pictures;
};
