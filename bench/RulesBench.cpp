// Speed of the rules steps that run on every layout and every bot turn. Aims on one core:
// retyping and scoring a 14-card hand under 1 us, the opening arrangement of 13 cards under
// 5 us, one whole bot turn under 20 us (its regrouping, final arrangement and throw choice are
// measured on their own too). Hands come from seeded shuffles, so every run measures
// the same deals.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "rules/BotLogicRummy.h"
#include "rules/BotTurnRummy.h"
#include "rules/ConditionsCheck.h"
#include "rules/HandArrangementRummy.h"
#include "rules/PlayerRummy.h"
#include "rules/PlayersCardManageAfterGameSubmittRummy.h"
#include "rules/Random.h"
#include "rules/RummyContext.h"

namespace {

constexpr int Deals = 64;

// One dealt table: its own cards, the wild rank chosen as the deal does, and one hand.
struct Deal {
    explicit Deal(std::uint64_t seed, int handSize) : Rng(seed) {
        Context.Use(nullptr, nullptr, nullptr, &Rng);
        Context.Flags.NumberOfPlayers = 2;
        Context.Cards.CreateDeckAndShuffleIt();
        for (int i = 0; i < handSize; ++i) Hand.push_back(Context.Cards.DealFromShuffledDeck());
        Context.Cards.SetJokerCardAndIndicatorToAllCards();
        PlayerRummy::SortCardAccordingToType(Hand);
    }

    // The human's hand as the deal leaves it, arranged.
    void ArrangeInto(PlayerRummy& player) {
        player.ClearGroups();
        player.CardList.clear();
        for (Card* c : Hand) {
            c->ParentListIndex = player.PlayerIndex;
            c->IsSelected = c->CallbreakSelected = false;
            player.AddCardToList(c);
        }
        HandArrangementRummy(Context).MakeInitialGroup(player);
    }

