/*
 * Classifies card lists as runs, sets or neither, and derives the life flags of a hand from the
 * result. The two group-type methods, one for bots and one for the human, clear the flags, test
 * each group for a run first and a set second, and then work out the second life from the totals.
 * The strict pure-run tests read cards by position, so a group is sorted by card number before
 * they see it. The searches and sorts work on any card list and keep no state.
 */
#include "rules/UtilityRummy.h"

#include "rules/PlayerRummy.h"
#include "rules/RummyContext.h"
#include "rules/StableSort.h"

namespace {
// Covers the half-open range from..to and does not check it against the list, so callers test the
// size first.
bool SameSuit(std::span<Card* const> cards, std::size_t from, std::size_t to) {
    for (std::size_t i = from + 1; i < to; ++i)
        if (cards[i]->Type != cards[from]->Type) return false;
    return true;
}

// Depends on the order given: 5, 6, 7 passes, while 7, 6, 5 or a repeated number fails.
bool Consecutive(std::span<Card* const> cards, std::size_t from, std::size_t to) {
    for (std::size_t i = from + 1; i < to; ++i)
        if (cards[i]->CardNum != cards[i - 1]->CardNum + 1) return false;
    return true;
}
}  // namespace

bool UtilityRummy::IsPureRun(std::span<Card* const> cards) {
    if (cards.size() < 3) return false;
    // Jokers sort last, so the walk below compares each natural with the natural before it in
    // value order and naturals of two suits always fail it: such a list (the bots' pools) is
    // answered before sorting a copy. A value above a joker's would sort after them: walked.
    const Card* firstNatural = nullptr;
    bool mixed = false;
    for (const Card* c : cards) {
        if (c->PowerVal > Card::JokerPower) {
            // Clearing the flag sends the list to the full walk, whatever suits were seen so far.
            mixed = false;
            break;
        }
        if (c->IsJoker()) continue;
        if (!firstNatural)
            firstNatural = c;
        else if (c->Type != firstNatural->Type)
            mixed = true;
    }
    if (mixed) return false;
    // Sorting a copy leaves the caller's card order alone.
    CardListRummy sorted(cards.begin(), cards.end());
    SortCardsByPowerVal(sorted);
    int jokers = 0;
    for (const Card* c : sorted) jokers += c->IsJoker() ? 1 : 0;
    // A list of jokers only skips every step and counts as a run.
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        const Card* card = sorted[k];
        if (card->IsJoker()) continue;
        const Card* left = sorted[k - 1];
        // Two cards of the same number cannot both stand in one run, so twins from two packs fail
        // here.
        if (card->Type != left->Type || card->CardNum == left->CardNum) return false;
        const int gap = card->PowerVal - left->PowerVal;
        if (gap <= 1) continue;
        // Each missing rank costs one joker: 5 and 7 have a gap of 2 and use one. Jokers left over
        // at the end do not spoil the run.
        if (jokers + 1 >= gap) {
            jokers -= gap - 1;
            continue;
        }
        // Only an ace used low may jump: it needs jokers for the ranks below the first card.
        const int below = sorted[0]->PowerVal - 2;
        // With 3, 4, an ace and one joker, the powers are 3, 4, 14. The gap of 10 is too wide,
        // below is 1, and the joker stands in for the two. With 2, 3 and an ace, below is 0 and no
        // joker is needed.
        if (card->PowerVal != 14 || jokers < below) return false;
        jokers -= below;
    }
    return true;
}

// Compares every pair of naturals, which must share a power and differ in suit, so a repeated suit
// fails. Jokers are passed over, and their number is not limited.
bool UtilityRummy::IsTrial(std::span<Card* const> cards) {
    if (cards.size() < 3) return false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]->IsJoker()) continue;
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            if (cards[j]->IsJoker()) continue;
            if (cards[i]->PowerVal != cards[j]->PowerVal || cards[i]->Type == cards[j]->Type) return false;
        }
    }
    return true;
}

