#include "rules/LogicToGroupCards.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

#include "rules/PlayerRummy.h"
#include "rules/RummyContext.h"
#include "rules/StableSort.h"
#include "rules/UtilityRummy.h"

namespace {
bool IsAce(const Card* c) { return c->CardNum == 1; }

// Every card of the group is in the meld.
bool HoldsEveryCard(std::span<Card* const> meld, std::span<Card* const> group) {
    for (Card* c : group)
        if (std::find(meld.begin(), meld.end(), c) == meld.end()) return false;
    return true;
}

// Whether any meld of that type could hold every one of the cards: a pure run keeps to one suit,
// an impure run's naturals keep to one suit, a set's naturals to one rank and at most four cards.
// Only a shortcut: the search would find no meld of all the cards either.
bool CouldHoldEveryCard(std::span<Card* const> cards, GroupTypeRummy type) {
    if (type == GroupTypeRummy::Set && cards.size() > 4) return false;
    const Card* firstNatural = nullptr;
    for (const Card* c : cards) {
        if (type == GroupTypeRummy::PureRun) {
            if (c->Type != cards[0]->Type) return false;
            continue;
        }
        if (c->IsJoker()) continue;
        if (!firstNatural) {
            firstNatural = c;
            continue;
        }
        if (type == GroupTypeRummy::ImpureRun && c->Type != firstNatural->Type) return false;
        if (type == GroupTypeRummy::Set && c->CardNum != firstNatural->CardNum) return false;
    }
    return true;
}

void SplitJokers(std::span<Card* const> cards, CardListRummy& jokers, CardListRummy& naturals) {
    for (Card* c : cards) (c->IsJoker() ? jokers : naturals).push_back(c);
}

// Takes the first copy of each of the cards out of the list, in one pass: what removing them
// one by one would leave.
void RemoveFirstCopies(CardListRummy& list, std::span<Card* const> cards) {
    if (cards.size() > 32) {
        for (Card* c : cards) list.Remove(c);
        return;
    }
    std::uint32_t taken = 0;  // bit i: cards[i] has been matched
    list.RemoveIf([&](Card* c) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i] != c || (taken >> i & 1u)) continue;
            taken |= 1u << i;
            return true;
        }
        return false;
    });
}

// A card's suit, rank and value in one number; false when one is out of what it holds.
bool PackCard(const Card& card, std::uint32_t& value) {
    const auto type = static_cast<std::uint32_t>(card.Type);
    if (card.CardNum < 0 || card.CardNum > 255 || card.PowerVal < 0 || card.PowerVal > 255 || type > 255) return false;
    value = type << 16 | static_cast<std::uint32_t>(card.CardNum) << 8 | static_cast<std::uint32_t>(card.PowerVal);
    return true;
}

std::uint8_t FinderModes(const PlayerRummy& player) {
    return static_cast<std::uint8_t>((player.use1JokerOnly ? 1 : 0) | (player.startingOrEndingArrangment ? 2 : 0));
}

// Whether ranks held one bit a rank (bit n for `CardNum` n) hold three in a row, an ace counting
// low and above the king.
bool HoldsThreeInARow(std::uint32_t ranks) {
    if (ranks & 2u) ranks |= 1u << 14;
    return (ranks & ranks >> 1 & ranks >> 2) != 0;
}

// Whether the cards of one suit a run search takes (its naturals, and with wildCards its wild
// jokers too) hold three ranks in a row: a pure run, or an impure run with no joker to fill a
// gap, is never found without them.
bool MayHoldRunOfThree(std::span<Card* const> suit, bool wildCards) {
    std::uint32_t ranks = 0;
    for (const Card* c : suit) {
        if (c->IsJoker() && !(wildCards && c->IsWildJoker())) continue;
        if (c->CardNum < 0 || c->CardNum > 13) return true;  // outside what is counted here
        ranks |= 1u << c->CardNum;
    }
    return HoldsThreeInARow(ranks);
}

// High to low by `PowerVal`, so an ace leads.
void OrderAceHigh(std::span<Card*> cards) {
    StableSort(cards, [](const Card* a, const Card* b) {
        if (a->Type != b->Type) return a->Type < b->Type;
        return a->PowerVal < b->PowerVal;
    });
    std::reverse(cards.begin(), cards.end());
}

