#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/Card.h"
#include "rules/ConstantRummy.h"
#include "rules/SmallList.h"

// A list of cards of a hand: room for a whole hand without touching the heap.
using CardListRummy = SmallList<Card*, 16>;

class PlayerRummy;

// What the ribbon under a group of the human's hand shows. Computed by the rules, drawn by
// the table.
struct GroupRibbonRummy {
    bool Placed = false;         // the placement below is new (false for an empty group)
    bool Show = false;           // show and colour the ribbon now (false: leave it as it is)
    std::string_view ColorName;  // "SingleCardColor" or the group's type name
    bool KeepLabel = true;       // leave the old text (while arranging or dragging)
    std::string_view Label;      // the new text when not KeepLabel
    // Placement in world units, from the first and last card's x and the screen height.
    float X = 0, Y = 0, Width = 0, Height = 1.25f;
};

// One group of a hand: cards in display order and the group's type.
class CardsGroupRummy {
public:
    CardListRummy CardsOfGroup;
    GroupTypeRummy GroupType = GroupTypeRummy::Empty;
    // For an invalid group: its common suit, Mixed, or None.
    CardType CardsTypeInGroup = CardType::None;
    int GroupIndex = 0;

    void AddCardToList(Card* card) { CardsOfGroup.push_back(card); }
    void AddListToGroup(std::span<Card* const> cards);
    // Appends, then orders the whole group by `OriginalIndex` (stable).
    void AddListToGroupAndSort(std::span<Card* const> cards);
    CardListRummy& GetCardOfGroup() { return CardsOfGroup; }
    const CardListRummy& GetCardOfGroup() const { return CardsOfGroup; }

    // An empty type counts as "Invalid Group".
    bool IsInvalid() const { return GroupType == GroupTypeRummy::Empty || GroupType == GroupTypeRummy::InvalidGroup; }
    bool IsRun() const {
        return GroupType == GroupTypeRummy::PureRun || GroupType == GroupTypeRummy::ImpureRun ||
               GroupType == GroupTypeRummy::SequenceOfFour;
    }

    // The ribbon of this group in the owner's hand (the owner's `FirstLifeMarked` and
    // `SecondLifeMarked` advance). A group of one or two cards is retyped "Invalid Group".
    // While a card is dragged the ribbon is only placed, not shown or labelled.
    GroupRibbonRummy UpdateBottomIndicator(PlayerRummy& owner, bool activeCardMoved, float firstCardX,
                                           float lastCardX, float screenHeight);

    // Back to a new group: no cards, no type.
    void Reset();
    // The same cards, type, suit and place as the other group (what the finder knows of its
    // typing too).
    void CopyFrom(const CardsGroupRummy& other);

private:
    friend class PlayerRummy;
    friend class LogicToGroupCards;

    // A whole-group typing that typing the group again would repeat to the card: the cards it
    // left (with each card's suit, rank and value then), the finder's modes, the type it gave and
    // whether it made a new group of the cards or only named this one. Checked against the
    // cards before use, so nothing has to forget it when the group changes.
    struct Typing {
        CardListRummy Cards;
        SmallList<std::uint32_t, 16> Values;
        GroupTypeRummy Type = GroupTypeRummy::Empty;  // Empty: none known
        bool Made = false;
        std::uint8_t Modes = 0;
    };

    Typing _typing;
    bool _free = false;  // waiting in its owner's pool of unused groups
};
