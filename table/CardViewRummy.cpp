#include "table/CardViewRummy.h"

#include <array>
#include <string>

#include "engine/core/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/CardArt.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/RummyContext.h"

namespace table {

namespace {
// Views by card Index (two packs and four printed jokers at most).
std::array<WeakRef<CardViewRummy>, 108> g_views;

std::string FrontPathOf(const Card& card) {
    if (card.IsPrintedJoker()) return CardArt::kJokerPath;
    return CardArt::FrontPath(1, card.Index % 52);
}
}  // namespace

CardViewRummy* CardViewRummy::Of(const Card* card) {
    if (!card || card->Index < 0 || card->Index >= static_cast<int>(g_views.size())) return nullptr;
    CardViewRummy* view = g_views[static_cast<std::size_t>(card->Index)].Get();
    return view && view->_card == card ? view : nullptr;
}

void CardViewRummy::BuildViews(RummyContext& context, Transform* parent) {
    for (auto& v : g_views) {
        if (CardViewRummy* old = v.Get()) Destroy(old->GetGameObject());
        v.Reset();
    }
    for (Card* card : context.Cards.GetDeck()) {
        if (card->Index < 0 || card->Index >= static_cast<int>(g_views.size())) continue;
        GameObject& o = Engine::Current().Scenes().CreateObject(card->ObjectName(), parent);
        o.SetTag("card");
        g_views[static_cast<std::size_t>(card->Index)] = &o.AddComponent<CardViewRummy>(card);
    }
}

void CardViewRummy::Awake() {
    _sprite = &GetGameObject().AddComponent<SpriteRenderer>();
    _collider = &GetGameObject().AddComponent<BoxCollider2D>();
    _collider->Size = {CardArt::kCardWidth / CardArt::kCardPixelsPerUnit,
                       CardArt::kCardHeight / CardArt::kCardPixelsPerUnit};
    _collider->SetEnabled(false);
    SetFace(false);
}

void CardViewRummy::MoveCard(Vector3 to, float seconds) { Tween::Move(GetTransform(), to, seconds); }

void CardViewRummy::ScaleTo(float scale, float seconds) { Tween::Scale(GetTransform(), scale, seconds); }

void CardViewRummy::StopMoves() { Tween::KillTweensOf(GetTransform()); }

void CardViewRummy::SetFace(bool faceUp) {
    _faceUp = faceUp;
    if (_sprite) _sprite->SetSprite(faceUp ? FrontPathOf(*_card) : CardArt::BackPath(1));
}

void CardViewRummy::SetSortingOrder(int order) {
    if (_sprite) _sprite->SetSortingOrder(order);
}

int CardViewRummy::SortingOrder() const { return _sprite ? _sprite->GetSortingOrder() : 0; }

void CardViewRummy::SetTouchEnabled(bool enabled) {
    if (_collider) _collider->SetEnabled(enabled);
}

void CardViewRummy::SetGlow(bool) {}

}  // namespace table