// Ordering a list high to low that is already so ordered only turns equal cards (the twins of
// two packs) round: the stable sort keeps them in their order and the reversal swaps them.
void OrderHighToLowAgain(std::span<Card*> cards) {
    for (std::size_t i = 0; i < cards.size();) {
        std::size_t j = i + 1;
        while (j < cards.size() && cards[j]->Type == cards[i]->Type && cards[j]->CardNum == cards[i]->CardNum) ++j;
        std::reverse(cards.begin() + static_cast<std::ptrdiff_t>(i), cards.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
}
}  // namespace

LogicToGroupCards::SearchCards::SearchCards(std::span<Card* const> cards) : Ordered(cards.begin(), cards.end()) {
    OrderHighToLow(Ordered);
    SplitJokers(Ordered, Jokers, Naturals);
}

void LogicToGroupCards::SearchCards::Remove(std::span<Card* const> meld) {
    RemoveFirstCopies(Ordered, meld);
    Jokers.clear();
    Naturals.clear();
    SplitJokers(Ordered, Jokers, Naturals);
}

void LogicToGroupCards::OrderHighToLow(std::span<Card*> cards) {
    UtilityRummy::SortCardsByTypeAndNumOnly(cards);
    std::reverse(cards.begin(), cards.end());
}

CardListRummy LogicToGroupCards::GetListOfSameTypeCardsNoJoker(std::span<Card* const> cardList, const Card& reference,
                                                               bool forPureRun) {
    CardListRummy same;
    for (Card* c : cardList) {
        if (c->Type != reference.Type) continue;
        if (!c->IsJoker() || (forPureRun && c->IsWildJoker())) same.push_back(c);
    }
    return same;
}

CardListRummy LogicToGroupCards::GetPureRunFrom(std::span<Card* const> cardsOfSameType, bool tryToMakeGroupAsAKQJ) const {
    CardListRummy cards(cardsOfSameType.begin(), cardsOfSameType.end());
    OrderHighToLow(cards);
    if (tryToMakeGroupAsAKQJ && cards.empty()) {
        _context.Log->Warning("Error while making pure run using ace: the list is empty");
        return {};
    }
    return PureRunFromOrdered(cards, tryToMakeGroupAsAKQJ);
}

CardListRummy LogicToGroupCards::PureRunFromOrdered(std::span<Card* const> ordered, bool tryToMakeGroupAsAKQJ) {
    const std::size_t n = ordered.size();
    CardListRummy run;
    if (n == 0) return run;
    // Ace-high, the lowest card (an ace, or there is no such run) leads, above the king.
    auto at = [&](std::size_t i) {
        if (!tryToMakeGroupAsAKQJ) return ordered[i];
        return i == 0 ? ordered[n - 1] : ordered[i - 1];
    };
    if (tryToMakeGroupAsAKQJ && !IsAce(at(0))) return run;
    run.push_back(at(0));
    int v = tryToMakeGroupAsAKQJ ? 14 : at(0)->CardNum;
    for (std::size_t i = 1; i < n; ++i) {
        Card* c = at(i);
        const int value = c->CardNum;
        if (value == v) continue;
        if (std::abs(v - value) == 1) {
            run.push_back(c);
            v = value;
            continue;
        }
        if (run.size() >= 3) return run;
        if (IsAce(run[0])) return run;
        run.clear();
        run.push_back(c);
        v = value;
    }
    return run;
}

CardListRummy LogicToGroupCards::GetImpureRunFrom(std::span<Card* const> cardsOfSameType, CardListRummy& jokerList,
                                                  const PlayerRummy& player, bool userPowerValueForAce) const {
    CardListRummy cards(cardsOfSameType.begin(), cardsOfSameType.end());
    if (userPowerValueForAce)
        OrderAceHigh(cards);
    else
        OrderHighToLow(cards);
    std::size_t used = 0;
    CardListRummy run = ImpureRunFromOrdered(cards, jokerList, player, userPowerValueForAce, used);
    for (std::size_t k = 0; k < used; ++k) jokerList.erase(std::size_t{0});
    return run;
}

CardListRummy LogicToGroupCards::ImpureRunFromOrdered(std::span<Card* const> cards, std::span<Card* const> jokers,
                                                      const PlayerRummy& player, bool userPowerValueForAce,
                                                      std::size_t& jokersUsed) {
    auto val = [userPowerValueForAce](const Card* c) { return userPowerValueForAce ? c->PowerVal : c->CardNum; };
    const bool oneJokerMode = player.use1JokerOnly;
    const bool arrangementMode = player.startingOrEndingArrangment;
    const bool aceTop = userPowerValueForAce && !cards.empty() && IsAce(cards[0]);

    CardListRummy run;
    // The jokers still free are jokers[next..]; they are always taken from the front.
    std::size_t next = 0;
    auto free = [&] { return jokers.size() - next; };
    bool oneJokerUsed = false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Card* c = cards[i];
        if (run.empty()) {
            run.push_back(c);
            continue;
        }
        const int previous = val(run.back());
        if (val(c) == previous) continue;
        if (!(oneJokerMode && oneJokerUsed)) {
            const int need = std::abs(previous - val(c)) - 1;
            if (need <= static_cast<int>(free()) && (!oneJokerMode || need == 1)) {
                for (int k = 0; k < need; ++k) run.push_back(jokers[next++]);
                if (oneJokerMode && need > 0) oneJokerUsed = true;
                run.push_back(c);
                continue;
            }
        }
        // c cannot extend the run.
        if (run.size() >= 3 || (run.size() == 2 && free() > 0)) break;
        if (aceTop) break;
        run.clear();
        if (i + 1 < cards.size()) {
            run.push_back(c);
            next = 0;
        }
    }

    const bool skipLeftovers = (userPowerValueForAce && run.size() == 1 && IsAce(run[0])) ||
                               (oneJokerMode && oneJokerUsed) || run.empty() || free() == 0;
    if (!skipLeftovers) {
        int n = std::min(static_cast<int>(free()), 4 - static_cast<int>(run.size()));
        if (oneJokerMode) n = std::min(n, 1);
        int r = run.back()->CardNum - 1;
        while (free() > 0) {
            if (arrangementMode && run.size() > 2) break;
            if (r >= 1) {
                run.push_back(jokers[next]);
                --r;
            } else {
                run.insert(std::size_t{0}, jokers[next]);
            }
            ++next;
            if (arrangementMode && --n <= 0) break;
        }
    }
    jokersUsed = run.size() <= 2 ? 0 : next;
    return run;
}

