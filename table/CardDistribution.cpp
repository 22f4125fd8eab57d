/*
 * Computes a row of slots along the bottom of the screen and flies each of the human's dealt cards
 * to its slot, where it is turned face up and then has touch enabled. Init measures the screen and
 * fills the slots, so it has to run before ArrangePlayerCard; a card without a slot is counted but
 * not moved. The card count and the sorting order run on from card to card until Reset.
 */
#include "table/CardDistribution.h"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "rules/Card.h"
#include "table/CardViewRummy.h"
#include "table/TableLinksRummy.h"

namespace table {

void CardDistribution::Awake() {
    RegisterInstance(this);
}

void CardDistribution::OnDestroy() {
    ClearInstance(this);
}

void CardDistribution::Init(int total) {
    if (total > 0) TotalNumberOfCardsInPlayerHand = total;
    const Vector2 size = TableLinksRummy::Screen().GetScreenDimen();
    // The longer side counts as the width, so the row is laid out for landscape whichever way
    // round the size is reported.
    _width = std::max(size.x, size.y);
    _height = std::min(size.x, size.y);
    CardsPosition(TotalNumberOfCardsInPlayerHand);
}

void CardDistribution::CardsPosition(int t) {
    if (t <= 0) return;
    float left = 1.1f - _width / 2;
    const float rightLimit = _width / 2 - 0.9f;
    const float end = left + static_cast<float>(t - 1) * 1.8f;
    float step = 1.8f;
    // A row that fits is centred, otherwise the step shrinks until the last card sits on the right
    // limit. At width 20, 13 cards from -8.9 would end at 12.7, past 9.1, so the step becomes 1.8
    // - 3.6 / 12 = 1.5.
    if (rightLimit > end)
        left += (rightLimit - end) / 2;
    else if (t > 1)
        step = 1.8f - (end - rightLimit) / static_cast<float>(t - 1);
    for (int i = 0; i < t; ++i)
        CardsPosInArrangedList.push_back(
            {left + step * static_cast<float>(i), 2 - _height / 2, -9 - 0.1f * static_cast<float>(i)});
}

void CardDistribution::Reset() {
    cards.clear();
    totalPlayerCard = 0;
    sortingOrder = 52;
}

void CardDistribution::ArrangePlayerCard(Card* card, int cardIndex) {
    // A full row is cleared by the first card of the next deal, not by its own last card.
    if (totalPlayerCard == TotalNumberOfCardsInPlayerHand) Reset();
    CardViewRummy* view = CardViewRummy::Of(card);
    if (view && cardIndex >= 0 && cardIndex < static_cast<int>(CardsPosInArrangedList.size())) {
        // The scale tween is made first so it has ended when the move's end turns the card over.
        view->ScaleTo(1.2f, CardMoveTime);
        // The row may be gone when the move ends, so the callback holds it weakly.
        WeakRef<CardDistribution> self(this);
        const Vector3 slot = CardsPosInArrangedList[static_cast<std::size_t>(cardIndex)];
        Tween move = Tween::Move(view->GetTransform(), slot, CardMoveTime);
        move.OnComplete([self, card] {
            if (CardDistribution* row = self.Get())
                row->FlipCard(card, true, [card] {
                    if (CardViewRummy* v = CardViewRummy::Of(card)) v->SetTouchEnabled(true);
                });
        });
        view->NoteLooseTween(std::move(move));
    }
    cards.push_back(card);
    ++totalPlayerCard;
}

void CardDistribution::FlipCard(Card* card, bool flipUp, std::function<void()> callback) {
    CardViewRummy* view = CardViewRummy::Of(card);
    if (!view) {
        if (callback) callback();
        return;
    }
    Transform& t = view->GetTransform();
    const Vector3 scale = t.LocalScale();
    WeakRef<CardViewRummy> weak(view);
    // Taken when the flip starts, so cards get rising orders in the sequence in which they land.
    const int order = sortingOrder++;
    // The card narrows to zero width, changes its face while nothing of it shows, then widens to
    // the scale it had on entry; the callback comes after the full half second.
    Tween::Sequence()
        .Append(Tween::Scale(t, Vector3{0, scale.y, scale.z}, 0.25f))
        .AppendCallback([weak, order, flipUp] {
            if (CardViewRummy* v = weak.Get()) {
                v->SetSortingOrder(order);
                v->SetFace(flipUp);
            }
        })
        .Append(Tween::Scale(t, scale, 0.25f))
        .AppendCallback([callback] {
            if (callback) callback();
        })
        // Goes with the card: a table left during the deal must not call back into its cards.
        .SetTarget(view);
}

}  // namespace table
