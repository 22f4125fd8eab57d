/*
 * Paints card faces, backs, jokers, the glow, coins and the XP badge from signed distance
 * functions, which are negative inside a shape. RegisterAll ties a path and a size to a painter; a
 * painter lays down a base and draws over it, so the order of calls is the order of layers. Suits
 * and crowns are described in unit coordinates and scaled to pixels by the functions that draw
 * them. Suit and text stamps sit in process-wide maps behind mutexes, shared by the painters until
 * ForgetCachedText empties them.
 */
#include "engine/render/CardArt.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Resources.h"

namespace CardArt {
namespace {

// PaintFront, PaintBack and PaintPrintedJoker place their parts by these constants and not by the
// canvas, so they need a canvas of this size; turned text, which mirrors by the canvas, would
// otherwise drift from the suits beside it.
constexpr float W = static_cast<float>(kCardWidth);
constexpr float H = static_cast<float>(kCardHeight);
constexpr float kCornerRadius = 0.075f * W;
constexpr float kPi = 3.14159265f;

// The values are the order of the pack: PaintFront gets the suit as packPosition / 13 and indexes
// FrontStyle::suitColour with it, so reordering them changes which card a path shows.
enum Suit { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };

struct Point {
    float x, y;
};

// ---- suit shapes in unit coordinates (centre 0,0; about one unit tall; y grows downward) ----

Point OuterTangent(Point tip, Point centre, float r, bool leftSide) {
    // The line from tip touches the circle at distance sqrt(d * d - r * r), turned asin(r / d) to
    // either side of the centre line. For the heart's left lobe d is 0.712 and r 0.26, so the
    // touch point lies 0.663 away at 21.4 degrees. The tip must differ from the centre, as d
    // divides below.
    const float vx = centre.x - tip.x, vy = centre.y - tip.y;
    const float d = std::sqrt(vx * vx + vy * vy);
    const float a = std::asin(std::min(1.0f, r / d));
    const float len = std::sqrt(std::max(0.0f, d * d - r * r));
    Point best{};
    bool first = true;
    for (float s : {a, -a}) {
        const float c = std::cos(s), sn = std::sin(s);
        const Point p{tip.x + (vx * c - vy * sn) / d * len, tip.y + (vx * sn + vy * c) / d * len};
        if (first || (leftSide ? p.x < best.x : p.x > best.x)) best = p;
        first = false;
    }
    return best;
}

// A heart pointing down (spades use it upside down): two lobes and the tangent wedge to the tip.
struct Lobes {
    Point left, right;
    float r;
    Point tip;
    std::array<float, 10> wedge;
};

Lobes MakeLobes(Point left, Point right, float r, Point tip) {
    Lobes l{left, right, r, tip, {}};
    const Point tl = OuterTangent(tip, left, r, true), tr = OuterTangent(tip, right, r, false);
    // The corners run round the outline, so the polygon does not cross itself. Going through the
    // lobe centres covers the area between the circles, and ending on the touch points lets the
    // straight sides run into the lobes without a kink.
    l.wedge = {tip.x, tip.y, tl.x, tl.y, left.x, left.y, right.x, right.y, tr.x, tr.y};
    return l;
}

float LobesSdf(const Lobes& l, float x, float y) {
    float d = Sdf::Circle(x, y, l.left.x, l.left.y, l.r);
    d = Sdf::Union(d, Sdf::Circle(x, y, l.right.x, l.right.y, l.r));
    return Sdf::Union(d, Sdf::Polygon(x, y, l.wedge.data(), 5));
}

const Lobes& HeartLobes() {
    // Built on the first call; the language makes other threads wait while one initialises a
    // function's static, so painters on several threads need no lock here.
    static const Lobes lobes = MakeLobes({-0.24f, -0.2f}, {0.24f, -0.2f}, 0.26f, {0.0f, 0.47f});
    return lobes;
}
const Lobes& SpadeLobes() {  // drawn with y mirrored
    static const Lobes lobes = MakeLobes({-0.25f, -0.07f}, {0.25f, -0.07f}, 0.245f, {0.0f, 0.5f});
    return lobes;
}

float StemSdf(float x, float y) {
    static const float stem[] = {-0.05f, -0.08f, -0.07f, 0.3f, -0.2f, 0.48f, 0.2f, 0.48f, 0.07f, 0.3f, 0.05f, -0.08f};
    return Sdf::Polygon(x, y, stem, 6);
}

const std::vector<float>& DiamondOutline() {
    static const std::vector<float> outline = [] {
        const Point corners[] = {{0, -0.5f}, {0.39f, 0}, {0, 0.5f}, {-0.39f, 0}};
        std::vector<float> xy;
        // Each side adds its start corner and five points after it and leaves its end to the next
        // side, so the outline has 24 points and no duplicate corner. The bow is zero at the
        // corner and greatest at t = 0.5, which keeps the four tips in place.
        for (int side = 0; side < 4; ++side) {
            const Point a = corners[side], b = corners[(side + 1) % 4];
            const float nx = -(b.y - a.y), ny = b.x - a.x;  // bow the sides slightly inward
            const float len = std::sqrt(nx * nx + ny * ny);
            for (int i = 0; i < 6; ++i) {
                const float t = static_cast<float>(i) / 6.0f;
                const float bow = 0.045f * std::sin(t * kPi);
                // inward is toward the centre: choose the normal's sign by the side's midpoint
                const float mx = (a.x + b.x) * 0.5f, my = (a.y + b.y) * 0.5f;
                // The shape is centred on 0,0, so a normal pointing the same way as the midpoint
                // points outward and is flipped. From (0, -0.5) to (0.39, 0) the normal is (-0.5,
                // 0.39) and the midpoint (0.195, -0.25); the product is -0.195, so the normal is
                // inward already and sign stays 1.
                const float sign = (mx * nx + my * ny) > 0 ? -1.0f : 1.0f;
                xy.push_back(a.x + (b.x - a.x) * t + sign * nx / len * bow);
                xy.push_back(a.y + (b.y - a.y) * t + sign * ny / len * bow);
            }
        }
        return xy;
    }();
    return outline;
}

// Distances are in units of the symbol's size, so callers divide pixel offsets by the size going
// in and multiply the result by it coming out. A value other than the first three suits is drawn
// as a diamond.
float SuitUnit(int suit, float x, float y) {
    switch (suit) {
        case Heart:
            return LobesSdf(HeartLobes(), x, y + 0.02f);
        case Spade:
            // The lobes are stored pointing down, so y is negated to stand them up; the stem is
            // stored upright and takes y as it is.
            return Sdf::SmoothUnion(LobesSdf(SpadeLobes(), x, -(y + 0.08f)), StemSdf(x, y), 0.03f);
        case Club: {
            float d = Sdf::Circle(x, y, 0.0f, -0.27f, 0.215f);
            d = Sdf::SmoothUnion(d, Sdf::Circle(x, y, -0.245f, 0.04f, 0.215f), 0.04f);
            d = Sdf::SmoothUnion(d, Sdf::Circle(x, y, 0.245f, 0.04f, 0.215f), 0.04f);
            // The leaf centres lie about 0.25 from this point and their radius is 0.215, which
            // would leave a hole between them; the small disc fills it.
            d = Sdf::SmoothUnion(d, Sdf::Circle(x, y, 0.0f, -0.02f, 0.11f), 0.04f);
            return Sdf::SmoothUnion(d, StemSdf(x, y), 0.03f);
        }
        default: {
            const auto& outline = DiamondOutline();
            return Sdf::Polygon(x, y, outline.data(), static_cast<int>(outline.size() / 2));
        }
    }
}

// Stamps are made once per shape and size and shared by every picture (painted on worker threads,
// hence the lock; map nodes never move, so a found stamp stays valid).
std::mutex& StampMutex() {
    static std::mutex mutex;
    return mutex;
}

// Draws a suit symbol `size` pixels tall centred at (cx, cy); `turned` rotates it half a turn.
// The symbol lands on whole pixels (within half a pixel of the centre asked for).
std::map<std::tuple<int, int, bool>, PixelCanvas::Stamp>& SuitStamps() {
    static std::map<std::tuple<int, int, bool>, PixelCanvas::Stamp> stamps;
    return stamps;
}
std::map<std::tuple<std::string, bool, int, int, bool>, PixelCanvas::Stamp>& TextStamps() {
    static std::map<std::tuple<std::string, bool, int, int, bool>, PixelCanvas::Stamp> stamps;
    return stamps;
}

void DrawSuit(PixelCanvas& c, int suit, float cx, float cy, float size, Rgba colour, bool turned = false) {
    auto& stamps = SuitStamps();
    // Sizes are rounded to quarter pixels so that near-equal sizes share a stamp: 20.3 becomes 81
    // quarters, or 20.25 pixels. The colour is left out of the key because a stamp holds coverage
    // alone and is coloured as it is pressed.
    const int quarterPixels = static_cast<int>(std::lround(size * 4));
    const PixelCanvas::Stamp* stamp = nullptr;
    {
        // The lock is held while a missing stamp is painted, so a second thread wanting the same
        // one waits and finds it instead of painting it again.
        std::lock_guard lock(StampMutex());
        auto key = std::make_tuple(suit, quarterPixels, turned);
        auto it = stamps.find(key);
        if (it == stamps.end()) {
            const float s = static_cast<float>(quarterPixels) / 4.0f;
            const int dim = static_cast<int>(std::ceil(s * 1.1f)) + 2;
            const float mid = static_cast<float>(dim) / 2.0f;
            PixelCanvas mask(dim, dim);
            mask.Fill(0, 0, static_cast<float>(dim), static_cast<float>(dim),
                      [&](float px, float py) {
                          float ux = (px - mid) / s, uy = (py - mid) / s;
                          if (turned) ux = -ux, uy = -uy;
                          return SuitUnit(suit, ux, uy) * s;
                      },
                      Rgba{1, 1, 1, 1});
            it = stamps.emplace(key, PixelCanvas::Stamp{dim, dim, mask.Alpha()}).first;
        }
        stamp = &it->second;
    }
    const float half = static_cast<float>(stamp->width) / 2.0f;
    c.Press(*stamp, static_cast<int>(std::lround(cx - half)), static_cast<int>(std::lround(cy - half)), colour);
}

// ---- text ----

// Pictures may be painted on worker threads; the text library is not thread-safe, so masks are
// made one at a time and kept (map nodes never move).
std::mutex& TextMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::pair<std::string, bool>, FontCache::Mask>& TextMasks() {
    static std::map<std::pair<std::string, bool>, FontCache::Mask> masks;
    return masks;
}

const FontCache::Mask& TextMask(const std::string& text, bool bold) {
    std::lock_guard lock(TextMutex());
    auto& masks = TextMasks();
    auto key = std::make_pair(text, bold);
    auto it = masks.find(key);
    // One mask per text and weight serves every size, as DrawText does the scaling. The reference
    // outlives the lock and stays good until ForgetCachedText clears the map.
    if (it == masks.end()) it = masks.emplace(key, FontCache::Instance().RenderMask(text, bold, 128)).first;
    return it->second;
}

// Text fitted to a height, centred on cx with its top at `top`; squeezed to maxWidth when wider.
// Returns the width used. `turned` draws it upside down mirrored about the card's centre. The
// scaled letters are kept as stamps, so a rank costs one resampling per size.
float DrawText(PixelCanvas& c, const std::string& text, bool bold, float cx, float top, float height, float maxWidth,
               Rgba colour, bool turned = false) {
    const auto& mask = TextMask(text, bold);
    if (mask.Empty()) return 0.0f;
    float w = height * static_cast<float>(mask.width) / static_cast<float>(mask.height);
    // Only the width gives way: a mask of 200 by 100 at height 30 would be 60 wide, and with
    // maxWidth 50 it is drawn 50 by 30.
    if (w > maxWidth) w = maxWidth;
    float x = cx - w * 0.5f, y = top;
    // The box moves to the place opposite the centre: on a canvas 200 wide, x = 10 and w = 30
    // become 200 - 10 - 30 = 160, leaving the same 10 on the right. Callers therefore pass the
    // upright position in both cases.
    if (turned) {
        x = static_cast<float>(c.Width()) - x - w;
        y = static_cast<float>(c.Height()) - y - height;
    }
    auto& stamps = TextStamps();
    const int qw = static_cast<int>(std::lround(w * 4)), qh = static_cast<int>(std::lround(height * 4));
    const PixelCanvas::Stamp* stamp = nullptr;
    {
        std::lock_guard lock(StampMutex());
        auto key = std::make_tuple(text, bold, qw, qh, turned);
        auto it = stamps.find(key);
        if (it == stamps.end()) {
            const float sw = static_cast<float>(qw) / 4.0f, sh = static_cast<float>(qh) / 4.0f;
            // The letters are drawn one pixel in on a canvas two pixels larger, which leaves a
            // border for soft edges; Press below starts one pixel up and left to make up for it.
            PixelCanvas scratch(static_cast<int>(std::ceil(sw)) + 2, static_cast<int>(std::ceil(sh)) + 2);
            scratch.BlendMask(mask.alpha.data(), mask.width, mask.height, mask.width, 1, 1, sw, sh, Rgba{1, 1, 1, 1}, turned);
            it = stamps.emplace(key, PixelCanvas::Stamp{scratch.Width(), scratch.Height(), scratch.Alpha()}).first;
        }
        stamp = &it->second;
    }
    c.Press(*stamp, static_cast<int>(std::lround(x)) - 1, static_cast<int>(std::lround(y)) - 1, colour);
    return w;
}

// ---- shared shapes ----

void DrawCardBase(PixelCanvas& c, Rgba border, Rgba paperTop, Rgba paperBottom) {
    const int w = c.Width(), h = c.Height();
    const float cw = static_cast<float>(w), ch = static_cast<float>(h);
    const float inset = 2.0f;
    // Rows and columns at least this far from the border are clear of the rounded corners, so the
    // plain side distance holds there and RoundedBox is needed just in the four corner squares.
    const int corner = static_cast<int>(std::ceil(kCornerRadius)) + 1;
    // One pass over the card: coverage of the outer shape; the paper where the shape inset by
    // the edge's width covers, the edge colour between. Away from the corners the distance to
    // the outline is just the distance to the nearest side.
    for (int y = 0; y < h; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const Rgba paper = paperTop.Mix(paperBottom, py / ch);
        const bool middleRow = y >= corner && y < h - corner;
        for (int x = 0; x < w; ++x) {
            // At x = 4 the distance is -4, so coverage and inner have both reached 1 and nothing
            // needs measuring until four pixels from the right edge. The inner loop moves x itself
            // and stops at w - 4, which then takes the general code below. An inset above 3.5
            // would need a margin wider than 4.
            if (middleRow && x == 4 && w > 8) {  // the plain middle of the row: paper
                for (; x < w - 4; ++x) c.Blend(x, y, paper, 1.0f);
            }
            const float px = static_cast<float>(x) + 0.5f;
            float d;
            if (middleRow || (x >= corner && x < w - corner))
                d = -std::min(std::min(px - 0.5f, cw - 0.5f - px), std::min(py - 0.5f, ch - 0.5f - py));
            else
                d = Sdf::RoundedBox(px, py, 0.5f, 0.5f, cw - 0.5f, ch - 0.5f, kCornerRadius);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            // Going in from a side with the inset of 2: pixel 0 has d = 0 and half coverage in the
            // border colour, pixel 1 is full border, pixel 2 has inner 0.5 and is half border and
            // half paper, pixel 3 is paper.
            const float inner = std::clamp(0.5f - (d + inset), 0.0f, 1.0f);
            c.Blend(x, y, inner >= 1.0f ? paper : border.Mix(paper, inner), coverage);
        }
    }
}

float StarSdf(float x, float y, float cx, float cy, float outer, float inner, int points, float rotation = 0) {
    // Corners alternate between the outer and inner radius, starting straight up because y grows
    // downward; 12 points give 24 corners 15 degrees apart.
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        const float a = rotation - kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        xy.push_back(cx + std::cos(a) * r);
        xy.push_back(cy + std::sin(a) * r);
    }
    return Sdf::Polygon(x, y, xy.data(), points * 2);
}

void DrawStar(PixelCanvas& c, float cx, float cy, float outer, float inner, int points, Rgba colour, float rotation = 0) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        const float a = rotation - kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        xy.push_back(cx + std::cos(a) * r);
        xy.push_back(cy + std::sin(a) * r);
    }
    c.Fill(cx - outer, cy - outer, cx + outer, cy + outer,
           [&](float x, float y) { return Sdf::Polygon(x, y, xy.data(), points * 2); }, colour);
}