// Looks at the first three cards only and expects them in card-number order. The ace is number 1
// there, so queen, king, ace arrives as 1, 12, 13 and needs its own case.
bool UtilityRummy::IsPureRunOfThree(std::span<Card* const> s) {
    if (s.size() < 3 || !SameSuit(s, 0, 3)) return false;
    if (Consecutive(s, 0, 3)) return true;
    return s[0]->CardNum == 1 && s[1]->CardNum == 12 && s[2]->CardNum == 13;
}

// Tests the whole list. The second form takes the ace as high: 1, 10, 11, 12, 13 passes because
// the cards after the ace are consecutive and end at 13.
bool UtilityRummy::IsPureRunForHuman(std::span<Card* const> s) {
    if (s.size() < 4) return false;
    if (SameSuit(s, 0, s.size()) && Consecutive(s, 0, s.size())) return true;
    return s[0]->CardNum == 1 && s.back()->CardNum == 13 && s[0]->Type == s.back()->Type && SameSuit(s, 1, s.size()) &&
           Consecutive(s, 1, s.size());
}

// Unlike the human's test this reads just the first four cards, so the ace-high form is exactly 1,
// 11, 12, 13.
bool UtilityRummy::IsPureRunForBot(std::span<Card* const> s) {
    if (s.size() < 4 || !SameSuit(s, 0, 4)) return false;
    if (Consecutive(s, 0, 4)) return true;
    return s[0]->CardNum == 1 && s[1]->CardNum == 11 && s[2]->CardNum == 12 && s[3]->CardNum == 13;
}

// Puts the ace first, as number 1, which is the order the strict pure-run tests rely on.
void UtilityRummy::SortCards(std::span<Card*> cards) {
    StableSort(cards, [](const Card* a, const Card* b) {
        if (a->CardNum != b->CardNum) return a->CardNum < b->CardNum;
        if (a->Index != b->Index) return a->Index < b->Index;
        return a->Type < b->Type;
    });
}

void UtilityRummy::SortCardsByTypeAndNumOnly(std::span<Card*> cards) {
    StableSort(cards, [](const Card* a, const Card* b) {
        if (a->Type != b->Type) return a->Type < b->Type;
        return a->CardNum < b->CardNum;
    });
}

// Puts the ace after the king, as power 14, which is the order IsPureRun walks.
void UtilityRummy::SortCardsByPowerVal(std::span<Card*> cards) {
    StableSort(cards, [](const Card* a, const Card* b) {
        if (a->PowerVal != b->PowerVal) return a->PowerVal < b->PowerVal;
        if (a->Type != b->Type) return a->Type < b->Type;
        return a->Index < b->Index;
    });
}

void UtilityRummy::SortCardsByNumOnly(std::span<Card*> cards) {
    StableSort(cards, [](const Card* a, const Card* b) {
        if (a->CardNum != b->CardNum) return a->CardNum < b->CardNum;
        return a->Index < b->Index;
    });
}

// Returns the first match. An ace is found here as 14, but as 1 in the search by card number.
int UtilityRummy::CheckNotSelectedCardIndexInList(std::span<Card* const> cards, int powerVal, CardType type) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!cards[i]->IsSelected && cards[i]->PowerVal == powerVal && cards[i]->Type == type) return static_cast<int>(i);
    return NotFound;
}

int UtilityRummy::CheckNotSelectedCardNumInList(std::span<Card* const> cards, int cardNum, CardType type) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!cards[i]->IsSelected && cards[i]->CardNum == cardNum && cards[i]->Type == type) return static_cast<int>(i);
    return NotFound;
}

int UtilityRummy::CheckNotSelectedCardIndexInList(std::span<Card* const> cards, int powerVal) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!cards[i]->IsSelected && cards[i]->PowerVal == powerVal) return static_cast<int>(i);
    return NotFound;
}

int UtilityRummy::CheckCardIndexInList(std::span<Card* const> cards, int powerVal, CardType type) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i]->PowerVal == powerVal && cards[i]->Type == type) return static_cast<int>(i);
    return NotFound;
}

