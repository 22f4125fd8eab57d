#include "rules/BotLogicRummy.h"

#include "rules/CardManagerRummy.h"
#include "rules/RummyContext.h"
#include "rules/UtilityRummy.h"

namespace {
constexpr int kNotFound = UtilityRummy::NotFound;

// An unselected card of that suit and rank.
bool HoldsNum(std::span<Card* const> cards, int cardNum, CardType type) {
    return UtilityRummy::CheckNotSelectedCardNumInList(cards, cardNum, type) < kNotFound;
}

// An unselected card of that suit and value.
bool HoldsValue(std::span<Card* const> cards, int powerVal, CardType type) {
    return UtilityRummy::CheckNotSelectedCardIndexInList(cards, powerVal, type) < kNotFound;
}

// A card of that suit and value, selected or not.
bool GroupHas(const CardsGroupRummy& group, int powerVal, CardType type) {
    return UtilityRummy::CheckCardIndexInList(group.CardsOfGroup, powerVal, type) < kNotFound;
}

// The group holds three cards of the suit right above or right below the value (or 2-3-4 for an ace).
enum class RunSide { None, Above, Below, UnderAce };
RunSide RunBeside(const CardsGroupRummy& group, const Card& card) {
    const int p = card.PowerVal;
    const CardType t = card.Type;
    if (GroupHas(group, p + 1, t) && GroupHas(group, p + 2, t) && GroupHas(group, p + 3, t)) return RunSide::Above;
    if (GroupHas(group, p - 1, t) && GroupHas(group, p - 2, t) && GroupHas(group, p - 3, t)) return RunSide::Below;
    if (card.CardNum == 1 && GroupHas(group, 2, t) && GroupHas(group, 3, t) && GroupHas(group, 4, t))
        return RunSide::UnderAce;
    return RunSide::None;
}

// The rank k steps above a card for a run start: Q-K-A and J-Q-K-A go round to the ace, no
// other run does.
int RankAbove(int cardNum, int k) {
    const int n = cardNum + k;
    if (n == 14 && (cardNum == 11 || cardNum == 12)) return 1;
    return n > 13 ? 0 : n;
}

void TakeOutOfPool(PlayerRummy& bot, Card* card) {
    if (!bot.GroupList.empty()) bot.GroupList[0]->CardsOfGroup.Remove(card);
}
}  // namespace

bool BotLogicRummy::TestForThrownCard(const PlayerRummy& thisPlayer) const {
    const auto& pile = _context.Cards.GetAllThrownCards();
    if (pile.empty()) return false;
    const Card& top = *pile.back();
    if (top.IsJoker()) return true;

    const std::span<Card* const> hand = thisPlayer.CardList;
    const int c = top.CardNum;
    const CardType t = top.Type;
    if ((HoldsNum(hand, c - 1, t) && HoldsNum(hand, c + 1, t)) || (HoldsNum(hand, c + 1, t) && HoldsNum(hand, c + 2, t)) ||
        (HoldsNum(hand, c - 1, t) && HoldsNum(hand, c - 2, t)))
        return true;
    if (UtilityRummy::CheckCardForTrial(hand, top) && (thisPlayer.PureSeqFound || thisPlayer.TwoSequenceFound))
        return true;
    if (!thisPlayer.FourRunFound)
        for (std::size_t i = 1; i < thisPlayer.GroupList.size(); ++i)
            if (RunBeside(*thisPlayer.GroupList[i], top) != RunSide::None) return true;
    return c == 1 && HoldsNum(hand, 12, t) && HoldsNum(hand, 13, t);
}