CardListRummy LogicToGroupCards::GetSetListsFrom(std::span<Card* const> cardListWithoutJoker,
                                                 const CardListRummy& jokerList, Card* referenceCard,
                                                 const PlayerRummy& player) const {
    CardListRummy set;
    set.push_back(referenceCard);
    for (Card* c : cardListWithoutJoker) {
        if (set.size() >= 4) break;
        if (c == referenceCard || c->CardNum != referenceCard->CardNum) continue;
        if (c->Type == referenceCard->Type || c->Type == set.back()->Type) continue;
        set.push_back(c);
    }
    if (set.size() < 4 && !jokerList.empty()) {
        int add = std::min(static_cast<int>(jokerList.size()), 4 - static_cast<int>(set.size()));
        if (player.use1JokerOnly) add = std::min(add, 1);
        for (Card* joker : jokerList) {
            if (add <= 0) break;
            // A joker reference is already in the set; a card is never used twice.
            if (joker == referenceCard) continue;
            if (set.size() < 2)
                set.push_back(joker);
            else
                set.insert(std::size_t{0}, joker);
            --add;
        }
    }
    return set;
}

CardListRummy LogicToGroupCards::FindMeld(const SearchCards& cards, GroupTypeRummy type, const PlayerRummy& player,
                                          bool jokerReferencesForSet) const {
    const CardListRummy& ordered = cards.Ordered;
    const CardListRummy& jokers = cards.Jokers;
    const CardListRummy& naturals = cards.Naturals;
    if (type == GroupTypeRummy::Set) {
        // A natural reference makes no set without two more naturals of its rank or jokers.
        int ofRank[16] = {};
        for (const Card* c : naturals)
            if (c->CardNum >= 0 && c->CardNum < 16) ++ofRank[c->CardNum];
        const int jokerRoom = std::min(static_cast<int>(jokers.size()), player.use1JokerOnly ? 1 : 4);
        // A set search needs no list of the reference's suit: a natural reference is in its own,
        // and a joker reference counts (when allowed) only while a natural shares its suit.
        for (Card* reference : ordered) {
            if (reference->IsJoker()) {
                if (!jokerReferencesForSet) continue;
                const CardType suit = reference->Type;
                auto ofSuit = [suit](const Card* c) { return c->Type == suit; };
                if (std::none_of(naturals.begin(), naturals.end(), ofSuit)) continue;
            } else if (reference->CardNum >= 0 && reference->CardNum < 16 &&
                       ofRank[reference->CardNum] + jokerRoom < 3) {
                continue;
            }
            CardListRummy meld = GetSetListsFrom(naturals, jokers, reference, player);
            if (meld.size() >= 3) return meld;
        }
        return {};
    }
    if (type != GroupTypeRummy::PureRun && type != GroupTypeRummy::ImpureRun) return {};
    // A run search depends only on the reference's suit, and the ordered cards hold each suit
    // together: every suit is searched once, in the order its first card comes.
    const bool pure = type == GroupTypeRummy::PureRun;
    for (std::size_t start = 0; start < ordered.size();) {
        const CardType suit = ordered[start]->Type;
        const std::size_t first = start;
        while (start < ordered.size() && ordered[start]->Type == suit) ++start;
        const std::span<Card* const> block(ordered.data() + first, start - first);
        // A pure run is three ranks in a row (an ace also above the king), and so is an impure
        // run while no joker is left: a suit without three such ranks is passed over before its
        // cards are set out.
        if (pure && !MayHoldRunOfThree(block, true)) continue;
        if (!pure && jokers.empty() && !MayHoldRunOfThree(block, false)) continue;
        CardListRummy same;
        for (Card* c : block)
            if (!c->IsJoker() || (pure && c->IsWildJoker())) same.push_back(c);
        if (same.empty()) continue;
        const bool lowIsAce = IsAce(same.back());
        CardListRummy meld;
        if (pure) {
            OrderHighToLowAgain(same);
            if (lowIsAce) meld = PureRunFromOrdered(same, true);
            if (meld.size() < 3) meld = PureRunFromOrdered(same, false);
        } else {
            std::size_t used = 0;
            if (lowIsAce) {
                CardListRummy aceHigh = same;
                OrderAceHigh(aceHigh);
                meld = ImpureRunFromOrdered(aceHigh, jokers, player, true, used);
            }
            if (meld.size() < 3) {
                OrderHighToLowAgain(same);
                meld = ImpureRunFromOrdered(same, jokers, player, false, used);
            }
        }
        if (meld.size() >= 3) return meld;
    }
    return {};
}

