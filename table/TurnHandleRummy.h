#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

struct Card;

namespace table {

// Whose turn it is. Saves the game at every change of turn, plays the bots' turns through the
// rules (a pause of one second first) and opens the human's turn.
class TurnHandleRummy final : public Component, public SceneInstance<TurnHandleRummy> {
public:
    int CurrentTurn = 0;  // 0 in a new scene, so the first turn goes to seat 1

    void ChangeTurn();
    void IncreaseTurnNum();
    void ProceedCurrentPlayerPlaying();
    // The current bot throws, the game is saved and the turn passes. handLaidOut: the bot's
    // cards were sent to its seat a moment ago, in this frame, so the rest of the hand is left
    // where that put it.
    void ThrowAndChangeTurn(bool handLaidOut = false);
    void SetPlayerTurnToDefault();

    // Every card in exactly one place (a hand, a pile, the indicator); logs what is wrong.
    bool CheckCardsInvariant() const;
    // Turns played since the scene started (for tests and the simulator).
    int TurnsPlayed() const { return _turnsPlayed; }
    // A bot's draw made its hand one to show, and its card is still flying to the seat: the
    // show follows when it lands.
    bool BotShowPending() const { return _botShowPending; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine PlayCurrentTurn();
    Routine BotDraw(int seat);
    // An empty draw pile takes the shuffled discards and is stacked anew.
    static void RefillDrawPile();
    int _turnsPlayed = 0;
    bool _botShowPending = false;
};

}  // namespace table