// Crowns and the jack's cap, in unit coordinates one unit wide.
float CrownUnit(int rank, float x, float y) {
    // Ranks 13 and 12 return from their own branches; whatever else comes in gets the jack's cap
    // below.
    if (rank == 13) {
        static const float king[] = {-0.46f, 0.3f, 0.46f, 0.3f, 0.5f, -0.2f, 0.24f, 0.04f, 0.0f, -0.36f, -0.24f, 0.04f, -0.5f, -0.2f};
        float d = Sdf::Polygon(x, y, king, 7);
        d = Sdf::Union(d, Sdf::Circle(x, y, 0.5f, -0.24f, 0.075f));
        d = Sdf::Union(d, Sdf::Circle(x, y, -0.5f, -0.24f, 0.075f));
        d = Sdf::Union(d, Sdf::Circle(x, y, 0.0f, -0.4f, 0.085f));
        return Sdf::Union(d, Sdf::RoundedBox(x, y, -0.5f, 0.24f, 0.5f, 0.42f, 0.05f));
    }
    if (rank == 12) {
        static const float queen[] = {-0.44f, 0.3f, 0.44f, 0.3f, 0.5f, -0.06f, 0.3f, 0.1f, 0.16f, -0.16f, 0.0f, 0.06f,
                                      -0.16f, -0.16f, -0.3f, 0.1f, -0.5f, -0.06f};
        float d = Sdf::Polygon(x, y, queen, 9);
        // The square picks the height of the pearls: 0.5 squared is 0.25, above 0.1, so the outer
        // pair sits at -0.1, while 0.16 squared is 0.026 and puts the inner pair at -0.2, on the
        // taller spikes.
        for (float px : {-0.5f, -0.16f, 0.16f, 0.5f}) d = Sdf::Union(d, Sdf::Circle(x, y, px, px * px > 0.1f ? -0.1f : -0.2f, 0.065f));
        d = Sdf::Union(d, Sdf::Circle(x, y, 0.0f, -0.08f, 0.09f));
        return Sdf::Union(d, Sdf::RoundedBox(x, y, -0.46f, 0.24f, 0.46f, 0.4f, 0.06f));
    }
    // the jack: a rounded cap on a band with a feather
    float d = Sdf::Intersect(Sdf::Circle(x, y, 0.0f, 0.26f, 0.44f), y - 0.26f);
    d = Sdf::Union(d, Sdf::RoundedBox(x, y, -0.5f, 0.22f, 0.5f, 0.4f, 0.05f));
    // The feather is the overlap of two circles of radius r whose centres lie to either side of
    // (mx, my) along the unit normal (nx, ny). It is 2 * (0.556 - 0.486) = 0.14 wide and about
    // 0.54 long, slanting up to the right. Bringing off closer to r makes it thinner.
    const float nx = 0.555f, ny = 0.832f, mx = 0.27f, my = -0.32f, off = 0.486f, r = 0.556f;
    const float leaf = Sdf::Intersect(Sdf::Circle(x, y, mx + nx * off, my + ny * off, r), Sdf::Circle(x, y, mx - nx * off, my - ny * off, r));
    return Sdf::Union(d, leaf);
}

