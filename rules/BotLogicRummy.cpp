#include "rules/BotLogicRummy.h"

#include <bitset>
#include <cstdint>

#include "rules/CardManagerRummy.h"
#include "rules/RummyContext.h"
#include "rules/UtilityRummy.h"

namespace {
constexpr int kNotFound = UtilityRummy::NotFound;

// An unselected card of that suit and rank.
bool HoldsNum(std::span<Card* const> cards, int cardNum, CardType type) {
    return UtilityRummy::CheckNotSelectedCardNumInList(cards, cardNum, type) < kNotFound;
}

// A card of that suit and value, selected or not.
bool GroupHas(const CardsGroupRummy& group, int powerVal, CardType type) {
    return UtilityRummy::CheckCardIndexInList(group.CardsOfGroup, powerVal, type) < kNotFound;
}

// The group holds three cards of the suit right above or right below the value (or 2-3-4 for an ace).
enum class RunSide { None, Above, Below, UnderAce };
template <typename Has>
RunSide RunBeside(const Card& card, Has has) {
    const int p = card.PowerVal;
    const CardType t = card.Type;
    if (has(p + 1, t) && has(p + 2, t) && has(p + 3, t)) return RunSide::Above;
    if (has(p - 1, t) && has(p - 2, t) && has(p - 3, t)) return RunSide::Below;
    if (card.CardNum == 1 && has(2, t) && has(3, t) && has(4, t)) return RunSide::UnderAce;
    return RunSide::None;
}
RunSide RunBeside(const CardsGroupRummy& group, const Card& card) {
    return RunBeside(card, [&group](int powerVal, CardType type) { return GroupHas(group, powerVal, type); });
}

// The values of a group's cards by suit, one bit a value, so the runs beside a card are read from
// bits instead of walking the group; kept in step as cards are filed into it. A group with a card
// outside the ranges kept here is walked, as before.
class GroupValues {
public:
    GroupValues() = default;  // left unset, as the slots of a list of them
    explicit GroupValues(const CardsGroupRummy& group) : _group(&group), _exact(true), _bits{} {
        for (const Card* c : group.CardsOfGroup) Add(*c);
    }
    void Add(const Card& c) {
        const auto type = static_cast<std::size_t>(c.Type);
        if (c.PowerVal < 0 || c.PowerVal >= 32 || type >= std::size(_bits))
            _exact = false;
        else
            _bits[type] |= 1u << c.PowerVal;
    }
    bool Has(int powerVal, CardType type) const {
        if (!_exact) return GroupHas(*_group, powerVal, type);
        return powerVal >= 0 && powerVal < 32 && (_bits[static_cast<std::size_t>(type)] >> powerVal & 1u);
    }

private:
    const CardsGroupRummy* _group;
    bool _exact;
    std::uint32_t _bits[8];
};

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

// The unselected cards of a hand by suit, rank and value, so the neighbour tests of the bots
// read a bit instead of walking the hand. Cards can be selected as a pass goes on (Select keeps
// the counts in step). A hand with a card outside the ranges kept here, or a card held twice
// (no dealt hand has either), is answered by walking it, as before.
class UnselectedCards {
public:
    explicit UnselectedCards(std::span<Card* const> cards) : _cards(cards) {
        std::bitset<kIndexRange> seen;
        for (const Card* c : cards) {
            const auto type = static_cast<std::size_t>(c->Type);
            if (c->CardNum < 0 || c->CardNum >= kRanks || c->PowerVal < 0 || c->PowerVal >= kRanks ||
                type >= kSuits || c->Type == CardType::None || c->Index < 0 || c->Index >= static_cast<int>(kIndexRange) ||
                seen.test(static_cast<std::size_t>(c->Index))) {
                _exact = false;
                return;
            }
            seen.set(static_cast<std::size_t>(c->Index));
            if (!c->IsSelected) Count(*c, 1);
        }
    }