void LogicToGroupCards::FindAndMakeGroupOfTheList(CardsGroupRummy* cardGroup, GroupTypeRummy findingGroupType,
                                                  PlayerRummy& player, bool useAllCardsToMakeValidGroup) {
    std::optional<SearchCards> search;
    CarveMelds(cardGroup, search, findingGroupType, player, useAllCardsToMakeValidGroup);
}

void LogicToGroupCards::CarveMelds(CardsGroupRummy* cardGroup, std::optional<SearchCards>& search,
                                   GroupTypeRummy findingGroupType, PlayerRummy& player,
                                   bool useAllCardsToMakeValidGroup) {
    PlayerRummy::PassScope scope(player);
    if (useAllCardsToMakeValidGroup && !CouldHoldEveryCard(cardGroup->CardsOfGroup, findingGroupType)) return;
    // Set out from the group as it stands when no search is kept for it.
    if (!search) search.emplace(cardGroup->CardsOfGroup);
    for (;;) {
        CardListRummy meld = FindMeld(*search, findingGroupType, player, false);
        if (meld.size() < 3) return;
        if (useAllCardsToMakeValidGroup) {
            if (!HoldsEveryCard(meld, cardGroup->CardsOfGroup)) return;
            CardsGroupRummy* made = MakeGroup(std::move(meld), cardGroup, findingGroupType, player, true);
            if (cardGroup->CardsOfGroup.empty()) KeepTyping(made, findingGroupType, true, player);
            // The group is used up (but for a card it held twice): a later search sets out
            // whatever is left afresh.
            search.reset();
            return;
        }
        search->Remove(meld);
        CardsGroupRummy* made = MakeGroup(std::move(meld), cardGroup, findingGroupType, player, false);
        // A pure run carved out comes as the whole-group typing of its cards would make it: the
        // same run found again (one card a rank, an ace led above the king only where that run
        // was found so), in the same order. That typing is kept for it.
        if (findingGroupType == GroupTypeRummy::PureRun) KeepTyping(made, GroupTypeRummy::PureRun, true, player);
        if (cardGroup->CardsOfGroup.size() < 3) return;
    }
}

bool LogicToGroupCards::ValidGroupCanBeMade(std::span<Card* const> cards, GroupTypeRummy findingGroupType,
                                            const PlayerRummy& player, bool useAllCardsToMakeValidGroup) const {
    if (useAllCardsToMakeValidGroup && !CouldHoldEveryCard(cards, findingGroupType)) return false;
    CardListRummy meld = FindMeld(SearchCards(cards), findingGroupType, player, true);
    if (meld.size() < 3) return false;
    return !useAllCardsToMakeValidGroup || HoldsEveryCard(meld, cards);
}

namespace {
// The ranks of each suit a pure run search takes (naturals and wild jokers), one bit a rank;
// false when a card is outside what is counted here.
bool AddPureRunRanks(std::span<Card* const> cards, std::uint32_t (&ranks)[8]) {
    for (const Card* c : cards) {
        if (c->IsJoker() && !c->IsWildJoker()) continue;
        const auto suit = static_cast<std::size_t>(c->Type);
        if (c->CardNum < 0 || c->CardNum > 13 || suit >= std::size(ranks)) return false;
        ranks[suit] |= 1u << c->CardNum;
    }
    return true;
}

bool AnySuitHoldsThreeInARow(const std::uint32_t (&ranks)[8]) {
    return std::any_of(std::begin(ranks), std::end(ranks), HoldsThreeInARow);
}
}  // namespace

// What a pure run search asks of each suit before setting its cards out (MayHoldRunOfThree with
// its wild cards), for all suits at once: no suit passing it, no pure run is found.
bool LogicToGroupCards::MayCarveAPureRun(std::span<Card* const> cards) {
    std::uint32_t ranks[8] = {};
    return !AddPureRunRanks(cards, ranks) || AnySuitHoldsThreeInARow(ranks);
}

