/*
 * Builds a tall static page of sprites and labels and a component that slides the camera over it.
 * BuildGalleryScene derives the column width from the screen's aspect, then lays the rows out with
 * a y cursor that runs downwards from the top of the view. Where that cursor ends decides how far
 * the camera may go down. GalleryScroller finds the main camera in Start, and both wheel and drag
 * pass through ScrollBy, which keeps the limits.
 */
#include "app/GalleryScene.h"

#include "app/WidgetDemoScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/CardArt.h"
#include "engine/render/Platform.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeshRenderer.h"

namespace {

constexpr float kCameraSize = 6.0f;
const Color kTable = Color::FromRgba8(18, 92, 58);

// Carries the measures the rows share, so that sprites and labels line up in the same columns.
// Sprite returns its object so that a caller can hang a glow or a hat on it.
struct Layout {
    SceneManager& scenes;
    float left;     // world x of the first column's centre
    float step;     // column spacing
    float scale;    // card scale
    float cardH;    // scaled card height
    float y;        // current row centre

    GameObject& Sprite(const std::string& name, const std::string& path, float x, float y, float scale, int order,
                       float degrees = 0) {
        GameObject& o = scenes.CreateObject(name);
        o.GetTransform().SetPosition({x, y, 0});
        o.GetTransform().SetLocalScale({scale, scale, 1});
        o.GetTransform().SetLocalEulerAngles({0, 0, degrees});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(path);
        r.SetSortingOrder(order);
        return o;
    }

    void Label(const std::string& text, float y, float size = 0.42f) {
        GameObject& o = scenes.CreateObject("Label " + text);
        // A card is 0.9 of a column wide, so going back 0.45 of a step puts the text at the left
        // edge of the first card.
        o.GetTransform().SetPosition({left - step * 0.45f, y, 0});
        auto& t = o.AddComponent<TextMeshRenderer>();
        t.SetText(text);
        t.SetFontSize(size);
        t.SetBold(true);
        t.SetAlignment(TextAlign::Left);
        t.SetColor(Color::FromRgba8(236, 244, 236));
        t.SetSortingOrder(1000);
    }
};

}  // namespace

void GalleryScroller::Start() {
    _camera = Camera::Main();
    _wheel = Platform::OnScrollWheel().Subscribe([this](Vector2, float lines) { ScrollBy(lines * 1.2f); });
}

float GalleryScroller::CameraY() const { return _camera ? _camera->GetTransform().Position().y : 0.0f; }

void GalleryScroller::ScrollBy(float units) {
    if (!_camera) return;
    Transform& t = _camera->GetTransform();
    Vector3 p = t.Position();
    // clamp needs its lower limit to be no greater than the upper one; the min keeps that true
    // even for a bottom above the top.
    p.y = std::clamp(p.y + units, std::min(_bottomY, _topY), _topY);
    t.SetPosition(p);
}

void GalleryScroller::Update() {
    if (!_camera) return;
    Input& input = Engine::Current().GetInput();
    // OrthographicSize is half the visible height in world units. A screen 720 high with size 6
    // gives 720 / 12 = 60 pixels per unit, so a drag of 120 pixels is 2 units.
    const float ppu = static_cast<float>(Screen::Height()) / (2.0f * _camera->OrthographicSize);
    if (input.GetPointerDown() && !input.PointerOverUi()) {  // a press on a button is not a drag
        _dragging = true;
        _dragStart = input.PointerPosition();
        _dragCameraY = CameraY();
    }
    if (_dragging && input.GetPointer()) {
        // the content follows the finger
        const float dy = (input.PointerPosition().y - _dragStart.y) / ppu;
        // The target is measured from where the camera stood at the press, so nothing adds up from
        // frame to frame. ScrollBy takes a difference, hence the current y is subtracted. With dy
        // = 2 the camera ends 2 units below its start, within the limits.
        ScrollBy(_dragCameraY - dy - CameraY());
    }
    if (input.GetPointerUp()) _dragging = false;
}