    // An unselected card of that suit and `CardNum`.
    bool HoldsNum(int cardNum, CardType type) const {
        if (!_exact) return UtilityRummy::CheckNotSelectedCardNumInList(_cards, cardNum, type) < kNotFound;
        return InRange(cardNum) && InRange(type) &&
               _byNum[static_cast<std::size_t>(type)][static_cast<std::size_t>(cardNum)] > 0;
    }
    // An unselected card of that suit and `PowerVal`.
    bool HoldsValue(int powerVal, CardType type) const {
        if (!_exact) return UtilityRummy::CheckNotSelectedCardIndexInList(_cards, powerVal, type) < kNotFound;
        return InRange(powerVal) && InRange(type) &&
               _byValue[static_cast<std::size_t>(type)][static_cast<std::size_t>(powerVal)] > 0;
    }
    // An unselected card of that `PowerVal`, any suit.
    bool HoldsValueOfAnySuit(int powerVal) const {
        if (!_exact) return UtilityRummy::CheckNotSelectedCardIndexInList(_cards, powerVal) < kNotFound;
        if (!InRange(powerVal)) return false;
        for (const auto& suit : _byValue)
            if (suit[static_cast<std::size_t>(powerVal)] > 0) return true;
        return false;
    }
    // UtilityRummy::CheckCardForTrial: unselected cards of the card's rank in two further suits.
    bool CompletesSet(const Card& card) const {
        if (!_exact) return UtilityRummy::CheckCardForTrial(_cards, card);
        if (!InRange(card.CardNum)) return false;
        int suits = 0;
        for (std::size_t t = 0; t < kSuits; ++t)
            if (t != static_cast<std::size_t>(card.Type) && _byNum[t][static_cast<std::size_t>(card.CardNum)] > 0) ++suits;
        return suits >= 2;
    }

    // Marks the card selected.
    void Select(Card* card) {
        if (card->IsSelected) return;
        card->IsSelected = true;
        if (_exact) Count(*card, -1);
    }

private:
    static constexpr int kRanks = 16;
    static constexpr std::size_t kSuits = 7;
    static constexpr std::size_t kIndexRange = 128;
    static bool InRange(int v) { return v >= 0 && v < kRanks; }
    static bool InRange(CardType t) { return static_cast<std::size_t>(t) < kSuits; }
    void Count(const Card& c, int by) {
        const auto type = static_cast<std::size_t>(c.Type);
        _byNum[type][static_cast<std::size_t>(c.CardNum)] = static_cast<std::uint8_t>(_byNum[type][static_cast<std::size_t>(c.CardNum)] + by);
        _byValue[type][static_cast<std::size_t>(c.PowerVal)] = static_cast<std::uint8_t>(_byValue[type][static_cast<std::size_t>(c.PowerVal)] + by);
    }