bool LogicToGroupCards::MayCarveAPureRun(std::span<CardsGroupRummy* const> groups) {
    std::uint32_t ranks[8] = {};
    for (const CardsGroupRummy* g : groups)
        if (!AddPureRunRanks(g->CardsOfGroup, ranks)) return true;
    return AnySuitHoldsThreeInARow(ranks);
}

void LogicToGroupCards::MakeAGroupOf(CardListRummy tempListToAddAsGroup, CardsGroupRummy* cardGroup,
                                     GroupTypeRummy groupType, PlayerRummy& player, bool useAllCardsToMakeValidGroup) {
    MakeGroup(std::move(tempListToAddAsGroup), cardGroup, groupType, player, useAllCardsToMakeValidGroup);
}

CardsGroupRummy* LogicToGroupCards::MakeGroup(CardListRummy tempListToAddAsGroup, CardsGroupRummy* cardGroup,
                                              GroupTypeRummy groupType, PlayerRummy& player,
                                              bool useAllCardsToMakeValidGroup) {
    PlayerRummy::PassScope scope(player);
    if (cardGroup->CardsOfGroup.size() > 1) std::reverse(tempListToAddAsGroup.begin(), tempListToAddAsGroup.end());
    for (Card* c : tempListToAddAsGroup) cardGroup->CardsOfGroup.Remove(c);
    const int at = std::max(cardGroup->GroupIndex, 0);
    CardsGroupRummy* made = player.AddListToGroupList(tempListToAddAsGroup, at);
    made->GroupType = groupType;
    UpdateGameConditionsAchivement(player);
    if (useAllCardsToMakeValidGroup && cardGroup->CardsOfGroup.empty()) {
        player.RemoveGroup(cardGroup);
        if (_indicesCurrent) {
            // The group made has taken the emptied one's place; every other group keeps its own.
            made->GroupIndex = at;
            for (Card* c : made->CardsOfGroup) c->GroupIndexRummy = at;
        } else {
            player.UpdateIndexOfCardGroups();
        }
    } else {
        _indicesCurrent = false;  // the groups after the one made have moved on by one
    }
    return made;
}

bool LogicToGroupCards::RepeatTyping(CardsGroupRummy* group, PlayerRummy& player) {
    const CardsGroupRummy::Typing& typing = group->_typing;
    const CardListRummy& cards = group->CardsOfGroup;
    // A pure run search reads neither of the finder's modes, and a typing that ends in one runs
    // no other search: such a typing holds in any modes.
    if (typing.Type == GroupTypeRummy::Empty ||
        (typing.Type != GroupTypeRummy::PureRun && typing.Modes != FinderModes(player)) || !(typing.Cards == cards))
        return false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        std::uint32_t value = 0;
        if (!PackCard(*cards[i], value) || value != typing.Values[i]) return false;
    }
    if (!typing.Made) {
        NameGroupAndUpdateAchieveStatus(group, typing.Type, player);
        return true;
    }
    // The meld would be made anew at the group's recorded place: only that place is this one.
    const auto at = static_cast<std::size_t>(std::max(group->GroupIndex, 0));
    if (at >= player.GroupList.size() || player.GroupList[at] != group) return false;
    const GroupTypeRummy before = group->GroupType;
    group->GroupType = typing.Type;
    group->CardsTypeInGroup = CardType::None;
    UpdateAchievements(player, before);
    // The meld made anew takes this group's place and cards: the numbers change only where they
    // were out of date.
    if (!_indicesCurrent) player.UpdateIndexOfCardGroups();
    return true;
}

void LogicToGroupCards::KeepTyping(CardsGroupRummy* group, GroupTypeRummy type, bool made, const PlayerRummy& player) {
    CardsGroupRummy::Typing& typing = group->_typing;
    typing.Type = GroupTypeRummy::Empty;
    const CardListRummy& cards = group->CardsOfGroup;
    typing.Values.clear();
    std::uint16_t seen[8] = {};  // suit and rank seen so far, one bit per rank for each suit
    for (const Card* c : cards) {
        std::uint32_t value = 0;
        if (!PackCard(*c, value)) return;
        typing.Values.push_back(value);
        if (!made) continue;
        const auto suit = static_cast<std::size_t>(c->Type);
        if (c->CardNum >= 16 || suit >= std::size(seen)) return;
        const auto bit = static_cast<std::uint16_t>(1u << c->CardNum);
        if (seen[suit] & bit) return;
        seen[suit] = static_cast<std::uint16_t>(seen[suit] | bit);
    }
    typing.Cards = cards;
    typing.Type = type;
    typing.Made = made;
    typing.Modes = FinderModes(player);
}

