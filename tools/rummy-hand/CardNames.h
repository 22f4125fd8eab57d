#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A command-line mistake: the message names the token at fault; the tool exits with status 2.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which cards exist at the table being described.
struct DeckShape {
    int Packs = 2;              // 1 or 2
    bool PrintedJokers = true;  // two per pack; never in "nepali"
};

// Names of cards on the command line, by card identity (Index: 0..51 first pack, 52..103 second
// pack, 104..107 printed jokers). "10H", "QS", "7H:2" (second pack), "JK" (a printed joker).
class CardNames {
public:
    static constexpr int MaxCardsInHand = 14;

    explicit CardNames(DeckShape shape) : _shape(shape) {}

    // The canonical name of a card identity.
    static std::string Format(int index);

    // Rank of a rank name ("A", "2".."10", "J", "Q", "K", any case); 0 when it is not one.
    static int ParseRank(std::string_view text);

    // Takes the card a token names out of the cards still free at this table and returns its
    // Index. A plain "7H" takes the first free copy, so "7H 7H" names both packs' sevens; a third
    // copy, a fifth joker, or a card the table does not have is an error naming the token.
    int Take(std::string_view token);

    // True when the card is still free (not named yet).
    bool IsFree(int index) const;

    // Marks a card as taken without a token (the draw card chosen from the shuffled pack).
    void MarkTaken(int index);

    const DeckShape& Shape() const { return _shape; }

private:
    DeckShape _shape;
    std::vector<bool> _taken = std::vector<bool>(108, false);
};
