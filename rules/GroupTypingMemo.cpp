/*
 * Keeps typing outcomes in a fixed ring of slots. Remember packs each card's fields into a number,
 * turns away input it cannot describe and stores the outcome, at times once more for the cards in
 * the order of the made group. Find scans the small heads first, then compares card pointers and
 * freshly packed values before it answers.
 */
#include "rules/GroupTypingMemo.h"

#include <algorithm>

bool GroupTypingMemo::Pack(const Card& card, std::uint32_t& value) {
    const auto type = static_cast<std::uint32_t>(card.Type);
    if (card.CardNum < 0 || card.CardNum > 255 || card.PowerVal < 0 || card.PowerVal > 255 || type > 255) return false;
    // Rank and value take one byte each with the suit above them, and the range check keeps them
    // from overlapping. Suit number 2, rank 1 and value 14 give 0x2010E.
    value = type << 16 | static_cast<std::uint32_t>(card.CardNum) << 8 | static_cast<std::uint32_t>(card.PowerVal);
    return true;
}

bool GroupTypingMemo::Find(std::span<Card* const> cards, std::uint8_t modes, Outcome& outcome) const {
    const std::size_t n = cards.size();
    if (n == 0 || n > MaxCards) return false;
    for (std::size_t k = 0; k < kEntries; ++k) {
        const Head& h = _heads[k];
        if (h.First != cards[0] || h.Size != n || h.Modes != modes || h.Type == GroupTypeRummy::Empty) continue;
        const Entry& e = _entries[k];
        if (!std::equal(cards.begin(), cards.end(), e.Cards.begin())) continue;
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i) {
            std::uint32_t v = 0;
            same = Pack(*cards[i], v) && v == e.Values[i];
        }
        if (!same) continue;
        outcome.Type = h.Type;
        // The span points into this entry, which a later Remember may overwrite, so it has to be
        // used before then.
        outcome.Meld = std::span<Card* const>(e.Meld.data(), h.MeldSize);
        return true;
    }
    return false;
}

void GroupTypingMemo::Remember(std::span<Card* const> cards, std::uint8_t modes, GroupTypeRummy type,
                               std::span<Card* const> meld) {
    const std::size_t n = cards.size();
    // A meld of only some of the cards is not a whole-group outcome and is not kept.
    if (n == 0 || n > MaxCards || (!meld.empty() && meld.size() != n)) return;
    std::array<std::uint32_t, MaxCards> values{};
    // Suit and rank seen so far, one bit per rank for each suit.
    std::array<std::uint16_t, 8> seen{};
    bool distinct = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Pack(*cards[i], values[i])) return;
        const auto suit = static_cast<std::size_t>(cards[i]->Type);
        const int rank = cards[i]->CardNum;
        // Such a card has no bit in the masks, so the pointer check below decides. The loop goes
        // on because the remaining values must still be packed.
        if (rank >= 16 || suit >= seen.size()) {
            distinct = false;
            continue;
        }
        const auto bit = static_cast<std::uint16_t>(1u << rank);
        if (seen[suit] & bit) distinct = false;
        seen[suit] = static_cast<std::uint16_t>(seen[suit] | bit);
    }
    // A card held twice would leave the group holding it after the meld is made: not a
    // whole-group outcome. Cards of distinct suit and rank are distinct cards.
    if (!distinct)
        for (std::size_t i = 0; i < n; ++i)
            if (std::find(cards.begin() + static_cast<std::ptrdiff_t>(i) + 1, cards.end(), cards[i]) != cards.end())
                return;
    Store(cards, std::span<const std::uint32_t>(values.data(), n), modes, type, meld);
    // Twins from two packs are different pointers and were stored above, but their reversed order
    // is not remembered.
    if (meld.empty() || !distinct) return;

    // The group the finder makes of the meld holds it reversed.
    std::array<Card*, MaxCards> made{};
    std::array<std::uint32_t, MaxCards> madeValues{};
    for (std::size_t i = 0; i < n; ++i) {
        made[i] = meld[n - 1 - i];
        Pack(*made[i], madeValues[i]);
    }
    const std::span<Card* const> madeCards(made.data(), n);
    // The cards already stand in the made order; a second copy would only push out another entry.
    if (std::equal(madeCards.begin(), madeCards.end(), cards.begin())) return;
    Store(madeCards, std::span<const std::uint32_t>(madeValues.data(), n), modes, type, meld);
}

void GroupTypingMemo::Store(std::span<Card* const> cards, std::span<const std::uint32_t> values, std::uint8_t modes,
                            GroupTypeRummy type, std::span<Card* const> meld) {
    // Overwrites the oldest slot; after slot 23 comes slot 0. Pointers beyond the new sizes stay
    // stale, and Find reads no further than those sizes.
    Head& h = _heads[_next];
    Entry& e = _entries[_next];
    _next = (_next + 1) % kEntries;
    std::copy(cards.begin(), cards.end(), e.Cards.begin());
    std::copy(values.begin(), values.end(), e.Values.begin());
    std::copy(meld.begin(), meld.end(), e.Meld.begin());
    h.First = cards[0];
    h.Size = static_cast<std::uint8_t>(cards.size());
    h.MeldSize = static_cast<std::uint8_t>(meld.size());
    h.Modes = modes;
    h.Type = type;
}