void LogicToGroupCards::MakePossibleValidGroupOfList(CardsGroupRummy* cardGroup, PlayerRummy& player,
                                                     bool useAllCardToMakeGroup) {
    PlayerRummy::PassScope scope(player);
    CardListRummy& cards = cardGroup->CardsOfGroup;
    const std::size_t start = cards.size();
    if (useAllCardToMakeGroup && start >= 3 && RepeatTyping(cardGroup, player)) return;
    if (start >= 3 && AllCardsAreJoker(cards)) {
        NameGroupAndUpdateAchieveStatus(cardGroup, GroupTypeRummy::ImpureRun, player);
        if (useAllCardToMakeGroup) KeepTyping(cardGroup, GroupTypeRummy::ImpureRun, false, player);
        return;
    }
    if (start == 1) {
        // Two single cards become one two-card group at this group's place.
        for (CardsGroupRummy* other : player.GroupList) {
            if (other == cardGroup || other->CardsOfGroup.size() != 1) continue;
            Card* single = other->CardsOfGroup[0];
            other->CardsOfGroup.clear();
            MakeAGroupOf(CardListRummy{single, cards[0]}, cardGroup, GroupTypeRummy::InvalidGroup, player,
                         useAllCardToMakeGroup);
            return;
        }
        // Whole-group typing gives every group one of the four types, so a lone card is no
        // meld, whatever its group was before a meld was carved out of it; carving leaves it.
        if (useAllCardToMakeGroup) NameGroupAndUpdateAchieveStatus(cardGroup, GroupTypeRummy::InvalidGroup, player);
        return;
    }
    if (start < 3) {
        NameGroupAndUpdateAchieveStatus(cardGroup, GroupTypeRummy::InvalidGroup, player);
        return;
    }
    const bool hasJokers = std::any_of(cards.begin(), cards.end(), [](const Card* c) { return c->IsJoker(); });
    bool setCarved = false;
    // Set out once; each carving takes its melds out of it as it takes them out of the group.
    std::optional<SearchCards> search;
    if (!(useAllCardToMakeGroup && ThisGroupConsistOfPureJoker(*cardGroup, true))) {
        CarveMelds(cardGroup, search, GroupTypeRummy::PureRun, player, useAllCardToMakeGroup);
        if (cards.empty()) return;
        if (!hasJokers) {
            CarveMelds(cardGroup, search, GroupTypeRummy::Set, player, useAllCardToMakeGroup);
            setCarved = true;
        }
    }
    if (!setCarved) {
        CarveMelds(cardGroup, search, GroupTypeRummy::ImpureRun, player, useAllCardToMakeGroup);
        if (cards.empty()) return;
        CarveMelds(cardGroup, search, GroupTypeRummy::Set, player, useAllCardToMakeGroup);
    }
    if (cards.size() == start) {
        NameGroupAndUpdateAchieveStatus(cardGroup, GroupTypeRummy::InvalidGroup, player);
        if (useAllCardToMakeGroup) KeepTyping(cardGroup, GroupTypeRummy::InvalidGroup, false, player);
    }
}

void LogicToGroupCards::MakePossibleValidGroupOfListThenLives(CardsGroupRummy* cardGroup, PlayerRummy& player,
                                                              bool useAllCardToMakeGroup) {
    MakePossibleValidGroupOfListLivesLater(cardGroup, player, useAllCardToMakeGroup);
    UpdateGameConditionsAchivement(player);
}

void LogicToGroupCards::MakePossibleValidGroupOfListLivesLater(CardsGroupRummy* cardGroup, PlayerRummy& player,
                                                               bool useAllCardToMakeGroup) {
    const bool outer = _livesLater;
    _livesLater = true;
    MakePossibleValidGroupOfList(cardGroup, player, useAllCardToMakeGroup);
    _livesLater = outer;
}

bool LogicToGroupCards::PureRunIsFormed(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player,
                                        bool theory) {
    PlayerRummy::PassScope scope(player);
    CardListRummy same = GetListOfSameTypeCardsNoJoker(cardGroup->CardsOfGroup, *movingCard, true);
    if (same.size() < 3) return false;
    OrderHighToLow(same);
    CardListRummy run;
    if (IsAce(same.back())) run = GetPureRunFrom(same, true);
    if (run.size() < 3) run = GetPureRunFrom(same, false);
    if (run.size() < 3 || !run.Contains(movingCard)) return false;
    if (!theory) {
        MakeAGroupOf(run, cardGroup, GroupTypeRummy::PureRun, player, false);
        MakePossibleValidGroupOfList(cardGroup, player, false);
    }
    return true;
}

CardListRummy LogicToGroupCards::ImpureRunFor(std::span<Card* const> groupCards, const Card& reference,
                                              const CardListRummy& jokers, const PlayerRummy& player) const {
    CardListRummy same = GetListOfSameTypeCardsNoJoker(groupCards, reference, false);
    OrderHighToLow(same);
    CardListRummy run;
    if (!same.empty() && IsAce(same.back())) {
        CardListRummy available = jokers;
        run = GetImpureRunFrom(same, available, player, true);
    }
    if (run.size() < 3) {
        CardListRummy available = jokers;
        run = GetImpureRunFrom(same, available, player, false);
    }
    return run;
}