    Random Rng;
    RummyContext Context;
    std::vector<Card*> Hand;
};

std::vector<std::unique_ptr<Deal>> MakeDeals(int handSize) {
    std::vector<std::unique_ptr<Deal>> deals;
    for (int i = 0; i < Deals; ++i) deals.push_back(std::make_unique<Deal>(1000 + i, handSize));
    return deals;
}

// A human's hand per deal, arranged from it.
std::vector<std::unique_ptr<PlayerRummy>> ArrangedHands(const std::vector<std::unique_ptr<Deal>>& deals) {
    std::vector<std::unique_ptr<PlayerRummy>> hands;
    for (const auto& d : deals) {
        hands.push_back(std::make_unique<PlayerRummy>(0));
        d->ArrangeInto(*hands.back());
    }
    return hands;
}

// The retyping of every layout of the human's fan, and the points shown after it, on arranged
// 14-card hands.
void BM_RetypeAndScore14(benchmark::State& state) {
    auto deals = MakeDeals(14);
    auto hands = ArrangedHands(deals);
    for (std::size_t h = 0; h < deals.size(); ++h)
        ConditionsCheck(deals[h]->Context).CheckValidityOfAllGroupsOfPlayer(*hands[h]);  // settle once
    std::size_t i = 0;
    for (auto _ : state) {
        Deal& d = *deals[i];
        PlayerRummy& hand = *hands[i];
        ConditionsCheck check(d.Context);
        check.CheckValidityOfAllGroupsOfPlayer(hand);
        benchmark::DoNotOptimize(check.GetTotalPointsFrom(hand));
        i = (i + 1) % deals.size();
    }
}
BENCHMARK(BM_RetypeAndScore14);

// A turn of the human's fan as the table checks it: a card from the draw pile joins the last
// group and the hand is checked for the layout (duplicates, retyping, the surplus card, the
// points and the show check), then the same card is thrown from wherever it went, its group
// retyped, and the hand checked again. Most groups are the same from one check to the next.
void BM_HumanLayoutsOfATurn(benchmark::State& state) {
    auto deals = MakeDeals(13);
    auto hands = ArrangedHands(deals);
    for (auto& d : deals)
        d->Context.Flags.GameStarted = d->Context.Flags.IsGameActive = d->Context.Flags.IsPlayersTurn = true;
    std::size_t i = 0, k = 0;
    for (auto _ : state) {
        Deal& d = *deals[i];
        PlayerRummy& hand = *hands[i];
        ConditionsCheck check(d.Context);
        const auto& pile = d.Context.Cards.GetShuffleDeck();
        Card* drawn = pile[k % pile.size()];
        drawn->IsSelected = false;
        hand.AddCardToList(drawn);
        hand.GroupList.back()->AddCardToList(drawn);
        d.Context.Flags.CardDrawn = true;
        benchmark::DoNotOptimize(check.ValidateHumanHand(hand).Points);
        {
            PlayerRummy::PassScope scope(hand);
            CardsGroupRummy* source = nullptr;
            for (CardsGroupRummy* g : hand.GroupList)
                if (g->CardsOfGroup.Remove(drawn)) source = g;
            hand.CardList.Remove(drawn);
            if (source) check.Finder().MakePossibleValidGroupOfList(source, hand, true);
        }
        d.Context.Flags.CardDrawn = false;
        benchmark::DoNotOptimize(check.ValidateHumanHand(hand).Points);
        i = (i + 1) % deals.size();
        if (i == 0) ++k;
    }
}
BENCHMARK(BM_HumanLayoutsOfATurn);

// The opening arrangement of a dealt 13-card hand (refilling the hand is included; it is a copy
// of 13 pointers).
void BM_OpeningArrangement13(benchmark::State& state) {
    auto deals = MakeDeals(13);
    PlayerRummy human(0);
    std::size_t i = 0;
    for (auto _ : state) {
        deals[i]->ArrangeInto(human);
        benchmark::DoNotOptimize(human.GroupList.size());
        i = (i + 1) % deals.size();
    }
}
BENCHMARK(BM_OpeningArrangement13);

// A bot's hand of 14 cards once it has drawn: dealt, filed by the bots' pass, regrouped once.
struct BotHand {
    explicit BotHand(Deal& deal) : Bot(1) {
        for (Card* c : deal.Hand) {
            c->ParentListIndex = Bot.PlayerIndex;
            c->IsSelected = c->CallbreakSelected = false;
            Bot.AddCardToList(c);
        }
        Bot.AddListToGroupList(Bot.CardList, 0);
        BotLogicRummy(deal.Context).BotCardLogicToArrange(Bot);
        ConditionsCheck(deal.Context).OptimizePlayerGroupList(Bot, false, true);
    }
    PlayerRummy Bot;
};

std::vector<std::unique_ptr<BotHand>> MakeBotHands(std::vector<std::unique_ptr<Deal>>& deals) {
    std::vector<std::unique_ptr<BotHand>> hands;
    for (auto& d : deals) hands.push_back(std::make_unique<BotHand>(*d));
    return hands;
}

// Runs step(deal, bot) once an iteration, over dealt 14-card bot hands in turn.
template <typename Step>
void OverBotHands14(benchmark::State& state, Step step) {
    auto deals = MakeDeals(14);
    auto hands = MakeBotHands(deals);
    std::size_t i = 0;
    for (auto _ : state) {
        step(*deals[i], hands[i]->Bot);
        i = (i + 1) % deals.size();
    }
}

// The bots' regrouping after a draw (the largest part of a bot turn): the whole hand regrouped
// from scratch with the final arrangement, kept or put back, then tidied.
void BM_BotRegroup14(benchmark::State& state) {
    OverBotHands14(state, [](Deal& deal, PlayerRummy& bot) {
        ConditionsCheck(deal.Context).OptimizePlayerGroupList(bot, false, true);
        benchmark::DoNotOptimize(bot.GroupList.size());
    });
}
BENCHMARK(BM_BotRegroup14);

// The final arrangement of a whole 14-card hand put into one loose group: what the regrouping
// runs twice and the end of a game runs on every seat.
void BM_FinalArrangement14(benchmark::State& state) {
    OverBotHands14(state, [](Deal& deal, PlayerRummy& bot) {
        ConditionsCheck(deal.Context).MakeAllCardToASingleInvalidGroup(bot);
        PlayersCardManageAfterGameSubmittRummy(deal.Context).ManageCardsOfInvalidGroups(bot);
        benchmark::DoNotOptimize(bot.GroupList.size());
    });
}
BENCHMARK(BM_FinalArrangement14);

// The bot's choice of the card to throw from a regrouped 14-card hand.
void BM_BotThrowChoice14(benchmark::State& state) {
    OverBotHands14(state, [](Deal& deal, PlayerRummy& bot) {
        benchmark::DoNotOptimize(BotLogicRummy(deal.Context).GetCardToThrow(bot.CardList, bot));
    });
}
BENCHMARK(BM_BotThrowChoice14);

// One whole bot turn in a running game: the pile choice, the draw, filing, regrouping, the show
// decision and the throw. Before each turn the other seat throws the top card of the draw pile,
// so the bot faces a fresh discard. A bot that declares is dealt a new hand (outside the timing).
void BM_WholeBotTurn(benchmark::State& state) {
    Random rng(77);
    RummyContext ctx;
    ctx.Use(nullptr, nullptr, nullptr, &rng);
    ctx.Flags.NumberOfPlayers = 2;
    PlayerRummy bot(1);
    BotTurnRummy turn(ctx);
    std::int64_t games = 0;

    auto newGame = [&] {
        ++games;
        ctx.Cards.CreateDeckAndShuffleIt();
        ctx.Cards.ClearAllThrownCards();
        bot.ClearGroups();
        bot.CardList.clear();
        for (int k = 0; k < 13; ++k) {
            Card* c = ctx.Cards.DealFromShuffledDeck();
            c->ParentListIndex = bot.PlayerIndex;
            bot.AddCardToList(c);
        }
        ctx.Cards.SetJokerCardAndIndicatorToAllCards();
        PlayerRummy::SortCardAccordingToType(bot.CardList);
        bot.AddListToGroupList(bot.CardList, 0);
        bot.PlayerRepeatingTurnCount = 1;  // past the first turn's random throw
        ctx.Flags.GameStarted = ctx.Flags.IsGameActive = true;
    };
    newGame();

    for (auto _ : state) {
        std::vector<Card*>& pile = ctx.Cards.GetShuffleDeck();
        if (pile.empty()) ctx.Cards.RefillShuffledDeckFromThrownCards();
        if (Card* thrown = ctx.Cards.DrawFromShuffledDeck()) {
            thrown->ParentListIndex = ctx.Flags.ThrownPileIndex();
            ctx.Cards.AddToThrownCards(thrown);
        }
        BotTurnResultRummy result = turn.PlayTurn(bot);
        benchmark::DoNotOptimize(result.Thrown);
        if (result.Declared || !result.Drawn) {
            state.PauseTiming();
            newGame();
            state.ResumeTiming();
        }
    }
    state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_WholeBotTurn);

}  // namespace