// True when two other unselected cards of the same number bring two further suits, enough for a
// set of three. Beside a 7, two 7s of one other suit are not enough; a third 7 of yet another suit
// is.
bool UtilityRummy::CheckCardForTrial(std::span<Card* const> cards, const Card& card) {
    CardType first = CardType::None;
    for (const Card* other : cards) {
        if (other == &card || other->IsSelected || other->CardNum != card.CardNum || other->Type == card.Type) continue;
        if (first == CardType::None)
            first = other->Type;
        else if (other->Type != first)
            return true;
    }
    return false;
}

void UtilityRummy::SetBotsGroupTypes(PlayerRummy& player) {
    player.MakeAllAchivementFalse();
    int runs = 0;
    for (CardsGroupRummy* group : player.GroupList) {
        CardListRummy& cards = group->CardsOfGroup;
        // The run test goes first because some lists pass both: one natural with two jokers counts
        // as a run.
        if (IsPureRun(cards)) {
            // Reorders the group's own cards, and must precede the strict tests below.
            SortCards(cards);
            ++runs;
            if (cards.size() > 3) {
                group->GroupType = GroupTypeRummy::SequenceOfFour;
                player.FourRunFound = true;
                if (IsPureRunForBot(cards)) player.PureSeqFound = true;
            } else {
                group->GroupType = GroupTypeRummy::PureRun;
                if (IsPureRunOfThree(cards)) player.PureSeqFound = true;
            }
        } else if (IsTrial(cards)) {
            group->GroupType = GroupTypeRummy::Set;
        } else {
            group->GroupType = GroupTypeRummy::InvalidGroup;
        }
    }
    // Waits for the end of the loop, as the long run may come after the short one. Runs of 4 and 3
    // are enough; two runs of 3 are not. Runs completed by jokers count too.
    if (runs > 1 && player.FourRunFound) player.TwoSequenceFound = true;
}

void UtilityRummy::SetPlayersGroupType(PlayerRummy& human, RummyContext& context) {
    IRummyTableSignals& signals = *context.Signals;
    human.MakeAllAchivementFalse();
    signals.HideTicks();
    int runs = 0;
    for (CardsGroupRummy* group : human.GroupList) {
        CardListRummy& cards = group->CardsOfGroup;
        if (IsPureRun(cards)) {
            SortCards(cards);
            // Starting value for any run; it is raised to PureRun below if a strict test passes.
            group->GroupType = GroupTypeRummy::ImpureRun;
            for (Card* c : cards) c->CallbreakSelected = true;
            if (cards.size() >= 4) {
                human.FourRunFound = true;
                // Length alone earns this tick, so a run of four that uses jokers gets it too.
                signals.SetTick(RummyTick::ZeroPoint, true);
                if (IsPureRunForHuman(cards)) {
                    group->GroupType = GroupTypeRummy::PureRun;
                    human.PureSeqFound = true;
                }
            } else if (IsPureRunOfThree(cards)) {
                group->GroupType = GroupTypeRummy::PureRun;
                human.PureSeqFound = true;
            }
            ++runs;
        } else if (IsTrial(cards)) {
            group->GroupType = GroupTypeRummy::Set;
            for (Card* c : cards) c->CallbreakSelected = true;
            // In this variant a set of four also shows the tick, but FourRunFound stays unset, so
            // it does not help towards the second life.
            if (context.Flags.CountryGameType == GameVariantRummy::Nepali && cards.size() > 3)
                signals.SetTick(RummyTick::ZeroPoint, true);
        } else {
            group->GroupType = GroupTypeRummy::InvalidGroup;
            // Smaller groups keep whatever suit value they had before.
            if (cards.size() >= 2) {
                CardType common = cards[0]->Type;
                for (std::size_t i = 1; i < cards.size(); ++i) {
                    if (cards[i]->Type != cards[i - 1]->Type) {
                        common = CardType::Mixed;
                        break;
                    }
                }
                group->CardsTypeInGroup = common;
            }
            for (Card* c : cards) c->CallbreakSelected = false;
        }
    }
    if (human.PureSeqFound) {
        signals.SetTick(RummyTick::FirstLife, true);
        // Stricter than for bots: without a pure run, several runs do not give the second life.
        if (runs > 1) human.TwoSequenceFound = human.FourRunFound;
    }
    if (human.TwoSequenceFound) signals.SetTick(RummyTick::SecondLife, true);
}