bool LogicToGroupCards::ImpureRunIsFormed(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player,
                                          bool theory) {
    PlayerRummy::PassScope scope(player);
    const CardListRummy& cards = cardGroup->CardsOfGroup;
    CardListRummy jokers, naturals;
    SplitJokers(cards, jokers, naturals);
    if (jokers.empty()) return false;
    CardListRummy run;
    if (movingCard->IsJoker()) {
        for (Card* reference : naturals) {
            run = ImpureRunFor(cards, *reference, jokers, player);
            if (run.size() >= 3) break;
        }
        // The dropped joker takes the place of the joker at the end of the run.
        if (run.size() >= 3 && !run.Contains(movingCard) && run.back()->IsJoker()) run.back() = movingCard;
    } else {
        run = ImpureRunFor(cards, *movingCard, jokers, player);
    }
    if (run.size() < 3 || !run.Contains(movingCard)) return false;
    if (!theory) {
        MakeAGroupOf(run, cardGroup, GroupTypeRummy::ImpureRun, player, false);
        MakePossibleValidGroupOfList(cardGroup, player, false);
    }
    return true;
}

bool LogicToGroupCards::SetIsFormed(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player, bool theory) {
    PlayerRummy::PassScope scope(player);
    CardListRummy jokers, naturals;
    SplitJokers(cardGroup->CardsOfGroup, jokers, naturals);
    if (naturals.empty()) return false;
    OrderHighToLow(naturals);
    CardListRummy set;
    if (movingCard->IsJoker()) {
        for (Card* reference : naturals) {
            set = GetSetListsFrom(naturals, jokers, reference, player);
            if (set.size() >= 3) break;
        }
    } else {
        set = GetSetListsFrom(naturals, jokers, movingCard, player);
    }
    if (set.size() < 3) return false;
    if (!theory) {
        MakeAGroupOf(set, cardGroup, GroupTypeRummy::Set, player, false);
        MakePossibleValidGroupOfList(cardGroup, player, false);
    }
    return true;
}

void LogicToGroupCards::SplitTheGroupToValidGroups(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player) {
    PlayerRummy::PassScope scope(player);
    const CardListRummy& cards = cardGroup->CardsOfGroup;
    if (cards.size() < 3) {
        NameGroupAndUpdateAchieveStatus(cardGroup, GroupTypeRummy::InvalidGroup, player);
        return;
    }
    if (AllCardsAreJoker(cards)) {
        NameGroupAndUpdateAchieveStatus(cardGroup, GroupTypeRummy::ImpureRun, player);
        return;
    }
    if (!(cards.size() == 4 && CardGroupIsSureToMakeSet(*cardGroup))) {
        bool handHasPureRun = false;
        for (const CardsGroupRummy* g : player.GroupList) handHasPureRun = handHasPureRun || g->GroupType == GroupTypeRummy::PureRun;
        const bool skipPure = (player.PureSeqFound && ThisGroupConsistOfPureJoker(*cardGroup, true)) ||
                              (handHasPureRun && ThisGroupConsistOfPureJoker(*cardGroup, false));
        if ((!skipPure && PureRunIsFormed(cardGroup, movingCard, player, false)) ||
            ImpureRunIsFormed(cardGroup, movingCard, player, false)) {
            SetIndexToGroupAndItsCards(player, false);
            return;
        }
    }
    if (SetIsFormed(cardGroup, movingCard, player, false)) {
        SetIndexToGroupAndItsCards(player, false);
        return;
    }
    NameGroupAndUpdateAchieveStatus(cardGroup, GroupTypeRummy::InvalidGroup, player);
}

void LogicToGroupCards::SplitRemainingInvalidGroupsToItsCardType(PlayerRummy& player) {
    PlayerRummy::PassScope scope(player);
    for (;;) {
        if (player.GroupList.empty()) return;
        CardsGroupRummy* last = player.GroupList.back();
        const CardListRummy& cards = last->CardsOfGroup;
        if (!last->IsInvalid() || cards.size() < 3) return;
        CardListRummy stretch;
        stretch.push_back(cards[0]);
        for (std::size_t i = 1; i < cards.size(); ++i) {
            if (cards[i]->Type == stretch.back()->Type) {
                stretch.push_back(cards[i]);
                continue;
            }
            if (stretch.size() >= 2) break;
            stretch.clear();
            stretch.push_back(cards[i]);
        }
        if (stretch.size() < 2) return;
        MakeAGroupOf(stretch, last, GroupTypeRummy::InvalidGroup, player, false);
        bool pairLeft = false;
        for (std::size_t i = 1; i < cards.size() && !pairLeft; ++i) pairLeft = cards[i]->Type == cards[i - 1]->Type;
        if (!pairLeft) return;
    }
}

