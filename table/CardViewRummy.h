#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct Card;
struct RummyContext;
class SpriteRenderer;
class BoxCollider2D;

namespace table {

// One card on the table: its picture (front or back), glow, touch area and moves, over the
// rules' Card it shows. Every card of the game has exactly one view for the whole scene.
class CardViewRummy final : public Component {
public:
    explicit CardViewRummy(Card* card) : _card(card) {}

    Card* GetCard() const { return _card; }
    // The view of a card (nullptr when none was made).
    static CardViewRummy* Of(const Card* card);
    // One view per card of the context's card set, under `parent`; older views are destroyed.
    static void BuildViews(RummyContext& context, Transform* parent);

    void MoveCard(Vector3 to, float seconds);
    void ScaleTo(float scale, float seconds);
    void StopMoves();
    // Front or back at once.
    void SetFace(bool faceUp);
    bool FaceUp() const { return _faceUp; }
    void SetSortingOrder(int order);
    int SortingOrder() const;
    void SetTouchEnabled(bool enabled);
    void SetGlow(bool on);

protected:
    void Awake() override;

private:
    Card* _card;
    bool _faceUp = false;
    SpriteRenderer* _sprite = nullptr;
    BoxCollider2D* _collider = nullptr;
};

}  // namespace table
