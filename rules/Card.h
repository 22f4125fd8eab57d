#pragma once

#include <cstdint>
#include <string>

// Suits in the order of their names compared as plain strings ("clubs" < "diamond" < "heart" <
// "jokercard" < "spade"), so sorting by this value sorts exactly as sorting by the name would.
// None is the empty name; Mixed appears only as a group's `CardsTypeInGroup`.
enum class CardType : std::uint8_t { None, Clubs, Diamond, Heart, JokerCard, Spade, Mixed };

enum class CardColor : std::uint8_t { None, Black, Red };

// One playing card: its identity and every field the rules read or write. The picture, glow
// and moves belong to the table's view of the card.
struct Card {
    static constexpr int JokerPower = 15;      // `PowerVal` of every joker
    static constexpr int PrintedJokerNum = 15;  // `CardNum` of a printed joker

    int Index = 0;          // 0..51 first pack, 52..103 second pack, 104..107 printed jokers
    int OriginalIndex = 0;  // position in a 52-card pack; printed jokers carry 1
    int CardNum = 0;        // 1 ace .. 13 king, 15 printed joker
    int PowerVal = 0;       // 2..13, ace 14, every joker 15
    bool IsSelected = false;
    CardColor Color = CardColor::None;
    CardType Type = CardType::None;
    int TypeIndex = 0;  // 0 spade, 1 heart, 2 clubs, 3 diamond
    int ParentListIndex = 0;
    int IndexInParent = 0;
    bool CallbreakSelected = false;
    int GroupIndexRummy = 0;

    // Fills the identity from a pack position 0..51 (ace of spades is 0, king of diamonds 51).
    // A position outside 0..51 leaves the suit empty, as for the deck itself.
    void SetCardProperties(int index);

    bool IsJoker() const { return PowerVal == JokerPower; }
    bool IsPrintedJoker() const { return CardNum == PrintedJokerNum; }
    // A card of the wild rank: a joker that keeps its own rank and suit.
    bool IsWildJoker() const { return PowerVal == JokerPower && CardNum != PrintedJokerNum; }

    // The card object's name: "Card_" + `CardNum` + "_" + `Type`, or "Joker" for a printed joker.
    std::string ObjectName() const;
};