void LogicToGroupCards::NameGroupAndUpdateAchieveStatus(CardsGroupRummy* groupOfCards, GroupTypeRummy groupType,
                                                        PlayerRummy& player) {
    groupOfCards->GroupType = groupType;
    UpdateGameConditionsAchivement(player);
}

void LogicToGroupCards::UpdateGameConditionsAchivement(PlayerRummy& player) {
    UpdateAchievements(player, GroupTypeRummy::Empty);
}

void LogicToGroupCards::UpdateAchievements(PlayerRummy& player, GroupTypeRummy emptiedGroupType) {
    const bool human = player.IsHuman();
    if (_livesLater && !human) return;
    player.MakeAllAchivementFalse();
    int pure = emptiedGroupType == GroupTypeRummy::PureRun ? 1 : 0;
    int impure = 0, four = 0;
    if (emptiedGroupType == GroupTypeRummy::ImpureRun) {
        ++impure;
        player.SecondLifeExists = true;
    }
    for (const CardsGroupRummy* g : player.GroupList) {
        if (g->GroupType == GroupTypeRummy::PureRun) ++pure;
        if (g->GroupType == GroupTypeRummy::ImpureRun) {
            ++impure;
            player.SecondLifeExists = true;
        }
        if (g->CardsOfGroup.size() >= 4 && g->IsRun()) ++four;
    }
    if (pure > 0) player.PureSeqFound = true;
    const bool secondRun = (impure > 0 || pure >= 2) && player.PureSeqFound;
    if (four > 0) {
        if (!human) player.FourRunFound = true;
        if (secondRun) player.TwoSequenceFound = true;
    } else if (human && secondRun) {
        player.TwoSequenceFound = true;
    }
    if (human) {
        player.AllAchivemntExceptZeroPointCompleted = player.PureSeqFound && player.TwoSequenceFound;
        // Each tick is set to what the hand shows now instead of all hidden and the met ones
        // shown again: the pass runs many times a layout, and a tick that stays is not touched.
        IRummyTableSignals& signals = *_context.Signals;
        signals.SetTick(RummyTick::FirstLife, player.PureSeqFound);
        signals.SetTick(RummyTick::SecondLife, player.TwoSequenceFound);
        signals.SetTick(RummyTick::ZeroPoint, player.AllAchivemntExceptZeroPointCompleted && player.playerPoint == 0);
    }
}

void LogicToGroupCards::SetIndexToGroupAndItsCards(PlayerRummy& player, bool markSelectedCards) {
    for (std::size_t i = player.GroupList.size(); i-- > 0;)
        if (player.GroupList[i]->CardsOfGroup.empty()) player.RemoveGroupAt(i);
    for (std::size_t i = 0; i < player.GroupList.size(); ++i) {
        CardsGroupRummy* g = player.GroupList[i];
        g->GroupIndex = static_cast<int>(i);
        g->CardsTypeInGroup = CardType::None;
        if (g->GroupType == GroupTypeRummy::Empty) g->GroupType = GroupTypeRummy::InvalidGroup;
        const bool mark = markSelectedCards && g->GroupType != GroupTypeRummy::InvalidGroup;
        for (Card* c : g->CardsOfGroup) {
            c->GroupIndexRummy = static_cast<int>(i);
            c->IsSelected = mark;
            c->CallbreakSelected = mark;
        }
        if (g->GroupType == GroupTypeRummy::InvalidGroup && g->CardsOfGroup.size() >= 2) {
            const CardType suit = g->CardsOfGroup[0]->Type;
            auto ofSuit = [suit](const Card* c) { return c->Type == suit; };
            if (std::all_of(g->CardsOfGroup.begin(), g->CardsOfGroup.end(), ofSuit)) g->CardsTypeInGroup = suit;
        }
    }
}

bool LogicToGroupCards::AllCardsAreJoker(std::span<Card* const> cardList) {
    for (const Card* c : cardList)
        if (!c->IsJoker()) return false;
    return true;
}

bool LogicToGroupCards::ThisGroupConsistOfPureJoker(const CardsGroupRummy& group, bool pureJoker) {
    for (const Card* c : group.CardsOfGroup)
        if (pureJoker ? (c->IsJoker() && c->IsPrintedJoker()) : c->IsWildJoker()) return true;
    return false;
}

bool LogicToGroupCards::CardGroupIsSureToMakeSet(const CardsGroupRummy& cardGroup) {
    const CardListRummy& cards = cardGroup.CardsOfGroup;
    if (cards.size() != 4) return false;
    CardListRummy jokers, naturals;
    SplitJokers(cards, jokers, naturals);
    return jokers.size() == 2 && naturals.size() == 2 && naturals[0]->CardNum == naturals[1]->CardNum &&
           naturals[0]->Type != naturals[1]->Type;
}

bool LogicToGroupCards::ThisCardMadeGroup(std::span<Card* const> cardList, const Card* movedCard) {
    return std::find(cardList.begin(), cardList.end(), movedCard) != cardList.end();
}
