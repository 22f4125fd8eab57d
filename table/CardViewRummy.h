#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "rules/Card.h"

struct RummyContext;
class SpriteRenderer;
class BoxCollider2D;
class GameObject;

namespace table {

// One card on the table: its picture (front or back), glow, joker hat, touch area and moves,
// over the rules' Card it shows. Every card of the game has exactly one view for the scene.
class CardViewRummy final : public Component {
public:
    explicit CardViewRummy(Card* card) : _card(card) {}
    ~CardViewRummy() override;

    static constexpr float kFlipHalfSeconds = 0.1f;

    Card* GetCard() const { return _card; }
    // The view of a card (nullptr when none was made). Asked thousands of times a game, so
    // answered here from the views by card Index (a view takes itself out as it is deleted).
    static CardViewRummy* Of(const Card* card) {
        if (!card || card->Index < 0 || card->Index >= static_cast<int>(s_views.size())) return nullptr;
        CardViewRummy* view = s_views[static_cast<std::size_t>(card->Index)];
        return view && view->_card == card && !view->IsDestroyPending() ? view : nullptr;
    }
    // One view per card of the context's card set, under `parent`; older views are destroyed.
    static void BuildViews(RummyContext& context, Transform* parent);

    // Pictures of the chosen designs ("CardFrontNum", "CardBackNum"); `design` >= 0 forces one.
    static std::string FrontPicturePath(const Card& card, int design = -1);
    static std::string BackPicturePath();

    // Moves to `to` over `seconds` (game time) while scaling to `scale` (<= 0: keep the scale);
    // `arrived` runs when it gets there. A new move or StopMoves ends the old one without it.
    void MoveToDestination(Vector3 to, float scale, float seconds, std::function<void()> arrived = {},
                           float delay = 0);
    void MoveCard(Vector3 to, float seconds);
    void ScaleTo(float scale, float seconds);
    // One arc of `height` onto `to`, scaling to `scale`, then `landed`.
    void JumpTo(Vector3 to, float height, float seconds, float scale, std::function<void()> landed = {});
    void RotateTo(Vector3 euler, float seconds);
    // Ends the view's moves and scales, and the tweens of its transform it was told of (its
    // turns, and what NoteLooseTween announced).
    void StopMoves();
    // A tween of this card's transform made outside the view (the deal's move into the row):
    // StopMoves ends it too. Most stopping cards have none, so they are looked for only then.
    void NoteLooseTween() { _looseTweens = true; }
    // The same for a tween whose handle is at hand: the stop ends it through the handle, with no
    // search of the tween list (the deal's moves into the row are often still waiting for their
    // first frame when the first layout stops them).
    void NoteLooseTween(Tween tween) { _loose = std::move(tween); }
    bool Moving() const;
    Vector3 Destination() const { return _destination; }

    // Front or back at once.
    void SetFace(bool faceUp);
    // SetFace for a card that may show that side already: then nothing is painted again.
    void KeepFace(bool faceUp);
    // The same with the flip: the card narrows to nothing, changes side and widens again.
    void FlipTo(bool faceUp, std::function<void()> done = {});
    bool FaceUp() const { return _faceUp; }
    // The side it shows or is turning to.
    bool FaceUpTarget() const { return _flip.IsActive() ? _flipTarget : _faceUp; }

    // Sorting order of the card, its glow and its joker hat (one step above).
    void SetSortingOrder(int order);
    int SortingOrder() const;
    void SetAlpha(float alpha);
    float Alpha() const;
    void SetTouchEnabled(bool enabled);
    bool TouchEnabled() const;
    void SetGlow(bool on);
    bool GlowOn() const;
    // The wild-joker hat over the front (only jokers have one; face down hides it). Asked for
    // every card of every layout: a card that neither wears nor has one is answered here.
    void ShowJokerHat(bool show) {
        const bool shown = show && _card->IsJoker() && _faceUp;
        if (!shown && !_hat) {
            _hatShown = false;
            return;
        }
        PutJokerHat(shown);
    }
    bool JokerHatShown() const;

protected:
    void Awake() override;

private:
    void ApplyPicture();
    void SetSideWidth(float f);  // the flip's width factor on the picture, the glow and the hat
    // Most cards never glow nor wear the hat: their child objects are made when first shown (the
    // hat only for a card that wears it, a joker; the glow first, so it stays child 0).
    void MakeGlow();
    void MakeHat();
    void PutJokerHat(bool shown);

    // Two packs and four printed jokers at most.
    static inline std::array<CardViewRummy*, 108> s_views{};

    Card* _card;
    int _slot = -1;  // its place among the views Of answers from (none: -1)
    bool _faceUp = false;
    bool _hatShown = false;
    bool _flipTarget = false;
    int _hatOrder = 0;     // the hat's sorting order, kept for it while it is not made
    float _sideWidth = 1;  // the flip's width factor last given to the glow and the hat
    bool _flipTurned = false;  // the running flip has passed its middle (the side changed)
    bool _painted = false;     // the sprite shows the picture of the side _faceUp names
    bool _looseTweens = false;  // a tween of the transform not held here may run
    SpriteRenderer* _sprite = nullptr;
    SpriteRenderer* _glow = nullptr;
    SpriteRenderer* _hat = nullptr;
    BoxCollider2D* _collider = nullptr;
    Tween _move;
    Tween _scale;
    Tween _loose;  // the noted tween of the transform made elsewhere
    Tween _flip;
    Vector3 _destination;
};

}  // namespace table
