/*
 * Manages the groups of one hand and the reuse of the group objects behind them. A group comes
 * from the free list or is newly allocated, is placed in the group list, and on removal goes
 * through a retired list back to the free one. That last step waits while a pass is open, so the
 * pass depth decides when a removed group is wiped. Inserting or removing a group shifts the
 * others, so the stored indexes hold only until the next such change and must then be renewed.
 */
#include "rules/PlayerRummy.h"

#include <algorithm>

#include "rules/StableSort.h"

CardsGroupRummy* PlayerRummy::AddListToGroupList(std::span<Card* const> cards, int position) {
    CardsGroupRummy* group = NewGroup();
    if (position < 0) {
        group->AddListToGroupAndSort(cards);
        GroupList.push_back(group);
    } else {
        group->AddListToGroup(cards);
        // The insert moves size minus position elements, so a position past the end would wrap
        // that unsigned count. With 3 groups, position 9 becomes 3 and appends.
        std::size_t at = std::min(static_cast<std::size_t>(position), GroupList.size());
        GroupList.insert(at, group);
    }
    return group;
}

void PlayerRummy::SortCardAccordingToType(std::span<Card*> cards) {
    StableSort(cards, [](const Card* a, const Card* b) {
        if (a->Type != b->Type) return a->Type < b->Type;
        return a->PowerVal < b->PowerVal;
    });
}

void PlayerRummy::UpdateIndexOfCardGroups() {
    for (std::size_t i = 0; i < GroupList.size(); ++i) {
        CardsGroupRummy* group = GroupList[i];
        group->GroupIndex = static_cast<int>(i);
        for (Card* card : group->CardsOfGroup) card->GroupIndexRummy = static_cast<int>(i);
    }
}

void PlayerRummy::MakeAllAchivementFalse() {
    FourRunFound = false;
    TwoSequenceFound = false;
    SecondLifeExists = false;
    PureSeqFound = false;
}

int PlayerRummy::IndexOfGroup(const CardsGroupRummy* group) const {
    for (std::size_t i = 0; i < GroupList.size(); ++i)
        if (GroupList[i] == group) return static_cast<int>(i);
    return -1;
}

CardsGroupRummy* PlayerRummy::NewGroup() {
    if (!_freeGroups.empty()) {
        CardsGroupRummy* group = _freeGroups.back();
        _freeGroups.pop_back();
        // RecycleGroups skips groups flagged free, so a flag left set here would keep this group
        // from ever being reused.
        group->_free = false;
        return group;
    }
    _groupPool.push_back(std::make_unique<CardsGroupRummy>());
    // The pool holds pointers, so its growth never moves a group and the raw pointers handed out
    // stay good.
    return _groupPool.back().get();
}

void PlayerRummy::RemoveGroupAt(std::size_t position) {
    if (position >= GroupList.size()) return;
    CardsGroupRummy* group = GroupList[position];
    // Must come before RetireGroup: with no pass open that recycles at once, and a group still in
    // the list would be skipped and then dropped from the retired list.
    GroupList.erase(position);
    RetireGroup(group);
}

bool PlayerRummy::RemoveGroup(CardsGroupRummy* group) {
    int at = IndexOfGroup(group);
    if (at < 0) return false;
    RemoveGroupAt(static_cast<std::size_t>(at));
    return true;
}

void PlayerRummy::ClearGroups() {
    while (!GroupList.empty()) RemoveGroupAt(GroupList.size() - 1);
}

void PlayerRummy::RetireGroup(CardsGroupRummy* group) {
    if (!group) return;
    _retiredGroups.push_back(group);
    if (_passDepth == 0) RecycleGroups();
}

void PlayerRummy::RecycleGroups() {
    for (CardsGroupRummy* group : _retiredGroups) {
        // A group retired twice, or put back into the list meanwhile, is not recycled.
        if (group->_free || GroupList.Contains(group)) continue;
        group->Reset();
        // Set inside the loop so that a second entry for the same group fails the check above.
        group->_free = true;
        _freeGroups.push_back(group);
    }
    _retiredGroups.clear();
}