void BuildGalleryScene(SceneManager& scenes) {
    Camera::CreateMain(kTable, kCameraSize);

    const float width = 2 * kCameraSize * std::max(1.0f, Screen::Aspect());
    const float cardW = static_cast<float>(CardArt::kCardWidth) / CardArt::kCardPixelsPerUnit;
    const float cardH = static_cast<float>(CardArt::kCardHeight) / CardArt::kCardPixelsPerUnit;
    // Thirteen columns share 94 percent of the width, up to 1.3 units each. At aspect 16:9 the
    // width is 21.33 and the share of 1.54 is cut to 1.3; on a square screen it is 12 and the step
    // is about 0.87.
    const float step = std::min(width * 0.94f / 13.0f, 1.3f);
    const float scale = step * 0.9f / cardW;
    // Starting six steps left of zero puts the middle one of the thirteen columns at x = 0, where
    // the camera looks.
    Layout l{scenes, -step * 6.0f, step, scale, cardH * scale, 0};
    const float rowStep = l.cardH + 0.16f;
    float y = kCameraSize - 0.45f;

    l.Label("Printed joker, backs, glow, wild joker and pictures", y);
    // From a label down to the centre of the card row beneath it; the matching step after a row
    // leads from its centre to the next label.
    y -= 0.3f + l.cardH / 2;
    int column = 0;
    auto x = [&](float c) { return l.left + c * step; };
    l.Sprite("Joker", CardArt::kJokerPath, x(column++), y, scale, 0);
    for (int b = 0; b < CardArt::kBackDesigns; ++b)
        l.Sprite("Back " + std::to_string(b), CardArt::BackPath(b), x(column++), y, scale, 0);
    {
        // Card positions count suit * 13 + rank, as in the loops below, so 26 is the first rank of
        // the third suit.
        GameObject& glowing = l.Sprite("Glowing card", CardArt::FrontPath(0, 26), x(column++), y, scale, 0);
        GameObject& glow = scenes.CreateObject("glow", &glowing.GetTransform());
        glow.GetTransform().SetLocalPosition({0, 0, -0.01f});
        auto& g = glow.AddComponent<SpriteRenderer>();
        g.SetSprite(CardArt::kGlowPath);
    }
    {
        GameObject& wild = l.Sprite("Wild joker", CardArt::FrontPath(0, 17), x(column++), y, scale, 0);
        GameObject& hat = scenes.CreateObject("jokerhat", &wild.GetTransform());
        auto& h = hat.AddComponent<SpriteRenderer>();
        h.SetSprite(CardArt::kJokerHatPath);
        h.SetSortingOrder(1);
    }
    const char* pictures[] = {"coin", "coin_small_heap", "coin_multiple", "xp"};
    for (const char* name : pictures) {
        const Picture* p = Resources::Instance().Load(name);
        // The smaller ratio wins, so a picture stays within 0.9 of a column and 0.6 of a card's
        // height without being stretched. One that did not load keeps scale 1.
        const float fit = p ? std::min(step * 0.9f / p->WorldWidth(), l.cardH * 0.6f / p->WorldHeight()) : 1.0f;
        l.Sprite(name, name, x(column++), y, fit, 0);
    }
    y -= l.cardH / 2 + 0.55f;

    l.Label("A hand as it is held", y);
    y -= 0.3f + l.cardH / 2;
    const int hand[] = {13, 14, 15, 17, 0, 5, 6, 7, 30, 43, 44, 45, 51};
    for (int i = 0; i < 13; ++i) {
        // Cards sit 0.62 of a column apart and so overlap, with the order rising to the right. The
        // tilt runs from 7.2 degrees for the first card through 0 for the seventh to -7.2 for the
        // last.
        GameObject& card = l.Sprite("Hand " + std::to_string(i), CardArt::FrontPath(0, hand[i]),
                                    l.left + step * 1.5f + static_cast<float>(i) * step * 0.62f, y, scale * 1.08f, i,
                                    (6.0f - static_cast<float>(i)) * 1.2f);
        if (hand[i] == 17) {  // the wild joker of this hand
            GameObject& hat = scenes.CreateObject("jokerhat", &card.GetTransform());
            auto& h = hat.AddComponent<SpriteRenderer>();
            h.SetSprite(CardArt::kJokerHatPath);
            // The hat shares its card's order, 3 in this hand, so the cards to the right, from 4
            // up, still cover it.
            h.SetSortingOrder(i);
        }
    }
    y -= l.cardH / 2 + 0.55f;

    for (int design = 0; design < CardArt::kFrontDesigns; ++design) {
        l.Label("Front design " + std::to_string(design), y);
        y -= 0.3f + l.cardH / 2;
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < 13; ++rank) {
                const int position = suit * 13 + rank;
                l.Sprite("Design " + std::to_string(design) + " card " + std::to_string(position),
                         CardArt::FrontPath(design, position), x(static_cast<float>(rank)), y, scale, 0);
            }
            y -= rowStep;
        }
        // The suit loop has stepped one row too far. Adding rowStep returns to the last row's
        // centre, and the rest leads down to the next label.
        y += rowStep - l.cardH / 2 - 0.55f;
    }

    // The view reaches kCameraSize below the camera, so at this height its lower edge lies 0.3
    // under the final cursor.
    const float bottom = y + kCameraSize - 0.3f;
    GameObject& scroller = scenes.CreateObject("Gallery scroller");
    // If all rows fit in the first view, bottom is above zero; the min then makes both limits 0
    // and the camera stays put.
    scroller.AddComponent<GalleryScroller>(0.0f, std::min(0.0f, bottom));
    AddWidgetDemoLink(scenes);  // a corner button to the widget demo
}