void BotLogicRummy::BotCardLogicToArrange(PlayerRummy& bot) const {
    PlayerRummy::PassScope scope(bot);
    const GameVariantRummy variant = _context.Flags.CountryGameType;
    // The pass adds groups but never changes the card list itself.
    const CardListRummy cards = bot.CardList;

    for (Card* card : cards) {
        if (card->IsSelected) continue;
        const std::span<Card* const> hand = bot.CardList;

        // A new run starting at this card.
        const int n1 = RankAbove(card->CardNum, 1), n2 = RankAbove(card->CardNum, 2);
        const int i1 = n1 ? UtilityRummy::CheckNotSelectedCardNumInList(hand, n1, card->Type) : kNotFound;
        const int i2 = n2 ? UtilityRummy::CheckNotSelectedCardNumInList(hand, n2, card->Type) : kNotFound;
        if (i1 < kNotFound && i2 < kNotFound) {
            const int n3 = card->CardNum == 12 ? 0 : RankAbove(card->CardNum, 3);
            const int i3 = n3 ? UtilityRummy::CheckNotSelectedCardNumInList(hand, n3, card->Type) : kNotFound;
            CardListRummy run{card, hand[static_cast<std::size_t>(i1)], hand[static_cast<std::size_t>(i2)]};
            const bool four = i3 < kNotFound && !bot.FourRunFound;
            if (four) run.push_back(hand[static_cast<std::size_t>(i3)]);
            CardsGroupRummy* group = bot.AddListToGroupList(run, static_cast<int>(bot.GroupList.size()));
            for (Card* c : run) {
                c->IsSelected = true;
                TakeOutOfPool(bot, c);
            }
            if (four) {
                bot.FourRunFound = true;
                group->GroupType = GroupTypeRummy::SequenceOfFour;
            } else {
                group->GroupType = GroupTypeRummy::PureRun;
                bot.PureSeqFound = true;
            }
            continue;
        }

        // Onto a run of the hand.
        if (!bot.FourRunFound) {
            bool filed = false;
            for (std::size_t g = 1; g < bot.GroupList.size() && !filed; ++g) {
                CardsGroupRummy* group = bot.GroupList[g];
                const RunSide side = RunBeside(*group, *card);
                if (side == RunSide::None) continue;
                group->CardsOfGroup.push_back(card);
                card->IsSelected = true;
                TakeOutOfPool(bot, card);
                if (side == RunSide::Above) bot.FourRunFound = true;
                filed = true;
            }
            if (filed) continue;
        }

        // A set, once the runs the declaration needs are there.
        const bool setsAllowed = (variant == GameVariantRummy::Indian && bot.TwoSequenceFound && bot.FourRunFound) ||
                                 (variant == GameVariantRummy::Nepali && bot.PureSeqFound);
        if (!setsAllowed || card->IsJoker() || !UtilityRummy::CheckCardForTrial(hand, *card)) continue;
        CardListRummy set{card};
        card->IsSelected = true;
        for (Card* other : bot.CardList) {
            if (set.size() >= 3) break;
            if (other->IsSelected || other->CardNum != card->CardNum) continue;
            if (other->Type == card->Type || other->Type == set.back()->Type) continue;
            other->IsSelected = true;
            set.push_back(other);
        }
        bot.AddListToGroupList(set, static_cast<int>(bot.GroupList.size()));
        for (Card* c : set) TakeOutOfPool(bot, c);
    }
    UtilityRummy::SetBotsGroupTypes(bot);
}

bool BotLogicRummy::CanBotShow(PlayerRummy& bot) const {
    const int turn = bot.PlayerRepeatingTurnCount;
    bot.NeedToMan = turn <= 0;
    ++bot.PlayerRepeatingTurnCount;
    if (turn <= 0) return false;
    return PlayerCanDeclareNow(bot);
}

bool BotLogicRummy::PlayerCanDeclareNow(const PlayerRummy& bot) const {
    if (!bot.PureSeqFound) return false;
    int runs = 0;
    for (const CardsGroupRummy* g : bot.GroupList)
        if (g->GroupType == GroupTypeRummy::PureRun || g->GroupType == GroupTypeRummy::ImpureRun) ++runs;
    if (runs < 2) return false;
    // One loose natural card is the one to throw; loose jokers cost nothing. Loose cards count
    // in every group that is no meld, not only in the pool.
    int looseNaturals = 0;
    for (const CardsGroupRummy* g : bot.GroupList) {
        if (!g->IsInvalid()) continue;
        for (const Card* c : g->CardsOfGroup)
            if (!c->IsJoker()) ++looseNaturals;
    }
    return looseNaturals <= 1;
}