void DrawCrown(PixelCanvas& c, int rank, float cx, float cy, float width, Rgba fill, Rgba outline, bool turned) {
    const float h = width * 0.6f;
    auto sdf = [&](float px, float py) {
        float ux = (px - cx) / width, uy = (py - cy) / width;
        if (turned) ux = -ux, uy = -uy;
        return CrownUnit(rank, ux, uy) * width;
    };
    // The outline goes first, 1.4 pixels larger than the shape, and the fill covers it up to 0.6
    // pixels inside the edge, so a band of 2 pixels shows whatever the crown's width.
    c.Fill(cx - h, cy - h, cx + h, cy + h, [&](float x, float y) { return sdf(x, y) - 1.4f; }, outline);
    c.Fill(cx - h, cy - h, cx + h, cy + h, [&](float x, float y) { return sdf(x, y) + 0.6f; }, fill);
}

// A jester's hat with three bells, `size` pixels wide, centred at (cx, cy).
void DrawJesterHat(PixelCanvas& c, float cx, float cy, float size, Rgba left, Rgba middle, Rgba right, Rgba bells,
                   Rgba band, Rgba outline) {
    auto local = [&](float px, float py) { return Point{(px - cx) / size, (py - cy) / size}; };
    const float half = size * 0.62f;
    auto fillUnit = [&](auto unitSdf, Rgba colour, float grow) {
        c.Fill(cx - half, cy - half, cx + half, cy + half,
               [&](float px, float py) {
                   const Point p = local(px, py);
                   return unitSdf(p.x, p.y) * size - grow;
               },
               colour);
    };
    static const float hornL[] = {-0.36f, 0.26f, -0.04f, 0.26f, -0.16f, -0.02f, -0.5f, -0.3f, -0.34f, 0.0f};
    static const float hornM[] = {-0.16f, 0.26f, 0.16f, 0.26f, 0.12f, -0.1f, 0.0f, -0.46f, -0.12f, -0.1f};
    static const float hornR[] = {0.36f, 0.26f, 0.04f, 0.26f, 0.16f, -0.02f, 0.5f, -0.3f, 0.34f, 0.0f};
    auto horn = [](const float* xy) { return [xy](float x, float y) { return Sdf::Polygon(x, y, xy, 5); }; };
    auto bandSdf = [](float x, float y) { return Sdf::RoundedBox(x, y, -0.4f, 0.22f, 0.4f, 0.4f, 0.06f); };
    auto bell = [](float bx, float by) { return [bx, by](float x, float y) { return Sdf::Circle(x, y, bx, by, 0.075f); }; };
    const float o = std::max(1.2f, size * 0.018f);
    // The three horn outlines come before the fills, so no dark line is left where the horns
    // overlap; the middle horn is filled last and lies in front. The band then covers their lower
    // ends.
    fillUnit(horn(hornL), outline, o);
    fillUnit(horn(hornR), outline, o);
    fillUnit(horn(hornM), outline, o);
    fillUnit(horn(hornL), left, 0);
    fillUnit(horn(hornR), right, 0);
    fillUnit(horn(hornM), middle, 0);
    fillUnit(bandSdf, outline, o);
    fillUnit(bandSdf, band, 0);
    for (Point b : {Point{-0.5f, -0.32f}, Point{0.0f, -0.48f}, Point{0.5f, -0.32f}}) {
        fillUnit(bell(b.x, b.y), outline, o);
        fillUnit(bell(b.x, b.y), bells, 0);
    }
    // diamonds on the band
    for (float bx : {-0.22f, 0.0f, 0.22f}) {
        c.Fill(cx - half, cy - half, cx + half, cy + half,
               [&](float px, float py) {
                   const Point p = local(px, py);
                   // The offset is divided by 0.13 to reach suit units, and the distance
                   // multiplied by 0.13 and by size to return to pixels.
                   return SuitUnit(Diamond, (p.x - bx) / 0.13f, (p.y - 0.31f) / 0.13f) * 0.13f * size;
               },
               bells);
    }
}

