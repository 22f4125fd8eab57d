/*
 * Translates between card names and card numbers and remembers which of the 108 cards have been
 * named. A number is pack * 52 + suit * 13 + rank - 1, with printed jokers from 104 on. Take reads
 * a token, checks it against the table's shape and marks the card, throwing before it marks
 * anything if the token is bad. IsFree and MarkTaken work on the same marks for cards picked
 * without a token.
 */
#include "tools/rummy-hand/CardNames.h"

#include <cctype>

namespace {

constexpr char SuitLetters[4] = {'S', 'H', 'C', 'D'};  // pack order: spades, hearts, clubs, diamonds
constexpr int FirstJokerIndex = 104;

std::string Upper(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Quoted(std::string_view token) { return "'" + std::string(token) + "'"; }

}  // namespace

std::string CardNames::Format(int index) {
    // The jokers all share one name, so their number cannot be read back from it.
    if (index >= FirstJokerIndex) return "JK";
    // Index 87 gives p = 35, rank 35 % 13 + 1 = 10 and suit 35 / 13 = 2, so with the pack mark the
    // name is "10C:2".
    int p = index % 52;
    int rank = p % 13 + 1;
    std::string name;
    switch (rank) {
        case 1: name = "A"; break;
        case 11: name = "J"; break;
        case 12: name = "Q"; break;
        case 13: name = "K"; break;
        default: name = std::to_string(rank); break;
    }
    name += SuitLetters[p / 13];
    if (index >= 52) name += ":2";
    return name;
}

int CardNames::ParseRank(std::string_view text) {
    std::string r = Upper(text);
    if (r == "A") return 1;
    if (r == "J") return 11;
    if (r == "Q") return 12;
    if (r == "K") return 13;
    if (r == "10") return 10;
    // A lone "1" is no rank: the ace is written "A".
    if (r.size() == 1 && r[0] >= '2' && r[0] <= '9') return r[0] - '0';
    return 0;
}

int CardNames::Take(std::string_view token) {
    std::string t = Upper(token);
    if (t == "JK") {
        if (!_shape.PrintedJokers)
            throw BadInput("card " + Quoted(token) + ": printed jokers are not in play at this table");
        // With one pack only 104 and 105 can be handed out, with two packs 104 to 107.
        int jokers = 2 * _shape.Packs;
        for (int k = 0; k < jokers; ++k) {
            if (!_taken[FirstJokerIndex + k]) {
                _taken[FirstJokerIndex + k] = true;
                return FirstJokerIndex + k;
            }
        }
        throw BadInput("card " + Quoted(token) + ": more printed jokers than the " +
                       std::to_string(jokers) + " in play");
    }

    bool secondPack = false;
    // With the mark cut off, the rest is read like a plain name. A bare ":2" is too short for this
    // and is rejected below as unknown.
    if (t.size() > 2 && t.ends_with(":2")) {
        secondPack = true;
        t.resize(t.size() - 2);
    }
    if (t.size() < 2) throw BadInput("unknown card " + Quoted(token));
    int suit = -1;
    for (int s = 0; s < 4; ++s)
        if (t.back() == SuitLetters[s]) suit = s;
    // Everything before the last letter is the rank, which lets "10H" through with its two digits.
    int rank = ParseRank(std::string_view(t).substr(0, t.size() - 1));
    if (suit < 0 || rank == 0) throw BadInput("unknown card " + Quoted(token));

    // "QH" is suit 1 and rank 12, so p = 13 + 11 = 24, and its second copy is 76.
    int p = suit * 13 + rank - 1;
    if (secondPack) {
        if (_shape.Packs < 2)
            throw BadInput("card " + Quoted(token) + ": only one pack is in play");
        // A name with ":2" means that one copy and does not fall back to the first pack, unlike a
        // plain name, which tries both.
        if (_taken[p + 52]) throw BadInput("card " + Quoted(token) + " is given twice");
        _taken[p + 52] = true;
        return p + 52;
    }
    if (!_taken[p]) {
        _taken[p] = true;
        return p;
    }
    if (_shape.Packs < 2)
        throw BadInput("card " + Quoted(token) + " is given twice, and only one pack is in play");
    if (_taken[p + 52])
        throw BadInput("card " + Quoted(token) + " is a third copy: each card is in two packs only");
    _taken[p + 52] = true;
    return p + 52;
}

bool CardNames::IsFree(int index) const {
    if (index < 0 || index >= 108) return false;
    if (index >= FirstJokerIndex) {
        // A joker number beyond the packs in play is not free even though nobody took it, and the
        // same goes for second-pack cards at a one-pack table.
        if (!_shape.PrintedJokers || index >= FirstJokerIndex + 2 * _shape.Packs) return false;
    } else if (index >= 52 && _shape.Packs < 2) {
        return false;
    }
    return !_taken[index];
}

void CardNames::MarkTaken(int index) {
    // Numbers outside 0..107 are ignored, and the table's shape is not consulted.
    if (index >= 0 && index < 108) _taken[index] = true;
}
