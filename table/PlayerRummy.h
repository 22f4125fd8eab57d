#pragma once

#include <string>

#include "engine/core/Component.h"
#include "rules/PlayerRummy.h"

struct Card;
class Picture;

namespace table {

// The rules' hand of one seat (cards, groups, life flags, points).
using HandRummy = ::PlayerRummy;

// One seat at the table: the rules hand it holds, its name and face, and for the human the fan
// of cards along the bottom. Every seat anchor carries one; the seat list holds them in order.
class PlayerRummy : public Component {
public:
    HandRummy Hand;

    HandRummy& GetHand() { return Hand; }
    bool IsHuman() const { return Hand.IsHuman(); }
    int PlayerIndex() const { return Hand.PlayerIndex; }

    // Identity: a bot profile gives face and name.
    virtual void SetBotProfile(int botIndex);
    virtual void SetFaceImage(const Picture* face);
    virtual void SetName(const std::string& name);
    const Picture* GetFaceImage() const { return _face; }

    // The arranging text shown on the seat while its hand is revealed.
    virtual void EnableArrangingAnim(bool on);

    // Lays out the human's fan over `seconds` (the rules' layout check included).
    virtual void RearrangePlayerCard(float seconds);
    // Lays out a bot's face-down hand at its seat.
    virtual void ArrangeBotCards(bool faceUp);
    // A bot's drawn card flies to the seat (0.8 s, scale 0.35, face down).
    virtual void AnimateBotDraw(Card* card);
    // The discard jump onto the pile (the rules have already moved the card there).
    virtual void AnimateThrow(Card* card);
    // A layout of the human's fan is running (no save meanwhile).
    virtual bool Arranging() const { return Hand.Arranging; }

protected:
    const Picture* _face = nullptr;
};

}  // namespace table
