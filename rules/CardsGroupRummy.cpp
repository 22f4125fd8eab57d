/*
 * Edits a group's card list and works out the ribbon shown under it. Computing the ribbon also
 * changes state: it can retype the group and set the owner's two life marks. Those marks carry
 * over from group to group, so the order in which a hand's groups are asked decides which run gets
 * which life label.
 */
#include "rules/CardsGroupRummy.h"

#include <algorithm>
#include <cmath>

#include "rules/PlayerRummy.h"
#include "rules/StableSort.h"

void CardsGroupRummy::AddListToGroup(std::span<Card* const> cards) {
    CardsOfGroup.append(cards);
}

void CardsGroupRummy::AddListToGroupAndSort(std::span<Card* const> cards) {
    AddListToGroup(cards);
    StableSort(std::span<Card*>(CardsOfGroup), [](const Card* a, const Card* b) { return a->OriginalIndex < b->OriginalIndex; });
}

void CardsGroupRummy::Reset() {
    CardsOfGroup.clear();
    GroupType = GroupTypeRummy::Empty;
    CardsTypeInGroup = CardType::None;
    GroupIndex = 0;
    // Empty alone marks the typing as unknown, so its old cards and values can stay.
    _typing.Type = GroupTypeRummy::Empty;
}

void CardsGroupRummy::CopyFrom(const CardsGroupRummy& other) {
    CardsOfGroup = other.CardsOfGroup;
    GroupType = other.GroupType;
    CardsTypeInGroup = other.CardsTypeInGroup;
    GroupIndex = other.GroupIndex;
    // `_free` is left out because it tells whether this very object waits in the pool.
    _typing = other._typing;
}

GroupRibbonRummy CardsGroupRummy::UpdateBottomIndicator(PlayerRummy& owner, bool activeCardMoved, float firstCardX,
                                                        float lastCardX, float screenHeight) {
    GroupRibbonRummy ribbon;
    if (CardsOfGroup.empty()) return ribbon;
    const bool small = CardsOfGroup.size() <= 2;
    if (small) GroupType = GroupTypeRummy::InvalidGroup;

    const float distance = std::fabs(lastCardX - firstCardX);
    ribbon.Placed = true;
    ribbon.Y = screenHeight * -0.5f + 0.55f;
    // This is the midpoint only if the last card is not left of the first: x from -3 to 1 gives
    // centre -1 and width 6.25.
    ribbon.X = firstCardX + distance / 2;
    ribbon.Width = distance + 2.25f;
    ribbon.Height = 1.25f;
    if (activeCardMoved) return ribbon;

    ribbon.Show = true;
    ribbon.ColorName = small ? ConstantRummy::SingleCardColor : ConstantRummy::Name(GroupType);
    // Returning before the marks are touched leaves both life labels unclaimed while arranging.
    if (owner.Arranging) return ribbon;

    ribbon.KeepLabel = false;
    const bool isPure = GroupType == GroupTypeRummy::PureRun;
    const bool isRun = isPure || GroupType == GroupTypeRummy::ImpureRun;
    const std::string_view typeName = ConstantRummy::Name(GroupType);
    // A second pure run fails this test once the mark is set and falls through to claim the second
    // life, so pure, pure, impure with both lives found reads first life, second life, type name.
    if (isPure && owner.PureSeqFound && !owner.FirstLifeMarked) {
        owner.FirstLifeMarked = true;
        ribbon.Label = ConstantRummy::FirstLife;
    } else if (isRun && owner.TwoSequenceFound && !owner.SecondLifeMarked) {
        owner.SecondLifeMarked = true;
        ribbon.Label = ConstantRummy::SecondLife;
    } else if (!owner.PureSeqFound) {
        if (owner.FirstLifeMarked)
            ribbon.Label = typeName;
        else
            ribbon.Label = GroupType == GroupTypeRummy::ImpureRun ? ConstantRummy::FirstLifeNeeded : typeName;
    } else if (owner.TwoSequenceFound || !isRun) {
        ribbon.Label = typeName;
    } else {
        ribbon.Label = ConstantRummy::SecondLifeNeeded;
    }
    return ribbon;
}