// ---- front designs ----

const Rgba kRed = Rgba::Bytes(200, 28, 44);
const Rgba kBlack = Rgba::Bytes(24, 26, 34);
const Rgba kGreen = Rgba::Bytes(16, 130, 64);
const Rgba kBlue = Rgba::Bytes(20, 84, 196);
const Rgba kGold = Rgba::Bytes(228, 178, 44);
const Rgba kWhite = Rgba::Bytes(255, 255, 255);

struct FrontStyle {
    std::array<Rgba, 4> suitColour;
    Rgba paperTop, paperBottom, border;
    bool jumbo;           // big corner index and one big centre symbol (reads from across the room)
    Rgba courtFill;       // panel behind the court letter
    bool courtFillBySuit; // panel tinted with the suit's colour
    bool courtSolid;      // deep panel with a white letter
    Rgba courtFrame;
    Rgba crown;
    int innerFrame = 0;   // 0 none, 1 a thin line in the suit's colour, 2 a double line in the court colour
};

// The values follow the order of FrontStyle's fields, so a field added anywhere but at the end
// shifts every case here. Leaving off the last value gives innerFrame 0. Designs other than 1 to 4
// get the classic look.
FrontStyle Style(int design) {
    const Rgba paper = Rgba::Bytes(255, 255, 255), paperEnd = Rgba::Bytes(245, 245, 240), border = Rgba::Bytes(150, 152, 162);
    switch (design) {
        case 1:  // four colours: every suit tells itself apart at a glance
            return {{kBlack, kRed, kGreen, kBlue}, paper, paperEnd, border, false, {}, true, false, {}, kGold, 1};
        case 2:  // big print, four colours
            return {{kBlack, kRed, kGreen, kBlue}, paper, paperEnd, border, true, {}, true, false, {}, kGold};
        case 3:  // ivory and navy, deep court panels
            return {{Rgba::Bytes(28, 38, 72), Rgba::Bytes(176, 22, 62), Rgba::Bytes(28, 38, 72), Rgba::Bytes(176, 22, 62)},
                    Rgba::Bytes(253, 250, 241), Rgba::Bytes(243, 236, 220), Rgba::Bytes(140, 126, 100), false,
                    Rgba::Bytes(0, 0, 0), false, true, Rgba::Bytes(214, 170, 70), Rgba::Bytes(240, 196, 80)};
        case 4:  // big print, red and black
            return {{kBlack, kRed, kBlack, kRed}, paper, paperEnd, border, true, Rgba::Bytes(232, 240, 255), false, false,
                    Rgba::Bytes(40, 80, 170), kGold, 2};
        default:  // classic
            return {{kBlack, kRed, kBlack, kRed}, paper, paperEnd, border, false, Rgba::Bytes(255, 246, 222), false, false,
                    Rgba::Bytes(190, 146, 52), kGold};
    }
}

