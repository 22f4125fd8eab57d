#include "table/ResultCardStrip.h"

#include "engine/render/CardArt.h"
#include "engine/render/Resources.h"
#include "engine/widgets/Image.h"

namespace table {

void ResultCardStrip::Draw(WidgetPainter& painter, const DrawContext& context) {
    // As each card were a child widget hung from the strip's centre, scaled, and its hat a child
    // of the card stretched over it: the same maps, composed as the canvas's walk composes them.
    const Rect local{-CardSize.x * 0.5f, -CardSize.y * 0.5f, CardSize.x, CardSize.y};
    const Picture* hat = nullptr;
    bool hatLooked = false;
    for (const Card& card : _cards) {
        const Affine2 m = context.localToScreen * Affine2::Trs({card.X, 0}, 0, {CardScale, CardScale});
        const Color tint = Tint();
        const Color color{card.Grey * tint.r, card.Grey * tint.g, card.Grey * tint.b,
                          _color.a * tint.a * context.alpha};
        if (const Picture* front = Resources::Instance().Load(card.Picture))
            Image::DrawSimplePicture(painter, *front, m, local, true, color);
        if (!card.JokerHat) continue;
        if (!hatLooked) {
            hat = Resources::Instance().Load(CardArt::kJokerHatPath);
            hatLooked = true;
        }
        if (hat)
            Image::DrawSimplePicture(painter, *hat, m * Affine2::Trs({0, 0}, 0, {1, 1}), local, true,
                                     Color{tint.r, tint.g, tint.b, tint.a * context.alpha});
    }
}

}  // namespace table
