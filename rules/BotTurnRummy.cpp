/*
 * Runs a bot's turn as draw, arrange, then declare or throw, noting each step in a result.
 * PlayTurn puts the card in the player's list and ArrangeAfterDraw files it in a group, so the two
 * steps must run in that order.
 */
#include "rules/BotTurnRummy.h"

#include "rules/CardManagerRummy.h"
#include "rules/RummyContext.h"

BotTurnResultRummy BotTurnRummy::PlayTurn(PlayerRummy& bot) {
    BotTurnResultRummy result;
    CardManagerRummy& cards = _context.Cards;
    GameFlagsRummy& flags = _context.Flags;

    result.TookDiscard = _logic.TestForThrownCard(bot);
    Card* drawn = result.TookDiscard ? cards.DrawFromThrownCards() : cards.DrawFromShuffledDeck();
    if (!drawn) return result;
    result.Drawn = drawn;
    drawn->ParentListIndex = bot.PlayerIndex;
    drawn->IsSelected = false;
    bot.AddCardToList(drawn);
    flags.CardDrawn = true;
    flags.ThrowingTurn = true;
    // Refilling before the throw keeps the card thrown this turn out of the new draw pile.
    if (!result.TookDiscard) result.RefilledDrawPile = cards.RefillShuffledDeckFromThrownCards();

    result.Declared = ArrangeAfterDraw(bot, drawn);
    if (!result.Declared) result.Thrown = _logic.ThrowBotCard(bot);
    return result;
}

bool BotTurnRummy::ArrangeAfterDraw(PlayerRummy& bot, Card* drawn) {
    PlayerRummy::PassScope scope(bot);
    if (bot.GroupList.empty()) bot.GroupList.push_back(bot.NewGroup());
    CardsGroupRummy* pool = bot.GroupList[0];
    // Group 0 is the pool, so the index stored in the card must match it.
    drawn->GroupIndexRummy = 0;
    pool->CardsOfGroup.push_back(drawn);
    PlayerRummy::SortCardAccordingToType(bot.CardList);
    PlayerRummy::SortCardAccordingToType(pool->CardsOfGroup);
    _logic.BotCardLogicToArrange(bot);  // ends with the bots' typing of every group
    _check.OptimizePlayerGroupList(bot, false, true, true);
    return _logic.CanBotShow(bot);
}
