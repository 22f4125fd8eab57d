#include "table/TurnHandleRummy.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "rules/BotTurnRummy.h"
#include "table/GameManagerRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/TableLinksRummy.h"

namespace table {

namespace {
void Save() {
    if (SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance()) save->SaveRummyGameState();
}
}  // namespace

void TurnHandleRummy::Awake() {
    RegisterInstance(this);
}

void TurnHandleRummy::OnDestroy() {
    ClearInstance(this);
}

void TurnHandleRummy::ChangeTurn() {
#ifndef NDEBUG
    CheckCardsInvariant();
#endif
    IncreaseTurnNum();
    Save();
    ProceedCurrentPlayerPlaying();
}

void TurnHandleRummy::IncreaseTurnNum() {
    const int seats = PlayersManagerRummy::NumberOfPlayers > 0 ? PlayersManagerRummy::NumberOfPlayers : 1;
    CurrentTurn = (CurrentTurn + 1) % seats;
    ++_turnsPlayed;
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->Flags().GameStarted = true;
}

void TurnHandleRummy::ProceedCurrentPlayerPlaying() {
    StartRoutine(PlayCurrentTurn());
}

Routine TurnHandleRummy::PlayCurrentTurn() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (!game || !players) co_return;
    GameFlagsRummy& flags = game->Flags();
    const int seat = CurrentTurn;
    if (flags.GameFinished) {
        // Only a restored record can be finished here; its seat in turn is the winner. The
        // human cannot "declare" as a bot would: that path waits for a submit that never comes.
        if (seat == 0)
            game->SetHumanGameWinner(0);
        else
            game->SetBotWinner(seat);
        co_return;
    }
    co_await Wait::Seconds(1);
    if (flags.GameFinished) co_return;  // the human showed meanwhile
    // The turn moved on meanwhile (a restored human turn thrown within the second): this turn is
    // over, and opening it again would let the human draw in the next seat's turn.
    if (CurrentTurn != seat) co_return;
    // The draw that empties the pile refills it before the turn goes on, but a game saved in
    // between (a bot's card still flying to its seat) comes back with an empty pile: refilled
    // here, as the draw would have, or no seat could draw from it again.
    RefillDrawPile();
    if (seat != 0) {
        flags.IsPlayersTurn = false;
        if (flags.CardDrawn) {
            ThrowAndChangeTurn();
        } else {
            co_await BotDraw(seat);
        }
    } else {
        PickAndThrowNotificationRummy* prompt = PickAndThrowNotificationRummy::GetInstance();
        if (flags.CardDrawn) {
            flags.IsPlayersTurn = true;
            if (prompt) prompt->StartThrowPrompt();
        } else {
            SetPlayerTurnToDefault();
            if (prompt) prompt->StartPickPrompt();
        }
    }
    co_await Wait::NextFrame();
    if (flags.CardDrawn && flags.ThrowingTurn) TableLinksRummy::Screen().RemoveCardGlow();
}

Routine TurnHandleRummy::BotDraw(int seatIndex) {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* seat = players ? players->GetPlayer(seatIndex) : nullptr;
    if (!game || !seat) co_return;
    RummyContext& context = game->Context();
    GameFlagsRummy& flags = context.Flags;
    BotTurnRummy turn(context);
    HandRummy& bot = seat->Hand;

    const bool fromDiscard = turn.Logic().TestForThrownCard(bot);
    Card* drawn = fromDiscard ? context.Cards.DrawFromThrownCards() : context.Cards.DrawFromShuffledDeck();
    if (!drawn) {
        // Both piles empty: nothing to draw, the turn passes on.
        EngineLog::Warning("bot " + std::to_string(seatIndex) + " found no card to draw");
        ChangeTurn();
        co_return;
    }
    drawn->ParentListIndex = bot.PlayerIndex;
    drawn->IsSelected = false;
    bot.AddCardToList(drawn);
    flags.CardDrawn = true;
    flags.ThrowingTurn = true;
    // The hand is filed at once, so a save during the card's flight (a layout of the human's
    // fan may write one) holds every card of the bot in one of its groups.
    const bool declares = turn.ArrangeAfterDraw(bot, drawn);
    seat->AnimateBotDraw(drawn);
    _botShowPending = declares;
    co_await Wait::Seconds(0.85);
    _botShowPending = false;
    if (flags.GameFinished) co_return;
    if (declares) {
        game->SetBotWinner(seatIndex);
        co_return;
    }
    // The last card of the draw pile: the discard pile is shuffled into a new one.
    if (!fromDiscard) RefillDrawPile();
    seat->ArrangeBotCards(false);
    // No record here: the throw and the change of turn follow at once and write the turn's one.
    ThrowAndChangeTurn(true);
}

void TurnHandleRummy::RefillDrawPile() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (game && game->Context().Cards.RefillShuffledDeckFromThrownCards())
        TableLinksRummy::Screen().ArrangeShuffledDeck();  // also empties the discard history
}

void TurnHandleRummy::ThrowAndChangeTurn(bool handLaidOut) {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* seat = players ? players->GetPlayer(CurrentTurn) : nullptr;
    if (!game || !seat) return;
    BotLogicRummy logic(game->Context());
    if (Card* thrown = logic.ThrowBotCard(seat->Hand)) seat->AnimateThrow(thrown);
    // Laying the hand out again in the same frame would only make the same moves anew: the
    // throw takes one card away and touches no other.
    if (!handLaidOut) seat->ArrangeBotCards(false);
    // The record is written once the turn has passed: one of the thrown card with this seat
    // still to play would, restored, let the bot draw and play its turn again.
    ChangeTurn();
}

void TurnHandleRummy::SetPlayerTurnToDefault() {
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->Flags().IsPlayersTurn = true;
    TableLinksRummy::Screen().SetCardGlowForUsersTurn();
}

bool TurnHandleRummy::CheckCardsInvariant() const {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (!game || !players) return true;
    CardManagerRummy& cards = game->Context().Cards;
    std::map<const Card*, int> places;
    bool ok = true;
    auto fail = [&ok](const std::string& what) {
        ok = false;
        EngineLog::Error("card places: " + what);
    };
    for (PlayerRummy* seat : players->PlayersList) {
        const HandRummy& hand = seat->Hand;
        std::map<const Card*, int> grouped;
        for (const CardsGroupRummy* group : hand.GroupList)
            for (const Card* card : group->CardsOfGroup) ++grouped[card];
        for (const Card* card : hand.CardList) {
            ++places[card];
            if (grouped[card] != 1)
                fail(card->ObjectName() + " of seat " + std::to_string(hand.PlayerIndex) + " is in " +
                     std::to_string(grouped[card]) + " groups");
        }
        for (const auto& [card, count] : grouped)
            if (!hand.CardList.Contains(const_cast<Card*>(card)))
                fail(card->ObjectName() + " is grouped but not held by seat " +
                     std::to_string(hand.PlayerIndex));
    }
    for (const Card* card : cards.GetShuffleDeck()) ++places[card];
    for (const Card* card : cards.GetAllThrownCards()) ++places[card];
    if (const Card* joker = cards.GetJokerCard()) ++places[joker];
    for (const Card* card : cards.GetDeck())
        if (places[card] != 1)
            fail(card->ObjectName() + " (" + std::to_string(card->Index) + ") is in " +
                 std::to_string(places[card]) + " places");
    if (places.size() != cards.GetDeck().size()) fail("a card outside the card set is in play");
    return ok;
}

}  // namespace table