Card* BotLogicRummy::ThrowBotCard(PlayerRummy& bot) const {
    bot.UpdateIndexOfCardGroups();
    auto firstOfPool = [&bot]() -> Card* {
        if (bot.GroupList.empty() || bot.GroupList[0]->CardsOfGroup.empty()) return nullptr;
        return bot.GroupList[0]->CardsOfGroup[0];
    };

    Card* card = nullptr;
    if (bot.NeedToMan) {
        if (!bot.CardList.empty()) {
            card = bot.CardList[static_cast<std::size_t>(_context.Rng->Range(0, static_cast<int>(bot.CardList.size())))];
            if (card->IsJoker()) card = GetCardToThrow(bot.CardList, bot);
        }
        if (!card) {
            _context.Log->Log("________throwing card is null__________");
            card = firstOfPool();
        }
    } else {
        card = GetCardToThrow(bot.CardList, bot);
        if (!card) card = firstOfPool();
    }
    if (!card) return nullptr;

    card->ParentListIndex = _context.Flags.ThrownPileIndex();
    for (CardsGroupRummy* g : bot.GroupList)
        if (g->CardsOfGroup.Remove(card)) break;
    bot.CardList.Remove(card);
    _context.Cards.AddToThrownCards(card);
    _context.Flags.ThrowingTurn = false;
    _context.Flags.CardDrawn = false;
    return card;
}

Card* BotLogicRummy::GetCardToThrow(std::span<Card*> cardList, const PlayerRummy& bot) const {
    UtilityRummy::SortCardsByNumOnly(cardList);
    const std::span<Card* const> list = cardList;
    auto loose = [](const Card* c) { return !c->IsSelected && !c->IsJoker(); };

    // The later copy of the lowest loose pair of twins (same rank and suit, two packs).
    Card* twin = nullptr;
    for (std::size_t i = 0; i < list.size() && !twin; ++i) {
        const Card* a = list[i];
        if (!loose(a)) continue;
        for (std::size_t j = 0; j < list.size(); ++j) {
            Card* b = list[j];
            if (j == i || b == a || b->IsJoker() || b->CardNum != a->CardNum || b->Type != a->Type) continue;
            if (!b->IsSelected) twin = b;
            break;
        }
    }

    for (std::size_t i = list.size(); i-- > 0;) {
        Card* x = list[i];
        if (!loose(x)) continue;
        if (CheckForTwoSteps(list, *x, true)) return x;
        if (twin) return twin;
        if (CheckForOneStep(list, *x, true) || (!bot.TwoSequenceFound && CheckForTwoSteps(list, *x, false))) return x;
    }

    // Nothing isolated: the highest loose card, an ace before anything lower.
    Card* highest = nullptr;
    for (Card* c : list)
        if (loose(c)) highest = c;
    if (!highest) return list.empty() ? nullptr : list[0];
    Card* pick = highest;
    for (Card* c : list)
        if (loose(c) && c->PowerVal > highest->PowerVal) pick = c;
    return pick;
}

bool BotLogicRummy::CheckForTwoSteps(std::span<Card* const> cardlist, const Card& thiscard, bool checkForTrial) {
    const CardType t = thiscard.Type;
    if (thiscard.CardNum == 1)
        return !HoldsValue(cardlist, 13, t) && !HoldsValue(cardlist, 12, t) && !HoldsValue(cardlist, 2, t) &&
               !HoldsValue(cardlist, 3, t);
    if (thiscard.PowerVal > 13) return false;
    const int c = thiscard.CardNum;
    if (HoldsValue(cardlist, c - 1, t) || HoldsValue(cardlist, c - 2, t) || HoldsValue(cardlist, c + 1, t)) return false;
    return !HoldsValue(cardlist, c + 2, t) && (!checkForTrial || !UtilityRummy::CheckCardForTrial(cardlist, thiscard));
}

bool BotLogicRummy::CheckForOneStep(std::span<Card* const> cardlist, const Card& thiscard, bool trial) {
    const CardType t = thiscard.Type;
    if (thiscard.CardNum == 1) return !HoldsValue(cardlist, 13, t) && !HoldsValue(cardlist, 2, t);
    if (UtilityRummy::CheckCardForTrial(cardlist, thiscard)) return false;
    if (thiscard.PowerVal > 13) return false;
    const int c = thiscard.CardNum;
    if (HoldsValue(cardlist, c - 1, t)) return false;
    if (HoldsValue(cardlist, c + 1, t)) return false;
    // With trial the card itself has that value, so only an ace ever passes.
    return !trial || UtilityRummy::CheckNotSelectedCardIndexInList(cardlist, c) >= kNotFound;
}
