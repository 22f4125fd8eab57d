/*
 * Once a frame, Update asks ShowIsPossible whether the mark may be drawn, then compares the
 * dragged card's view position with the area. A change between outside and inside becomes one
 * OnCardEnter or OnCardExit, which set the tint and the remembered card. Nothing here ends the
 * game.
 */
#include "table/GameShowingPanelScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeshRenderer.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/TouchManagerRummy.h"
#include "table/TurnHandleRummy.h"

namespace table {

bool GameShowingPanelScript::ShowIsPossible() {
    // Asked every frame: the flags first, the turn and the human's hand only when they count.
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game) return false;
    const GameFlagsRummy& flags = game->Flags();
    if (flags.GameFinished || !flags.CardDrawn) return false;
    TurnHandleRummy* turns = TurnHandleRummy::GetInstance();
    if (!turns || turns->CurrentTurn != 0) return false;
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr;
    // A hand counts as complete when its points are exactly 0; a missing human player gives false.
    return human && human->Hand.playerPoint == 0;
}

bool GameShowingPanelScript::Contains(Vector3 world) const {
    const Vector3 at = GetTransform().Position();
    // AreaSize is the full size, so the default 1.7 by 2.4 reaches 0.85 sideways and 1.2 up and
    // down, edges included; z is ignored.
    return std::abs(world.x - at.x) <= AreaSize.x / 2 && std::abs(world.y - at.y) <= AreaSize.y / 2;
}

void GameShowingPanelScript::OnCardEnter(Card* card) {
    // A refused entry leaves the flag false, so Update tries again each frame and a card already
    // inside lights the area once the show becomes possible.
    if (!ShowIsPossible()) return;
    EngineLog::Info("game finished");
    if (_showHereImage) _showHereImage->SetColor(kInsideTint);
    _cardIsWithInShowingArea = true;
    _tiggeredCard = card;
}

void GameShowingPanelScript::OnCardExit(Card*) {
    if (_showHereImage) _showHereImage->SetColor(Color::White());
    _cardIsWithInShowingArea = false;
    _tiggeredCard = nullptr;
}

void GameShowingPanelScript::SetMarkVisible(bool visible) {
    if (visible == _markVisible) return;
    _markVisible = visible;
    if (_showHereImage) _showHereImage->SetEnabled(visible);
    if (Label) Label->SetEnabled(visible);
}

void GameShowingPanelScript::Update() {
    SetMarkVisible(ShowIsPossible());
    // The dragged card stands for the touch area's trigger.
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    // Letting go of the card makes this null, which counts as leaving; the exit therefore passes
    // the remembered card.
    Card* moving = touch && touch->DraggingCard() ? touch->MovingCard() : nullptr;
    CardViewRummy* view = moving ? CardViewRummy::Of(moving) : nullptr;
    const bool inside = view && Contains(view->GetTransform().Position());
    if (inside && !_cardIsWithInShowingArea)
        OnCardEnter(moving);
    else if (!inside && _cardIsWithInShowingArea)
        OnCardExit(_tiggeredCard);
}

}  // namespace table
