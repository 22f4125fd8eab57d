#pragma once

#include <functional>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct Card;
struct RummyContext;
class PlayerRummy;

class BoxCollider2D;

namespace table {

// Plays seat 0 by itself through the entry points a player's touches use: a tap on a pile
// draws, a tap on a card selects it and the discard button throws it, the show button shows when
// it is offered, and the arrange-and-submit button ends the hand after a bot's show. It also
// presses Play on the starting panel (with the stored choices) and Continue on a restored game.
// The policy is plain: take the top discard when it completes a meld, else draw from the pile;
// throw the highest loose card; show whenever the table offers it.
class AutoPlayerRummy final : public Component {
public:
    // After the results board: start the next game (the demo mode). Off: the table stays on the
    // board, which is where a driver that counts games stops.
    bool PlayNextGame = false;
    // Games whose results board this player has seen, over every table scene of the process,
    // and a hook told the new count each time (the demo's --autoplay-games stops on it).
    static inline int GamesFinished = 0;
    static inline std::function<void(int)> OnGameFinished;

    // Keeps its hands off the table (a driver looking at a restored table before it goes on).
    bool Paused = false;

    // What it did so far (for drivers and tests).
    int Draws() const { return _draws; }
    int Discards() const { return _discards; }
    int Shows() const { return _shows; }
    int Submits() const { return _submits; }

    // One look at the table; true when it pressed or tapped something.
    bool Step();
    // Step would press or tap something now.
    bool Ready() const;

    // The policy, usable on any hand.
    // True when `top` with two loose cards of the hand makes a pure run or a set (a joker always
    // counts: it fits anywhere).
    static bool CompletesMeld(const ::PlayerRummy& hand, const Card& top);
    // The loose card with the most points (then the highest value); never a joker while another
    // card is loose; nullptr for an empty hand.
    static Card* ChooseDiscard(const ::PlayerRummy& hand);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    bool TapWorld(Vector2 point);
    // The same where the touch area on top at the point is already known.
    bool TapOn(Vector2 point, BoxCollider2D* hit);
    bool TapCard(Card* card);
    int _draws = 0, _discards = 0, _shows = 0, _submits = 0;
    int _newGameFrames = 0;
    bool _boardSeen = false;
};

}  // namespace table
