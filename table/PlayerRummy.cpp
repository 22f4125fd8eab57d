#include "table/PlayerRummy.h"

#include "engine/core/Transform.h"
#include "rules/BotsList.h"
#include "table/CardViewRummy.h"

namespace table {

void PlayerRummy::SetBotProfile(int botIndex) {
    static const BotsList bots;
    bots.SetBotProfile(Hand, botIndex);
}

void PlayerRummy::SetFaceImage(const Picture* face) { _face = face; }

void PlayerRummy::SetName(const std::string& name) { Hand.Name = name; }

void PlayerRummy::EnableArrangingAnim(bool) {}

void PlayerRummy::RearrangePlayerCard(float) {}

void PlayerRummy::ArrangeBotCards(bool faceUp) {
    for (Card* card : Hand.CardList)
        if (CardViewRummy* view = CardViewRummy::Of(card)) {
            view->SetFace(faceUp);
            view->MoveCard(GetTransform().Position(), 0.3f);
        }
}

void PlayerRummy::AnimateBotDraw(Card* card) {
    if (CardViewRummy* view = CardViewRummy::Of(card)) {
        view->SetFace(false);
        view->MoveCard(GetTransform().Position(), 0.8f);
        view->ScaleTo(0.35f, 0.8f);
    }
}

void PlayerRummy::AnimateThrow(Card*) {}

}  // namespace table
