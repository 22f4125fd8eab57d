/*
 * Maps the rules' enums to their names and back. The card and group type parsers run the forward
 * lookup over a list of enumerators, so both directions share one spelling; the variant parser
 * compares the strings directly.
 */
#include "rules/ConstantRummy.h"

std::string_view ConstantRummy::Name(CardType type) {
    switch (type) {
        case CardType::None: return "";
        case CardType::Clubs: return Clubs;
        case CardType::Diamond: return Diamond;
        case CardType::Heart: return Heart;
        case CardType::JokerCard: return Joker;
        case CardType::Spade: return Spade;
        case CardType::Mixed: return Mixed;
    }
    // Reached only by a value outside the enumerators, such as one cast from a number; it then
    // reads like None.
    return "";
}

std::string_view ConstantRummy::Name(CardColor color) {
    switch (color) {
        case CardColor::None: return "";
        case CardColor::Black: return Black;
        case CardColor::Red: return Red;
    }
    return "";
}

std::string_view ConstantRummy::Name(GroupTypeRummy type) {
    switch (type) {
        case GroupTypeRummy::Empty: return "";
        case GroupTypeRummy::PureRun: return PureRunRummy;
        case GroupTypeRummy::ImpureRun: return ImpureRunRummy;
        case GroupTypeRummy::Set: return SetRummy;
        case GroupTypeRummy::SequenceOfFour: return SequenceOfFour;
        case GroupTypeRummy::InvalidGroup: return InvalidGroup;
    }
    return "";
}

std::string_view ConstantRummy::Name(GameVariantRummy variant) {
    // A value other than Nepali is named as Indian.
    return variant == GameVariantRummy::Nepali ? Nepali : Indian;
}

std::optional<CardType> ConstantRummy::ParseCardType(std::string_view name) {
    // An enumerator left out of this list would still have a name but would not parse back.
    // Matching is exact, case included: "Mixed" is found, "mixed" gives nullopt.
    for (CardType t : {CardType::None, CardType::Clubs, CardType::Diamond, CardType::Heart, CardType::JokerCard,
                       CardType::Spade, CardType::Mixed})
        if (Name(t) == name) return t;
    return std::nullopt;
}

std::optional<GroupTypeRummy> ConstantRummy::ParseGroupType(std::string_view name) {
    for (GroupTypeRummy t : {GroupTypeRummy::Empty, GroupTypeRummy::PureRun, GroupTypeRummy::ImpureRun,
                             GroupTypeRummy::Set, GroupTypeRummy::SequenceOfFour, GroupTypeRummy::InvalidGroup})
        if (Name(t) == name) return t;
    return std::nullopt;
}

std::optional<GameVariantRummy> ConstantRummy::ParseVariant(std::string_view name) {
    // No variant is named "", so an empty name gives nullopt here, unlike in the parsers above.
    if (name == Indian) return GameVariantRummy::Indian;
    if (name == Nepali) return GameVariantRummy::Nepali;
    return std::nullopt;
}