const char* RankText(int rank) {
    static const char* texts[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return (rank >= 1 && rank <= 13) ? texts[rank] : "";
}

struct IndexLayout {
    float cx, rankTop, rankHeight, rankMaxWidth, suitSize, gap;
};

IndexLayout Index(bool jumbo) {
    if (jumbo) return {0.145f * W, 0.03f * H, 0.17f * H, 0.25f * W, 0.11f * H, 0.022f * H};
    return {0.112f * W, 0.035f * H, 0.12f * H, 0.19f * W, 0.085f * H, 0.02f * H};
}

void DrawIndex(PixelCanvas& c, const IndexLayout& l, const std::string& rank, int suit, Rgba colour) {
    for (bool turned : {false, true}) {
        DrawText(c, rank, true, l.cx, l.rankTop, l.rankHeight, l.rankMaxWidth, colour, turned);
        const float cy = l.rankTop + l.rankHeight + l.gap + l.suitSize * 0.5f;
        // DrawText mirrors its own box when turned, but DrawSuit turns the symbol in place, so its
        // centre has to be mirrored here. Mirroring the position given to DrawText as well would
        // put the rank back in the first corner.
        if (turned)
            DrawSuit(c, suit, W - l.cx, H - cy, l.suitSize, colour, true);
        else
            DrawSuit(c, suit, l.cx, cy, l.suitSize, colour);
    }
}

void DrawPips(PixelCanvas& c, int rank, int suit, Rgba colour) {
    struct Pip {
        int col;
        float t;
    };
    // Indexed by rank, with empty entries for 0 and 1, so the rank must not exceed 10; PaintFront
    // sends aces and court cards elsewhere.
    static const std::vector<std::vector<Pip>> layouts = {
        {}, {},
        {{1, 0}, {1, 1}},
        {{1, 0}, {1, 0.5f}, {1, 1}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {1, 0.5f}},
        {{0, 0}, {2, 0}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}},
        {{0, 0}, {2, 0}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}, {1, 0.25f}},
        {{0, 0}, {2, 0}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}, {1, 0.25f}, {1, 0.75f}},
        {{0, 0}, {2, 0}, {0, 1 / 3.f}, {2, 1 / 3.f}, {0, 2 / 3.f}, {2, 2 / 3.f}, {0, 1}, {2, 1}, {1, 0.5f}},
        {{0, 0}, {2, 0}, {0, 1 / 3.f}, {2, 1 / 3.f}, {0, 2 / 3.f}, {2, 2 / 3.f}, {0, 1}, {2, 1}, {1, 1 / 6.f}, {1, 5 / 6.f}},
    };
    const float columns[] = {0.305f * W, 0.5f * W, 0.695f * W};
    const float top = 0.2f * H, bottom = 0.8f * H, size = 0.17f * W;
    // A pip at t = 1/3 lands at 0.2 + 0.6 / 3 = 0.4 of H. Pips below the middle are turned upside
    // down, while those at exactly 0.5 stay upright.
    for (const Pip& pip : layouts[static_cast<std::size_t>(rank)])
        DrawSuit(c, suit, columns[pip.col], top + (bottom - top) * pip.t, size, colour, pip.t > 0.5f);
}

void DrawAce(PixelCanvas& c, int suit, const FrontStyle& style, Rgba colour) {
    const float size = (style.jumbo ? 0.4f : 0.44f) * W;
    const float cx = 0.5f * W, cy = 0.5f * H;
    if (suit == Spade) {  // the ace of spades gets its traditional flourish
        const float r = size * 0.78f;
        c.Fill(cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4,
               [&](float x, float y) { return Sdf::Ring(Sdf::Circle(x, y, cx, cy, r), 2.5f); }, colour);
        c.Fill(cx - r, cy - r, cx + r, cy + r,
               [&](float x, float y) { return Sdf::Ring(Sdf::Circle(x, y, cx, cy, r - 7), 1.2f); }, colour.WithAlpha(0.6f));
        DrawSuit(c, suit, cx, cy, size * 1.02f, colour);
        return;
    }
    DrawSuit(c, suit, cx, cy, size, colour);
}

void DrawCourt(PixelCanvas& c, int rank, int suit, const FrontStyle& style, Rgba colour) {
    const std::string letter = RankText(rank);
    // Later choices override earlier ones: a panel tinted by suit replaces courtFill, and
    // courtSolid replaces both. The letter and the crown's outline follow courtSolid too, so that
    // they stand out from the deep panel.
    Rgba fill = style.courtFill;
    if (style.courtFillBySuit) fill = kWhite.Mix(colour, 0.12f);
    if (style.courtSolid) fill = (suit == Heart || suit == Diamond) ? Rgba::Bytes(128, 34, 88) : Rgba::Bytes(18, 104, 116);
    const Rgba frame = style.courtFillBySuit ? colour : style.courtFrame;
    const Rgba letterColour = style.courtSolid ? kWhite : colour;
    const Rgba crownOutline = style.courtSolid ? Rgba::Bytes(90, 60, 10) : colour.Mix(Rgba::Bytes(0, 0, 0), 0.2f);

    if (style.jumbo) {
        const float cx = 0.5f * W, cy = 0.51f * H, r = 0.3f * W;
        c.Fill(cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, r); },
               fill);
        c.Fill(cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4,
               [&](float x, float y) { return Sdf::Ring(Sdf::Circle(x, y, cx, cy, r), 3.0f); }, frame);
        DrawCrown(c, rank, cx, cy - 0.13f * H, 0.26f * W, style.crown, crownOutline, false);
        DrawText(c, letter, true, cx, cy - 0.035f * H, 0.16f * H, 0.36f * W, letterColour);
        return;
    }
    // Double-ended like a printed court card: each half has a crown, the letter and the suit.
    const float x0 = 0.215f * W, x1 = 0.785f * W, y0 = 0.1f * H, y1 = 0.9f * H;
    c.Fill(x0 - 2, y0 - 2, x1 + 2, y1 + 2, [&](float x, float y) { return Sdf::RoundedBox(x, y, x0, y0, x1, y1, 9); }, fill);
    c.Fill(x0 - 3, y0 - 3, x1 + 3, y1 + 3,
           [&](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, x0, y0, x1, y1, 9), 2.5f); }, frame);
    c.Fill(x0, y0, x1, y1, [&](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, x0 + 5, y0 + 5, x1 - 5, y1 - 5, 6), 1.0f); },
           frame.WithAlpha(0.55f));
    c.Fill(x0, 0.5f * H - 2, x1, 0.5f * H + 2,
           [&](float x, float y) { return Sdf::RoundedBox(x, y, x0 + 12, 0.5f * H - 0.8f, x1 - 12, 0.5f * H + 0.8f, 0.8f); },
           frame.WithAlpha(0.7f));
    // In the upper half the letter takes 0.262 to 0.382 of H and the suit about 0.4 to 0.47, clear
    // of the divider at 0.5. The turned pass mirrors the centres of crown and suit, which turn in
    // place, while DrawText gets the same letterTop and mirrors it itself.
    for (bool turned : {false, true}) {
        const float crownY = 0.18f * H, letterTop = 0.262f * H, suitY = 0.435f * H;
        DrawCrown(c, rank, 0.5f * W, turned ? H - crownY : crownY, 0.24f * W, style.crown, crownOutline, turned);
        DrawText(c, letter, true, 0.5f * W, letterTop, 0.12f * H, 0.4f * W, letterColour, turned);
        DrawSuit(c, suit, 0.5f * W, turned ? H - suitY : suitY, 0.07f * H, letterColour, turned);
    }
}

