#include "table/CardViewRummy.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CardArt.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/CardDesignSelection.h"
#include "rules/RummyContext.h"

namespace table {

namespace {
// The chosen designs, read once per card set (the menu changes them between games).
int g_frontDesign = 0;
int g_backDesign = 0;
// Moves when a read of the designs finds them changed: a picture kept from before is looked up again.
std::uint64_t g_designsStamp = 1;
// A picture looked up once, kept while the designs and the pictures stay as they were.
struct KeptPicture {
    const Picture* picture = nullptr;
    std::uint64_t designs = 0;
    std::uint64_t generation = 0;
};
// The fronts by pack position (the printed joker last) and the back, shared by every view.
std::array<KeptPicture, 53> g_fronts{};
KeptPicture g_back;

constexpr float kCardW = static_cast<float>(CardArt::kCardWidth) / CardArt::kCardPixelsPerUnit;
constexpr float kCardH = static_cast<float>(CardArt::kCardHeight) / CardArt::kCardPixelsPerUnit;
constexpr float kGlowW = static_cast<float>(CardArt::kCardWidth + 2 * CardArt::kGlowMargin) / CardArt::kCardPixelsPerUnit;
constexpr float kGlowH = static_cast<float>(CardArt::kCardHeight + 2 * CardArt::kGlowMargin) / CardArt::kCardPixelsPerUnit;

void ReadDesigns() {
    const int front = CardDesignSelection(CardDesignSelection::Side::front, CardArt::kFrontDesigns).Current();
    const int back = CardDesignSelection(CardDesignSelection::Side::back, CardArt::kBackDesigns).Current();
    if (front != g_frontDesign || back != g_backDesign) ++g_designsStamp;
    g_frontDesign = front;
    g_backDesign = back;
}

template <typename PathOf>
const Picture* Kept(KeptPicture& kept, PathOf pathOf) {
    const std::uint64_t generation = Resources::Instance().Generation();
    if (kept.designs != g_designsStamp || kept.generation != generation) {
        kept.picture = Resources::Instance().Load(pathOf());
        kept.designs = g_designsStamp;
        kept.generation = generation;
    }
    return kept.picture;
}

const Picture* BackPicture() {
    return Kept(g_back, [] { return CardViewRummy::BackPicturePath(); });
}

// The views' object names ("Card_<num>_<suit>", "Joker"), made once for each rank and suit and
// copied into every table's views instead of spelt out afresh for each card of each game.
const std::string& ViewName(const Card& card) {
    static std::array<std::array<std::string, Card::PrintedJokerNum + 1>, 7> names{};
    static std::string other;
    const auto suit = static_cast<std::size_t>(card.Type);
    if (card.CardNum < 0 || card.CardNum > Card::PrintedJokerNum || suit >= names.size()) {
        other = card.ObjectName();
        return other;
    }
    std::string& name = names[suit][static_cast<std::size_t>(card.CardNum)];
    if (name.empty()) name = card.ObjectName();
    return name;
}

const Picture* FrontPicture(const Card& card) {
    const auto face = static_cast<std::size_t>(card.IsPrintedJoker() ? 52 : card.OriginalIndex);
    if (face >= g_fronts.size()) return Resources::Instance().Load(CardViewRummy::FrontPicturePath(card));
    return Kept(g_fronts[face], [&] { return CardViewRummy::FrontPicturePath(card); });
}
}  // namespace

std::string CardViewRummy::FrontPicturePath(const Card& card, int design) {
    if (card.IsPrintedJoker()) return CardArt::kJokerPath;
    return CardArt::FrontPath(design >= 0 ? design : g_frontDesign, card.OriginalIndex);
}

std::string CardViewRummy::BackPicturePath() { return CardArt::BackPath(g_backDesign); }

void CardViewRummy::BuildViews(RummyContext& context, Transform* parent) {
    ReadDesigns();
    for (CardViewRummy*& v : s_views) {
        if (CardViewRummy* old = std::exchange(v, nullptr)) Destroy(old->GetGameObject());
    }
    for (Card* card : context.Cards.GetDeck()) {
        if (card->Index < 0 || card->Index >= static_cast<int>(s_views.size())) continue;
        GameObject& o = Engine::Current().Scenes().CreateObject(ViewName(*card), parent);
        o.SetTag("card");
        CardViewRummy& view = o.AddComponent<CardViewRummy>(card);
        view._slot = card->Index;
        s_views[static_cast<std::size_t>(card->Index)] = &view;
    }
}

CardViewRummy::~CardViewRummy() {
    if (_slot >= 0 && s_views[static_cast<std::size_t>(_slot)] == this) s_views[static_cast<std::size_t>(_slot)] = nullptr;
}

void CardViewRummy::Awake() {
    _sprite = &GetGameObject().AddComponent<SpriteRenderer>();
    _sprite->SetSize(Vector2{kCardW, kCardH});
    SetFace(false);
}

void CardViewRummy::MakeGlow() {
    if (_glow) return;
    // Child 0: the glow, drawn with the card just behind it; child 1 (made when first worn): the
    // joker hat. Both take the look the card's calls gave them while they were not there.
    GameObject& glow = GetGameObject().Manager().CreateObject("glow", &GetTransform());
    glow.GetTransform().SetLocalPosition({0, 0, 0.01f});
    _glow = &glow.AddComponent<SpriteRenderer>();
    _glow->SetSprite(CardArt::kGlowPath);
    _glow->SetSize(Vector2{kGlowW * _sideWidth, kGlowH});
    _glow->SetSortingOrder(SortingOrder());
    glow.SetActive(false);
}

void CardViewRummy::MakeHat() {
    if (_hat) return;
    MakeGlow();  // the glow stays child 0
    GameObject& hat = GetGameObject().Manager().CreateObject("jokerhat", &GetTransform());
    hat.GetTransform().SetLocalPosition({0, 0, -0.01f});
    _hat = &hat.AddComponent<SpriteRenderer>();
    _hat->SetSprite(CardArt::kJokerHatPath);
    _hat->SetSize(Vector2{kCardW * _sideWidth, kCardH});
    _hat->SetSortingOrder(_hatOrder);
    _hat->SetColor(_hat->GetColor().WithAlpha(Alpha()));
    hat.SetActive(false);
}

void CardViewRummy::ApplyPicture() {
    if (!_sprite) return;
    _sprite->SetSprite(_faceUp ? FrontPicture(*_card) : BackPicture());
    _painted = true;
}

void CardViewRummy::MoveToDestination(Vector3 to, float scale, float seconds, std::function<void()> arrived,
                                      float delay) {
    // A move without a scale leaves a scale tween already running (the deal shrinks and moves
    // a card with two calls).
    // A loose tween of the transform (a deal's move into the row) may still carry the card.
    const bool wasMoving = _move.IsActive() || _looseTweens || _loose.IsActive();
    // Sent again where it was sent last: the one case worth asking where the card lies (a fan's
    // other cards, sent elsewhere, are not asked).
    const bool sentThereBefore = _destination == to;
    _move.Kill();
    if (scale > 0.001f) _scale.Kill();
    _destination = to;
    Transform& t = GetTransform();
    if (seconds <= 0 && delay <= 0) {
        t.SetPosition(to);
        if (scale > 0.001f) t.SetLocalScale({scale, scale, scale});
        if (arrived) arrived();
        return;
    }
    // Most cards of a layout already have its size: a scale tween would write that same size
    // every frame, so none is made for them.
    if (scale > 0.001f && t.LocalScale() != Vector3{scale, scale, scale})
        _scale = Tween::Scale(t, scale, seconds).SetDelay(delay);
    // A card lying still on the spot (the first card of a fan, a bot's card dealt onto its seat)
    // would get a move that writes that same spot every frame: it gets none, unless someone waits
    // for its arrival.
    if (!arrived && delay <= 0 && !wasMoving && sentThereBefore && t.Position() == to) return;
    _move = Tween::Move(t, to, seconds).SetEase(Ease::OutQuad).SetDelay(delay);
    if (arrived) _move.OnComplete(std::move(arrived));
}

void CardViewRummy::MoveCard(Vector3 to, float seconds) { MoveToDestination(to, 0, seconds); }

void CardViewRummy::ScaleTo(float scale, float seconds) {
    _scale.Kill();
    if (seconds <= 0) {
        GetTransform().SetLocalScale({scale, scale, scale});
        return;
    }
    _scale = Tween::Scale(GetTransform(), scale, seconds);
}

void CardViewRummy::JumpTo(Vector3 to, float height, float seconds, float scale, std::function<void()> landed) {
    _move.Kill();
    _scale.Kill();
    _destination = to;
    _scale = Tween::Scale(GetTransform(), scale, seconds);
    _move = Tween::Jump(GetTransform(), to, height, 1, seconds);
    if (landed) _move.OnComplete(std::move(landed));
}

void CardViewRummy::RotateTo(Vector3 euler, float seconds) {
    if (seconds <= 0) {
        GetTransform().SetLocalEulerAngles(euler);
        return;
    }
    // A card already at that angle (a seat's cards all lie straight) would get a turn that
    // writes the same angle every frame.
    if (GetTransform().LocalEulerAngles() == euler) return;
    Tween::LocalRotate(GetTransform(), euler, seconds);
    _looseTweens = true;
}

void CardViewRummy::StopMoves() {
    _move.Kill();
    _scale.Kill();
    _loose.Kill();
    if (_looseTweens) {
        _looseTweens = false;
        Tween::KillTweensOf(GetTransform());
    }
}

bool CardViewRummy::Moving() const { return _move.IsActive(); }

void CardViewRummy::SetFace(bool faceUp) {
    _flip.Kill();
    SetSideWidth(1);  // a flip stopped halfway leaves the glow and the hat narrowed too
    _faceUp = faceUp;
    ApplyPicture();
    if (!faceUp) ShowJokerHat(false);
}

void CardViewRummy::KeepFace(bool faceUp) {
    // Showing that side at its full width with no flip under way: SetFace would paint the same
    // picture again (the pile stacked anew, a result row turning up cards already up).
    if (faceUp == _faceUp && _painted && _sideWidth == 1 && !_flip.IsActive()) {
        if (!faceUp) ShowJokerHat(false);
        return;
    }
    SetFace(faceUp);
}

void CardViewRummy::FlipTo(bool faceUp, std::function<void()> done) {
    if (_flip.IsActive() && _flipTarget == faceUp) return;  // already turning that way
    if (faceUp == _faceUp && !_flip.IsActive()) {
        if (done) done();
        return;
    }
    _flip.Kill();
    _flipTarget = faceUp;
    // The flip narrows the picture itself, so it never fights a move's scale tween. One tween
    // runs both halves (each eased as a half of its own): the picture narrows to nothing over
    // the first, changes side where they meet and widens again over the second. Its closures
    // hold the view alone (the tween dies with it), so none of them needs room of its own.
    _flipTurned = false;
    auto set = [this, faceUp](float progress) {
        const float half = progress * 2;
        if (half < 1) {
            SetSideWidth(Mathf::LerpUnclamped(1, 0, EvaluateEase(Ease::OutQuad, half)));
            return;
        }
        if (!_flipTurned) {
            _flipTurned = true;
            SetSideWidth(0);
            _faceUp = faceUp;
            ApplyPicture();
            if (!faceUp) ShowJokerHat(false);
        }
        SetSideWidth(EvaluateEase(Ease::OutQuad, half - 1));
    };
    _flip = Tween::Float(this, [] { return 0.0f; }, set, 1, 2 * kFlipHalfSeconds).SetEase(Ease::Linear);
    if (done)
        _flip.OnComplete([this, done = std::move(done)] {
            SetSideWidth(1);
            done();
        });
    else
        _flip.OnComplete([this] { SetSideWidth(1); });
}

void CardViewRummy::SetSideWidth(float f) {
    _sideWidth = f;
    if (_sprite) _sprite->SetSize(Vector2{kCardW * f, kCardH});
    if (_hat) _hat->SetSize(Vector2{kCardW * f, kCardH});
    if (_glow) _glow->SetSize(Vector2{kGlowW * f, kGlowH});
}

void CardViewRummy::SetSortingOrder(int order) {
    _hatOrder = order + 1;
    if (_sprite) _sprite->SetSortingOrder(order);
    if (_glow) _glow->SetSortingOrder(order);
    if (_hat) _hat->SetSortingOrder(order + 1);
}

int CardViewRummy::SortingOrder() const { return _sprite ? _sprite->GetSortingOrder() : 0; }

void CardViewRummy::SetAlpha(float alpha) {
    if (_sprite) _sprite->SetColor(_sprite->GetColor().WithAlpha(alpha));
    if (_hat) _hat->SetColor(_hat->GetColor().WithAlpha(alpha));
}

float CardViewRummy::Alpha() const { return _sprite ? _sprite->GetColor().a : 1; }

void CardViewRummy::SetTouchEnabled(bool enabled) {
    if (_collider) {
        _collider->SetEnabled(enabled);
    } else if (enabled) {
        // Only the cards a player touches need a touch area: it is made the first time.
        _collider = &GetGameObject().AddComponent<BoxCollider2D>();
        _collider->Size = {kCardW, kCardH};
    }
}

bool CardViewRummy::TouchEnabled() const { return _collider && _collider->Enabled(); }

void CardViewRummy::SetGlow(bool on) {
    if (on) MakeGlow();
    if (_glow) _glow->GetGameObject().SetActive(on);
}

bool CardViewRummy::GlowOn() const { return _glow && _glow->GetGameObject().ActiveSelf(); }

void CardViewRummy::PutJokerHat(bool shown) {
    _hatShown = shown;
    if (_hatShown) MakeHat();
    if (_hat) _hat->GetGameObject().SetActive(_hatShown);
}

bool CardViewRummy::JokerHatShown() const { return _hatShown; }

}  // namespace table
