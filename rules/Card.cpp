/*
 * Derives a card's rank, strength, suit and colour from its pack position, and builds a name from
 * rank and suit.
 */
#include "rules/Card.h"

#include "rules/ConstantRummy.h"

void Card::SetCardProperties(int index) {
    Index = index;
    OriginalIndex = index % 52;
    CardNum = index % 13 + 1;
    // The ace ranks above the king: index 13 gives CardNum 1 and PowerVal 14, while index 25 gives
    // 13 for both.
    PowerVal = index % 13 == 0 ? 14 : index % 13 + 1;
    if (index >= 0 && index <= 12) {
        Type = CardType::Spade;
        Color = CardColor::Black;
        TypeIndex = 0;
    } else if (index >= 13 && index <= 25) {
        Type = CardType::Heart;
        Color = CardColor::Red;
        TypeIndex = 1;
    } else if (index >= 26 && index <= 38) {
        Type = CardType::Clubs;
        Color = CardColor::Black;
        TypeIndex = 2;
    } else if (index >= 39 && index <= 51) {
        Type = CardType::Diamond;
        Color = CardColor::Red;
        TypeIndex = 3;
    } else {
        Type = CardType::None;
    }
}

std::string Card::ObjectName() const {
    // A wild joker is not caught here, so it keeps its rank-and-suit name.
    if (IsPrintedJoker()) return "Joker";
    std::string name = "Card_";
    name += std::to_string(CardNum);
    name += '_';
    name += ConstantRummy::Name(Type);
    return name;
}