// ---- backs ----

struct BackStyle {
    Rgba base, line, frame;
};

// BackPattern and PaintBack switch on the same design numbers and also fall to a default, so a new
// design needs a case in all three.
BackStyle Back(int design) {
    switch (design) {
        case 1: return {Rgba::Bytes(22, 58, 138), Rgba::Bytes(92, 146, 226), kWhite};
        case 2: return {Rgba::Bytes(34, 37, 48), Rgba::Bytes(58, 63, 80), Rgba::Bytes(232, 190, 80)};
        case 3: return {Rgba::Bytes(72, 30, 112), Rgba::Bytes(214, 172, 72), Rgba::Bytes(232, 190, 80)};
        default: return {Rgba::Bytes(170, 24, 40), Rgba::Bytes(224, 86, 96), kWhite};
    }
}

// Floor and not truncation, so negative input repeats without a seam: -0.25 gives 0.75. The
// stripes and lattices need it because x - y goes below zero.
float Fract(float v) { return v - std::floor(v); }

Rgba BackPattern(int design, const BackStyle& s, float x, float y) {
    switch (design) {
        case 1: {  // rings in a grid
            const float cell = 24.0f;
            const float lx = Fract(x / cell) * cell - cell / 2, ly = Fract(y / cell) * cell - cell / 2;
            // With lx and ly measured from the cell's middle, the ring has full strength within
            // 0.6 pixels of radius 7.5 and fades out at 1.6; the dot is solid to 1.6 and gone at
            // 2.6.
            const float ring = std::clamp(1.6f - std::abs(Sdf::Length(lx, ly) - 7.5f), 0.0f, 1.0f);
            const float dot = std::clamp(2.6f - Sdf::Length(lx, ly), 0.0f, 1.0f);
            return s.base.Mix(s.line, std::max(ring, dot));
        }
        case 2: {  // diagonal stripes
            // t runs from 0 to 18 across a repeat, and the first 9 hold the stripe. Its strength
            // rises from 0.5 at either edge to 1 half a unit further in, which softens the steps.
            const float t = Fract((x - y) / 18.0f) * 18.0f;
            const float stripe = std::clamp(std::min(t, 9.0f - t) + 0.5f, 0.0f, 1.0f);
            return s.base.Mix(s.line, t < 9.0f ? stripe : 0.0f);
        }
        case 3: {  // fine gold lattice with dots
            const float sp = 26.0f;
            // Distance to the nearest line where x + y is a multiple of sp; dv does the same for x
            // - y. The sum grows by 1.4142 for each pixel crossed at right angles, hence the
            // division: a sum of 30 is 4 past 26, which is 2.83 pixels.
            const float du = std::abs(Fract((x + y) / sp + 0.5f) - 0.5f) * sp / 1.4142f;
            const float dv = std::abs(Fract((x - y) / sp + 0.5f) - 0.5f) * sp / 1.4142f;
            const float line = std::clamp(1.0f - std::min(du, dv), 0.0f, 1.0f) * 0.65f;
            const float lx = Fract(x / sp) * sp - sp / 2, ly = Fract(y / sp) * sp - sp / 2;
            // Cell middles such as (13, 13) lie where two lines cross, so the dots sit on
            // crossings; those at cell corners such as (0, 0) stay bare. The lines are held to
            // 0.65 so that the dots stand out.
            const float dot = std::clamp(2.2f - Sdf::Length(lx, ly), 0.0f, 1.0f);
            return s.base.Mix(s.line, std::max(line, dot));
        }
        default: {  // lattice
            const float sp = 20.0f;
            const float du = std::abs(Fract((x + y) / sp + 0.5f) - 0.5f) * sp / 1.4142f;
            const float dv = std::abs(Fract((x - y) / sp + 0.5f) - 0.5f) * sp / 1.4142f;
            return s.base.Mix(s.line, std::clamp(1.4f - std::min(du, dv), 0.0f, 1.0f));
        }
    }
}

void DrawCoinAt(PixelCanvas& c, float cx, float cy, float r) {
    const Rgba light = Rgba::Bytes(255, 222, 110), dark = Rgba::Bytes(214, 146, 26), rim = Rgba::Bytes(160, 100, 14);
    c.Fill(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, r); }, rim);
    c.FillShaded(cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, r * 0.9f); },
                 [&](float x, float y) {
                     // The light spot lies up and to the left of the centre, and the colour is
                     // fully dark 1.5 radii from it. At the coin's centre the distance is 0.46
                     // radii, so t is about 0.31.
                     const float t = std::clamp(Sdf::Length(x - (cx - r * 0.3f), y - (cy - r * 0.35f)) / (r * 1.5f), 0.0f, 1.0f);
                     return light.Mix(dark, t);
                 });
    c.Fill(cx - r, cy - r, cx + r, cy + r,
           [&](float x, float y) { return Sdf::Ring(Sdf::Circle(x, y, cx, cy, r * 0.72f), std::max(1.5f, r * 0.05f)); },
           Rgba::Bytes(196, 128, 20));
    DrawStar(c, cx, cy + r * 0.04f, r * 0.5f, r * 0.22f, 5, Rgba::Bytes(186, 118, 16));
    DrawStar(c, cx - r * 0.02f, cy, r * 0.45f, r * 0.19f, 5, Rgba::Bytes(255, 238, 160));
}

std::string Number(int v) { return std::to_string(v); }

}  // namespace

std::string FrontPath(int design, int packPosition) {
    return "Images/cards/" + Number(design) + "/" + Number(packPosition);
}
std::string BackPath(int design) { return "Images/CardsBack/" + Number(design); }

