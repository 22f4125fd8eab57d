#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "rules/Card.h"
#include "rules/ConstantRummy.h"

struct RummyContext;

// The card set of one game and its piles. Cards live inside this object, so their addresses
// stay fixed for the whole game (hands hold `Card*`); CreateDeck starts a new set.
class CardManagerRummy {
public:
    static constexpr std::size_t MaxCards = 108;
    static constexpr int PackSize = 52;
    static constexpr int FirstPrintedJokerIndex = 104;

    explicit CardManagerRummy(RummyContext& context);
    CardManagerRummy(const CardManagerRummy&) = delete;
    CardManagerRummy& operator=(const CardManagerRummy&) = delete;

    // CreateDeck, then ShuffleTheDeck.
    void CreateDeckAndShuffleIt();
    // One or two packs ("Number_of_Deck_in_Use": 1 gives one, anything else two) and, in
    // "indian" with "Use_joker_card" = 1, two printed jokers per pack: 52, 104, 54 or 108 cards.
    void CreateDeck();
    // Shuffles `_cardDeck` (every order equally likely) and makes it the draw pile.
    void ShuffleTheDeck();

    const std::vector<Card*>& GetDeck() const { return _cardDeck; }
    std::vector<Card*>& GetShuffleDeck() { return _shuffledDeck; }
    const std::vector<Card*>& GetShuffleDeck() const { return _shuffledDeck; }
    void ClearShuffleDeck() { _shuffledDeck.clear(); }

    // Discard pile: the last element is the top card.
    void AddToThrownCards(Card* card) { _allThrownCards.push_back(card); }
    std::vector<Card*>& GetAllThrownCards() { return _allThrownCards; }
    const std::vector<Card*>& GetAllThrownCards() const { return _allThrownCards; }
    int GetThrownCardsCount() const { return static_cast<int>(_allThrownCards.size()); }
    void ClearAllThrownCards() { _allThrownCards.clear(); }

    Card* GetJokerCard() const { return _jokerCard; }
    void SetJokerCard(Card* card) { _jokerCard = card; }

    // Takes the first card of the draw pile (the deal); nullptr when the pile is empty.
    Card* DealFromShuffledDeck();
    // Takes the last card of the draw pile (a draw during play); nullptr when empty.
    Card* DrawFromShuffledDeck();
    // Takes the top (last) card of the discard pile; nullptr when empty.
    Card* DrawFromThrownCards();

    // The wild-joker choice after the deal (and again after a restore): element 0 of the draw
    // pile becomes the indicator, `JokerCardNum` is set (the next rank in "nepali", king giving
    // ace; 15 for a printed-joker indicator) and every card of that rank or a printed joker gets
    // `PowerVal` 15. Returns the first non-printed joker in deck order, for the joker display,
    // or nullptr (also when the draw pile is empty: then nothing changes).
    Card* SetJokerCardAndIndicatorToAllCards();
    // The wild rank an indicator gives in a variant.
    static int WildRankFor(const Card& indicator, GameVariantRummy variant);
    // Gives `PowerVal` 15 to every card of the deck whose `CardNum` is the rank or 15; returns
    // the first non-printed joker in deck order, or nullptr.
    Card* MarkJokers(int jokerCardNum);

    // The refill after a draw: when the game has started, is not finished and the draw pile is
    // empty, the discard pile (top card included) is shuffled, moved onto the draw pile and
    // emptied. True when the refill ran (even with nothing to move), so the table animates it.
    bool RefillShuffledDeckFromThrownCards();

    // The card of this game with that `Index`, or nullptr (saved games name cards by it).
    Card* FindCardByIndex(int index);

private:
    RummyContext& _context;
    std::array<Card, MaxCards> _cards{};
    std::size_t _cardCount = 0;
    std::vector<Card*> _cardDeck;
    std::vector<Card*> _shuffledDeck;
    std::vector<Card*> _allThrownCards;
    Card* _jokerCard = nullptr;
};
