#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "rules/Card.h"

// The type of a group. Empty is a group never typed yet; it counts as an invalid group.
enum class GroupTypeRummy : std::uint8_t { Empty, PureRun, ImpureRun, Set, SequenceOfFour, InvalidGroup };

enum class GameVariantRummy : std::uint8_t { Indian, Nepali };

// Every string of the rummy rules: type names, ribbon labels, variant names, preference keys.
// The rules work on the enums above; these names are for display and saving.
struct ConstantRummy {
    static constexpr std::string_view Joker = "jokercard";
    static constexpr std::string_view Spade = "spade";
    static constexpr std::string_view Heart = "heart";
    static constexpr std::string_view Clubs = "clubs";
    static constexpr std::string_view Diamond = "diamond";
    static constexpr std::string_view Mixed = "Mixed";
    static constexpr std::string_view Black = "black";
    static constexpr std::string_view Red = "red";

    static constexpr std::string_view PureRunRummy = "Pure Run";
    static constexpr std::string_view ImpureRunRummy = "Impure Run";
    static constexpr std::string_view SetRummy = "Set";
    static constexpr std::string_view SequenceOfFour = "sequenceoffour";
    static constexpr std::string_view InvalidGroup = "Invalid Group";
    static constexpr std::string_view SingleCardColor = "SingleCardColor";

    static constexpr std::string_view FirstLife = "1st Life";
    static constexpr std::string_view SecondLife = "2nd Life";
    static constexpr std::string_view FirstLifeNeeded = "1st Life Needed";
    static constexpr std::string_view SecondLifeNeeded = "2nd Life Needed";

    static constexpr std::string_view Indian = "indian";
    static constexpr std::string_view Nepali = "nepali";

    static constexpr std::string_view RummyGameSpeed = "rummygamespeed";
    static constexpr std::string_view IndianGamePlayCount = "indiangameplaycount";
    static constexpr std::string_view RummyTutorial = "tutprialforrummy";
    static constexpr std::string_view KEY_DeckNumInUse = "Number_of_Deck_in_Use";
    static constexpr std::string_view KEY_USE_JOKER = "Use_joker_card";

    static constexpr int DefaultDeckNumInUse = 2;
    static constexpr int DefaultUseJoker = 1;

    // Names of the enums ("" for CardType::None and GroupTypeRummy::Empty).
    static std::string_view Name(CardType type);
    static std::string_view Name(CardColor color);
    static std::string_view Name(GroupTypeRummy type);
    static std::string_view Name(GameVariantRummy variant);

    // Back from a name; nullopt for a name that is none of ours. "" gives None / Empty.
    static std::optional<CardType> ParseCardType(std::string_view name);
    static std::optional<GroupTypeRummy> ParseGroupType(std::string_view name);
    static std::optional<GameVariantRummy> ParseVariant(std::string_view name);
};
