#include "table/TablePicturesRummy.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Resources.h"

namespace TablePicturesRummy {

namespace {

constexpr int kBotFaces = 16;  // the roster's faces

void RegisterOnce(const std::string& path, int w, int h, float ppu, Picture::Painter painter) {
    Resources& resources = Resources::Instance();
    if (resources.Exists(path)) return;
    resources.Register(path, w, h, ppu, std::move(painter));
}

// Skin, shirt and hair colours of the bots' busts, so neighbouring seats look different.
constexpr std::array<Rgba, 6> kShirts = {Rgba::Bytes(196, 64, 64),  Rgba::Bytes(52, 112, 186), Rgba::Bytes(64, 150, 92),
                                         Rgba::Bytes(156, 84, 176), Rgba::Bytes(226, 140, 40), Rgba::Bytes(40, 150, 160)};
constexpr std::array<Rgba, 3> kSkins = {Rgba::Bytes(241, 200, 160), Rgba::Bytes(208, 156, 110), Rgba::Bytes(150, 102, 70)};
constexpr std::array<Rgba, 3> kHair = {Rgba::Bytes(40, 28, 22), Rgba::Bytes(92, 58, 30), Rgba::Bytes(20, 20, 24)};

void PaintFace(PixelCanvas& c, int n) {
    const float s = static_cast<float>(c.Width());
    const float cx = s * 0.5f;
    const Rgba shirt = kShirts[static_cast<std::size_t>(n) % kShirts.size()];
    const Rgba skin = kSkins[static_cast<std::size_t>(n / 2) % kSkins.size()];
    const Rgba hair = kHair[static_cast<std::size_t>(n / 3) % kHair.size()];
    // Disc background, then shoulders and head clipped to the disc.
    auto disc = [&](float x, float y) { return Sdf::Circle(x, y, cx, cx, s * 0.48f); };
    c.Fill(0, 0, s, s, disc, Rgba::Bytes(236, 230, 214));
    c.Fill(0, 0, s, s,
           [&](float x, float y) { return Sdf::Intersect(disc(x, y), Sdf::Circle(x, y, cx, s * 1.02f, s * 0.4f)); },
           shirt);
    c.Fill(0, 0, s, s, [&](float x, float y) { return Sdf::Circle(x, y, cx, s * 0.42f, s * 0.19f); }, skin);
    c.Fill(0, 0, s, s,
           [&](float x, float y) {
               return Sdf::Intersect(Sdf::Circle(x, y, cx, s * 0.40f, s * 0.205f), y - s * 0.34f);
           },
           hair);
    c.Fill(0, 0, s, s, [&](float x, float y) { return Sdf::Ring(disc(x, y), s * 0.035f); }, Rgba::Bytes(250, 214, 90));
}

}  // namespace

std::string BotFacePath(int n) { return "Images/BotFaces/bot_" + std::to_string(n); }

void RegisterAll() {
    // Every seat and ribbon asks at its Awake: when every path is taken there is nothing to do,
    // found without making the painters or the face paths again.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all = {kWhite, kDisc, kPileSlot, kTick};
        for (int n = 1; n <= kBotFaces; ++n) all.push_back(BotFacePath(n));
        return all;
    }();
    const Resources& resources = Resources::Instance();
    // Once all are there they stay until the pictures change (a Clear): not looked up again.
    static std::uint64_t allThereAt = ~std::uint64_t{0};
    if (resources.Generation() == allThereAt) return;
    if (std::all_of(paths.begin(), paths.end(), [&](const std::string& p) { return resources.Exists(p); })) {
        allThereAt = resources.Generation();
        return;
    }
    RegisterOnce(kWhite, 8, 8, 8.0f, [](PixelCanvas& c) {
        c.Fill(0, 0, 8, 8, [](float, float) { return -1.0f; }, Rgba::Bytes(255, 255, 255));
    });
    RegisterOnce(kDisc, 128, 128, 128.0f, [](PixelCanvas& c) {
        c.Fill(0, 0, 128, 128, [](float x, float y) { return Sdf::Circle(x, y, 64, 64, 62); }, Rgba::Bytes(255, 255, 255));
    });
    // A card-sized dashed-looking outline where a pile lies, so an empty pile still reads.
    RegisterOnce(kPileSlot, 240, 336, 140.0f, [](PixelCanvas& c) {
        c.Fill(0, 0, 240, 336, [](float x, float y) { return Sdf::RoundedBox(x, y, 4, 4, 236, 332, 20); },
               Rgba::Bytes(0, 0, 0, 46));
        c.Fill(0, 0, 240, 336,
               [](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, 6, 6, 234, 330, 18), 5); },
               Rgba::Bytes(255, 255, 255, 120));
    });
    RegisterOnce(kTick, 96, 96, 96.0f, [](PixelCanvas& c) {
        const float pts[] = {14, 50, 24, 38, 40, 56, 74, 18, 84, 30, 40, 78};
        c.Fill(0, 0, 96, 96, [&](float x, float y) { return Sdf::Polygon(x, y, pts, 6); }, Rgba::Bytes(255, 255, 255));
    });
    for (int n = 1; n <= kBotFaces; ++n)
        RegisterOnce(BotFacePath(n), 160, 160, 100.0f, [n](PixelCanvas& c) { PaintFace(c, n); });
}

}  // namespace TablePicturesRummy
