#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// The bundled fonts opened once per (weight, pixel size). Engine-internal: only render code uses
// TTF directly. TTF is initialised on first use and needs no video subsystem.
class FontCache {
public:
    static FontCache& Instance();
    ~FontCache();

    // Nullptr (logged once) when the font file is missing.
    TTF_Font* Get(bool bold, int pixelSize);
    void Clear();

    // An 8-bit coverage mask of the text, cropped to its ink so letters can be placed exactly.
    struct Mask {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> alpha;
        bool Empty() const { return width == 0 || height == 0; }
    };
    Mask RenderMask(const std::string& utf8, bool bold, int pixelSize, bool cropToInk = true);

private:
    FontCache() = default;
    std::map<std::pair<bool, int>, TTF_Font*> _fonts;
    bool _ttfStarted = false;
    bool _reportedMissing = false;
};
