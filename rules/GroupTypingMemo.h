#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "rules/Card.h"
#include "rules/ConstantRummy.h"

// The outcomes of whole-group typings (the finder's typing with all of a group's cards), kept by
// content. Such a typing depends only on the group's cards in their order, on each card's suit,
// rank and value and on the finder's two modes, so when the same cards come back in the same
// order with the same values and modes, the remembered outcome is the typing's outcome and the
// search can be left out. Every entry is checked against the cards themselves, so nothing has to
// forget it when a hand changes or a new deal re-marks the jokers.
class GroupTypingMemo {
public:
    static constexpr std::size_t MaxCards = 16;

    struct Outcome {
        GroupTypeRummy Type = GroupTypeRummy::InvalidGroup;
        // The meld of all the cards as the search returns it; empty: no meld, the group stays as
        // it is and is typed invalid.
        std::span<Card* const> Meld;
    };

    // The remembered outcome for the cards in that order under those modes, if any.
    bool Find(std::span<Card* const> cards, std::uint8_t modes, Outcome& outcome) const;

    // Remembers that the cards (in that order, under those modes) type as the meld of every one
    // of them, or as no meld when meld is empty. A meld of all the cards, read high to low as the
    // finder makes the group of it, is itself remembered too when no two of the cards share suit
    // and rank: such a group's order is one the search ignores, so typing the made group again
    // finds the same meld.
    void Remember(std::span<Card* const> cards, std::uint8_t modes, GroupTypeRummy type, std::span<Card* const> meld);

private:
    // What a search reads first, kept together so a miss touches little.
    struct Head {
        Card* First = nullptr;
        std::uint8_t Size = 0;
        std::uint8_t MeldSize = 0;
        std::uint8_t Modes = 0;
        GroupTypeRummy Type = GroupTypeRummy::Empty;  // Empty: unused entry
    };
    struct Entry {
        std::array<Card*, MaxCards> Cards{};
        std::array<std::uint32_t, MaxCards> Values{};
        std::array<Card*, MaxCards> Meld{};
    };
    static constexpr std::size_t kEntries = 24;

    // Suit, rank and value of a card in one number; false when one is outside what it holds.
    static bool Pack(const Card& card, std::uint32_t& value);
    void Store(std::span<Card* const> cards, std::span<const std::uint32_t> values, std::uint8_t modes,
               GroupTypeRummy type, std::span<Card* const> meld);

    std::array<Head, kEntries> _heads{};
    std::array<Entry, kEntries> _entries{};
    std::size_t _next = 0;  // the entry written next (oldest first)
};