void PaintFront(PixelCanvas& c, int design, int packPosition) {
    const FrontStyle style = Style(design);
    // The pack runs suit by suit from the ace: position 14 is suit 1 and rank 2, the two of
    // hearts, and 51 is the king of diamonds. RegisterAll passes 0 to 51; the clamp keeps
    // suitColour's index in range beyond that.
    const int suit = std::clamp(packPosition / 13, 0, 3);
    const int rank = packPosition % 13 + 1;
    const Rgba colour = style.suitColour[static_cast<std::size_t>(suit)];
    DrawCardBase(c, style.border, style.paperTop, style.paperBottom);
    if (style.innerFrame == 1) {
        const float f = 7.0f;
        // The corner radius shrinks by the inset f, so the line keeps the same gap to the card's
        // edge round the corners.
        c.Fill(0, 0, W, H, [&](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, f, f, W - f, H - f, kCornerRadius - f), 1.6f); },
               colour.WithAlpha(0.55f));
    } else if (style.innerFrame == 2) {
        for (float f : {6.0f, 10.0f})
            c.Fill(0, 0, W, H,
                   [&](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, f, f, W - f, H - f, kCornerRadius - f), 1.3f); },
                   style.courtFrame.WithAlpha(f < 8 ? 0.7f : 0.35f));
    }
    DrawIndex(c, Index(style.jumbo), RankText(rank), suit, colour);
    // Aces and court cards come first because they handle the big print style themselves; the
    // jumbo branch is left with ranks 2 to 10, which get one large symbol instead of pips.
    if (rank == 1) {
        DrawAce(c, suit, style, colour);
    } else if (rank >= 11) {
        DrawCourt(c, rank, suit, style, colour);
    } else if (style.jumbo) {
        DrawSuit(c, suit, 0.5f * W, 0.5f * H, 0.4f * W, colour);
    } else {
        DrawPips(c, rank, suit, colour);
    }
}

void PaintPrintedJoker(PixelCanvas& c) {
    DrawCardBase(c, Rgba::Bytes(150, 152, 162), kWhite, Rgba::Bytes(245, 243, 250));
    const Rgba purple = Rgba::Bytes(112, 40, 156);
    const char* letters[] = {"J", "O", "K", "E", "R"};
    for (bool turned : {false, true}) {
        const Rgba colour = turned ? kBlack : kRed;
        for (int i = 0; i < 5; ++i)
            DrawText(c, letters[i], true, 0.1f * W, 0.04f * H + static_cast<float>(i) * 0.068f * H, 0.055f * H, 0.12f * W,
                     colour, turned);
        // Below the five letter steps: 0.04 + 0.34 + 0.03 = 0.41 of H. In the turned pass the
        // star's centre is mirrored by hand, and the star itself stays upright.
        const float sy = 0.04f * H + 5 * 0.068f * H + 0.03f * H;
        if (turned)
            DrawStar(c, W - 0.1f * W, H - sy, 0.045f * W, 0.02f * W, 5, colour);
        else
            DrawStar(c, 0.1f * W, sy, 0.045f * W, 0.02f * W, 5, colour);
    }
    const float x0 = 0.22f * W, x1 = 0.78f * W, y0 = 0.12f * H, y1 = 0.88f * H;
    c.Fill(x0, y0, x1, y1, [&](float x, float y) { return Sdf::RoundedBox(x, y, x0, y0, x1, y1, 10); }, Rgba::Bytes(250, 244, 255));
    c.Fill(x0 - 3, y0 - 3, x1 + 3, y1 + 3, [&](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, x0, y0, x1, y1, 10), 2.5f); },
           kGold);
    DrawJesterHat(c, 0.5f * W, 0.43f * H, 0.5f * W, kRed, purple, kGreen, kGold, Rgba::Bytes(40, 44, 120), Rgba::Bytes(30, 20, 40));
    DrawText(c, "JOKER", true, 0.5f * W, 0.62f * H, 0.075f * H, 0.5f * W, purple);
    for (float sx : {0.33f, 0.5f, 0.67f}) DrawStar(c, sx * W, 0.77f * H, 0.04f * W, 0.017f * W, 5, kGold);
}

void PaintBack(PixelCanvas& c, int design) {
    const BackStyle s = Back(design);
    DrawCardBase(c, Rgba::Bytes(150, 152, 162), kWhite, Rgba::Bytes(246, 246, 246));
    const float m = 0.05f * W;
    // The pattern stops m short of the border, leaving a paper margin; BackPattern gets card
    // coordinates, so its grid starts at the card's corner and not at the panel's.
    c.FillShaded(0, 0, W, H, [&](float x, float y) { return Sdf::RoundedBox(x, y, m, m, W - m, H - m, 10); },
                 [&](float x, float y) { return BackPattern(design, s, x, y); });
    const float f = m + 7;
    c.Fill(0, 0, W, H, [&](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, f, f, W - f, H - f, 7), 1.8f); },
           s.frame.WithAlpha(0.9f));
    const float cx = 0.5f * W, cy = 0.5f * H, r = 0.22f * W;
    const Rgba deep = s.base.Mix(Rgba::Bytes(0, 0, 0), 0.25f);
    // The disc hides the pattern so that the emblem below has a plain ground. Its colour is used
    // again there to cut the middle out of shapes drawn on it.
    c.Fill(cx - r - 5, cy - r - 5, cx + r + 5, cy + r + 5, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, r); }, deep);
    c.Fill(cx - r - 5, cy - r - 5, cx + r + 5, cy + r + 5,
           [&](float x, float y) { return Sdf::Ring(Sdf::Circle(x, y, cx, cy, r), 3.0f); }, s.frame);
    switch (design) {
        case 1: {
            const int suits[] = {Spade, Heart, Club, Diamond};
            const Point at[] = {{0, -0.45f}, {0.45f, 0}, {0, 0.45f}, {-0.45f, 0}};
            for (int i = 0; i < 4; ++i) DrawSuit(c, suits[i], cx + at[i].x * r, cy + at[i].y * r, r * 0.5f, kWhite);
            break;
        }
        case 2:
            DrawSuit(c, Diamond, cx, cy, r * 1.3f, s.frame);
            DrawSuit(c, Diamond, cx, cy, r * 0.7f, deep);
            break;
        case 3:
            DrawStar(c, cx, cy, r * 0.8f, r * 0.38f, 8, s.frame);
            break;
        default:
            DrawStar(c, cx, cy, r * 0.78f, r * 0.3f, 8, kWhite);
            c.Fill(cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, r * 0.16f); }, deep);
            break;
    }
}

void PaintGlow(PixelCanvas& c) {
    const float m = static_cast<float>(kGlowMargin);
    const float cw = static_cast<float>(c.Width()), ch = static_cast<float>(c.Height());
    const Rgba warm = Rgba::Bytes(255, 212, 72);
    // The constant -1 counts every pixel as inside, so the alpha worked out by the second function
    // decides what shows.
    c.FillShaded(0, 0, cw, ch, [](float, float) { return -1.0f; },
                 [&](float x, float y) {
                     // The canvas exceeds the card by the margin on each side, so the card's
                     // outline lies m in. Outside it the glow decays from 0.95 to about 0.07 at
                     // distance m; inside it falls as a square over 7 pixels, 0.225 at 3.5, and is
                     // nothing further in.
                     const float d = Sdf::RoundedBox(x, y, m, m, cw - m, ch - m, kCornerRadius);
                     float a = 0.0f;
                     if (d > 0) a = 0.95f * std::exp(-d / (m * 0.38f));
                     else if (d > -7) a = 0.9f * (1.0f + d / 7.0f) * (1.0f + d / 7.0f);
                     return warm.WithAlpha(std::clamp(a, 0.0f, 1.0f));
                 });
}