    std::span<Card* const> _cards;
    bool _exact = true;
    std::uint8_t _byNum[kSuits][kRanks] = {};
    std::uint8_t _byValue[kSuits][kRanks] = {};
};

bool TwoSteps(const UnselectedCards& hand, const Card& thiscard, bool checkForTrial) {
    const CardType t = thiscard.Type;
    if (thiscard.CardNum == 1)
        return !hand.HoldsValue(13, t) && !hand.HoldsValue(12, t) && !hand.HoldsValue(2, t) && !hand.HoldsValue(3, t);
    if (thiscard.PowerVal > 13) return false;
    const int c = thiscard.CardNum;
    if (hand.HoldsValue(c - 1, t) || hand.HoldsValue(c - 2, t) || hand.HoldsValue(c + 1, t)) return false;
    return !hand.HoldsValue(c + 2, t) && (!checkForTrial || !hand.CompletesSet(thiscard));
}

bool OneStep(const UnselectedCards& hand, const Card& thiscard, bool trial) {
    const CardType t = thiscard.Type;
    if (thiscard.CardNum == 1) return !hand.HoldsValue(13, t) && !hand.HoldsValue(2, t);
    if (hand.CompletesSet(thiscard)) return false;
    if (thiscard.PowerVal > 13) return false;
    const int c = thiscard.CardNum;
    if (hand.HoldsValue(c - 1, t)) return false;
    if (hand.HoldsValue(c + 1, t)) return false;
    // With trial the card itself has that value, so only an ace ever passes.
    return !trial || !hand.HoldsValueOfAnySuit(c);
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
    const std::span<Card* const> hand = bot.CardList;
    UnselectedCards unselected(hand);
    SmallList<GroupValues, 16> values;  // of GroupList[0..size), as far as needed

    for (Card* card : cards) {
        if (card->IsSelected) continue;

        // A new run starting at this card.
        const int n1 = RankAbove(card->CardNum, 1), n2 = RankAbove(card->CardNum, 2);
        if (n1 && n2 && unselected.HoldsNum(n1, card->Type) && unselected.HoldsNum(n2, card->Type)) {
            const int i1 = UtilityRummy::CheckNotSelectedCardNumInList(hand, n1, card->Type);
            const int i2 = UtilityRummy::CheckNotSelectedCardNumInList(hand, n2, card->Type);
            const int n3 = card->CardNum == 12 ? 0 : RankAbove(card->CardNum, 3);
            const int i3 = n3 && unselected.HoldsNum(n3, card->Type)
                               ? UtilityRummy::CheckNotSelectedCardNumInList(hand, n3, card->Type)
                               : kNotFound;
            CardListRummy run{card, hand[static_cast<std::size_t>(i1)], hand[static_cast<std::size_t>(i2)]};
            const bool four = i3 < kNotFound && !bot.FourRunFound;
            if (four) run.push_back(hand[static_cast<std::size_t>(i3)]);
            CardsGroupRummy* group = bot.AddListToGroupList(run, static_cast<int>(bot.GroupList.size()));
            for (Card* c : run) {
                unselected.Select(c);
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
                // Groups are only appended and filed into here: each one's values are taken once.
                while (values.size() <= g) values.push_back(GroupValues(*bot.GroupList[values.size()]));
                const GroupValues& known = values[g];
                const RunSide side =
                    RunBeside(*card, [&known](int powerVal, CardType type) { return known.Has(powerVal, type); });
                if (side == RunSide::None) continue;
                values[g].Add(*card);
                group->CardsOfGroup.push_back(card);
                unselected.Select(card);
                TakeOutOfPool(bot, card);
                if (side == RunSide::Above) bot.FourRunFound = true;
                filed = true;
            }
            if (filed) continue;
        }

        // A set, once the runs the declaration needs are there.
        const bool setsAllowed = (variant == GameVariantRummy::Indian && bot.TwoSequenceFound && bot.FourRunFound) ||
                                 (variant == GameVariantRummy::Nepali && bot.PureSeqFound);
        if (!setsAllowed || card->IsJoker() || !unselected.CompletesSet(*card)) continue;
        CardListRummy set{card};
        unselected.Select(card);
        for (Card* other : bot.CardList) {
            if (set.size() >= 3) break;
            if (other->IsSelected || other->CardNum != card->CardNum) continue;
            if (other->Type == card->Type || other->Type == set.back()->Type) continue;
            unselected.Select(other);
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

    // The later copy of the lowest loose pair of twins (same rank and suit, two packs). The list
    // is in rank order, so a card's twin is among the cards of its rank next to it.
    Card* twin = nullptr;
    std::size_t rankFrom = 0;  // the first card of the rank of list[i]
    for (std::size_t i = 0; i < list.size() && !twin; ++i) {
        const Card* a = list[i];
        if (a->CardNum != list[rankFrom]->CardNum) rankFrom = i;
        if (!loose(a)) continue;
        for (std::size_t j = rankFrom; j < list.size() && list[j]->CardNum == a->CardNum; ++j) {
            Card* b = list[j];
            if (j == i || b == a || b->IsJoker() || b->CardNum != a->CardNum || b->Type != a->Type) continue;
            if (!b->IsSelected) twin = b;
            break;
        }
    }

    const UnselectedCards hand(list);
    for (std::size_t i = list.size(); i-- > 0;) {
        Card* x = list[i];
        if (!loose(x)) continue;
        if (TwoSteps(hand, *x, true)) return x;
        if (twin) return twin;
        if (OneStep(hand, *x, true) || (!bot.TwoSequenceFound && TwoSteps(hand, *x, false))) return x;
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
    return TwoSteps(UnselectedCards(cardlist), thiscard, checkForTrial);
}

bool BotLogicRummy::CheckForOneStep(std::span<Card* const> cardlist, const Card& thiscard, bool trial) {
    return OneStep(UnselectedCards(cardlist), thiscard, trial);
}