void PaintJokerHat(PixelCanvas& c) {
    const float cw = static_cast<float>(c.Width()), ch = static_cast<float>(c.Height());
    // A gold edge marks a wild joker even where the fan hides the hat.
    c.Fill(0, 0, cw, ch,
           [&](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, 3.5f, 3.5f, cw - 3.5f, ch - 3.5f, kCornerRadius - 3.5f), 4.5f); },
           kGold);
    const float size = 0.2f * cw, cx = 0.165f * cw, cy = 0.545f * ch;
    // A nearly opaque white disc goes under the hat to keep it legible over the card's print.
    c.Fill(cx - size * 0.7f, cy - size * 0.7f, cx + size * 0.7f, cy + size * 0.7f,
           [&](float x, float y) { return Sdf::Circle(x, y, cx, cy + size * 0.02f, size * 0.62f); },
           Rgba::Bytes(255, 255, 255, 235));
    DrawJesterHat(c, cx, cy, size, kRed, Rgba::Bytes(112, 40, 156), kGreen, kGold, Rgba::Bytes(40, 44, 120), Rgba::Bytes(30, 20, 40));
}

void PaintCoin(PixelCanvas& c) {
    const float s = static_cast<float>(std::min(c.Width(), c.Height()));
    DrawCoinAt(c, static_cast<float>(c.Width()) / 2, static_cast<float>(c.Height()) / 2, s * 0.47f);
}

void PaintCoinSmallHeap(PixelCanvas& c) {
    // On the registered 160 by 128 canvas r is 38.4 and the top coin's centre is at 43.4, so its
    // edge stays about 5 pixels from the top.
    const float r = static_cast<float>(c.Height()) * 0.3f;
    const float cx = static_cast<float>(c.Width()) / 2, base = static_cast<float>(c.Height()) - r - 4;
    DrawCoinAt(c, cx - r * 0.95f, base, r);
    DrawCoinAt(c, cx + r * 0.95f, base, r);
    DrawCoinAt(c, cx, base - r * 1.1f, r);
}

void PaintCoinMultiple(PixelCanvas& c) {
    // Three rows stand 5.1 radii tall and 5.8 wide (rim included): the radius that fits both keeps
    // the top coin inside the picture.
    const float r =
        std::min((static_cast<float>(c.Height()) - 8) / 5.1f, (static_cast<float>(c.Width()) - 8) / 5.8f);
    // On 192 by 160 the height decides, 152 / 5.1 = 29.8 against 184 / 5.8 = 31.7, and the top
    // coin's edge comes out 4 pixels from the top.
    const float cx = static_cast<float>(c.Width()) / 2, base = static_cast<float>(c.Height()) - r - 4;
    for (int i = -1; i <= 1; ++i) DrawCoinAt(c, cx + static_cast<float>(i) * r * 1.9f, base, r);
    for (float i : {-0.5f, 0.5f}) DrawCoinAt(c, cx + i * r * 1.9f, base - r * 1.55f, r);
    DrawCoinAt(c, cx, base - r * 3.1f, r);
}

void PaintXp(PixelCanvas& c) {
    const float cw = static_cast<float>(c.Width()), ch = static_cast<float>(c.Height());
    const float cx = cw / 2, cy = ch / 2, r = std::min(cw, ch) * 0.47f;
    const Rgba top = Rgba::Bytes(110, 150, 255), bottom = Rgba::Bytes(52, 60, 200);
    c.Fill(0, 0, cw, ch, [&](float x, float y) { return StarSdf(x, y, cx, cy, r, r * 0.78f, 12); }, Rgba::Bytes(250, 200, 60));
    c.FillShaded(0, 0, cw, ch, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, r * 0.72f); },
                 [&](float, float y) { return top.Mix(bottom, std::clamp((y - (cy - r)) / (2 * r), 0.0f, 1.0f)); });
    // The shadow copy goes first, 1.5 pixels right and 2 down. Both copies share one stamp, since
    // colour is not part of the key.
    DrawText(c, "XP", true, cx + 1.5f, cy - r * 0.28f + 2, r * 0.56f, r * 1.2f, Rgba::Bytes(20, 20, 80, 160));
    DrawText(c, "XP", true, cx, cy - r * 0.28f, r * 0.56f, r * 1.2f, kWhite);
}

// DrawSuit and DrawText go on using entries after letting go of the locks, so this must run while
// no painter is at work. The first lock ends before the second is taken, as in DrawText, so the
// two are not held together.
void ForgetCachedText() {
    {
        std::lock_guard lock(TextMutex());
        TextMasks().clear();
    }
    std::lock_guard lock(StampMutex());
    SuitStamps().clear();
    TextStamps().clear();
}

// The size given beside a painter is the canvas it expects. The loops capture design and p by
// value, so each lambda keeps its own card after the loop has moved on.
void RegisterAll(Resources& resources) {
    for (int design = 0; design < kFrontDesigns; ++design)
        for (int p = 0; p < 52; ++p)
            resources.Register(FrontPath(design, p), kCardWidth, kCardHeight, kCardPixelsPerUnit,
                               [design, p](PixelCanvas& c) { PaintFront(c, design, p); });
    resources.Register(kJokerPath, kCardWidth, kCardHeight, kCardPixelsPerUnit, PaintPrintedJoker);
    for (int design = 0; design < kBackDesigns; ++design)
        resources.Register(BackPath(design), kCardWidth, kCardHeight, kCardPixelsPerUnit,
                           [design](PixelCanvas& c) { PaintBack(c, design); });
    resources.Register(kGlowPath, kCardWidth + 2 * kGlowMargin, kCardHeight + 2 * kGlowMargin, kCardPixelsPerUnit, PaintGlow);
    resources.Register(kJokerHatPath, kCardWidth, kCardHeight, kCardPixelsPerUnit, PaintJokerHat);
    resources.Register("coin", 128, 128, 100.0f, PaintCoin);
    resources.Register("coin_small_heap", 160, 128, 100.0f, PaintCoinSmallHeap);
    resources.Register("coin_multiple", 192, 160, 100.0f, PaintCoinMultiple);
    resources.Register("xp", 128, 128, 100.0f, PaintXp);
}

}  // namespace CardArt
