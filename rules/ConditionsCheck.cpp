#include "rules/ConditionsCheck.h"

#include <algorithm>
#include <bitset>
#include <string>

#include "rules/CardManagerRummy.h"
#include "rules/PlayersCardManageAfterGameSubmittRummy.h"
#include "rules/RummyContext.h"
#include "rules/UtilityRummy.h"

namespace {
constexpr std::size_t kIndexRange = CardManagerRummy::MaxCards;

std::size_t CardCount(const PlayerRummy& player) {
    std::size_t n = 0;
    for (const CardsGroupRummy* g : player.GroupList) n += g->CardsOfGroup.size();
    return n;
}
}  // namespace

int ConditionsCheck::CardPoints(const Card& card) {
    if (card.IsJoker()) return 0;
    if (card.CardNum == 1) return 1;
    return std::min(card.CardNum, 10);
}

void ConditionsCheck::CheckValidityOfAllGroupsOfPlayer(PlayerRummy& player) {
    PlayerRummy::PassScope scope(player);
    // The finder inserts groups while it works; walk the groups as they were.
    const GroupListRummy snapshot = player.GroupList;
    player.UpdateIndexOfCardGroups();
    _logic.SetIndicesCurrent(true);
    player.startingOrEndingArrangment = false;
    // Each typing ends with a life-flag pass that counts the flags afresh, and no typing reads
    // them: a bot (no ticks to set) needs only the passes of the last group's typing.
    const bool bot = player.IsBot();
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        if (bot && i + 1 < snapshot.size())
            _logic.MakePossibleValidGroupOfListLivesLater(snapshot[i], player, true);
        else
            _logic.MakePossibleValidGroupOfList(snapshot[i], player, true);
    }
    _logic.SetIndicesCurrent(false);
}

CardsGroupRummy* ConditionsCheck::AddNewGroupAndCheckValidityOf(std::span<Card* const> cardList,
                                                               PlayerRummy& player) {
    PlayerRummy::PassScope scope(player);
    CardsGroupRummy* group = player.AddListToGroupList(cardList, -1);
    player.UpdateIndexOfCardGroups();
    _logic.MakePossibleValidGroupOfList(group, player, true);
    return group;
}

GroupTypeRummy ConditionsCheck::GetGroupTypeRemovingACard(const CardsGroupRummy& checkingGroup,
                                                          const Card* cardToRemove,
                                                          const PlayerRummy& player) const {
    CardListRummy rest;
    for (Card* c : checkingGroup.CardsOfGroup)
        if (c != cardToRemove) rest.push_back(c);
    for (GroupTypeRummy type : {GroupTypeRummy::PureRun, GroupTypeRummy::ImpureRun, GroupTypeRummy::Set})
        if (_logic.ValidGroupCanBeMade(rest, type, player, true)) return type;
    return GroupTypeRummy::InvalidGroup;
}

Card* ConditionsCheck::CheckSingleInvalidGroup(PlayerRummy& player) {
    if (!player.PureSeqFound && !player.SecondLifeExists) return nullptr;

    int counted = 0;
    const CardsGroupRummy* candidate = nullptr;
    for (const CardsGroupRummy* g : player.GroupList) {
        if (g->CardsOfGroup.size() < 3 || g->IsInvalid()) {
            ++counted;
            candidate = g;
        }
    }
    if (counted != 1 || candidate->CardsOfGroup.size() < 4) return nullptr;

    for (Card* card : candidate->CardsOfGroup) {
        const GroupTypeRummy t = GetGroupTypeRemovingACard(*candidate, card, player);
        if (t == GroupTypeRummy::InvalidGroup) continue;
        const bool run = t == GroupTypeRummy::PureRun || t == GroupTypeRummy::ImpureRun;
        if (player.PureSeqFound && player.SecondLifeExists) return card;
        if (player.PureSeqFound && run) return card;
        if (!player.PureSeqFound && player.SecondLifeExists && t == GroupTypeRummy::PureRun) return card;
        return nullptr;
    }
    return nullptr;
}

ShowOfferRummy ConditionsCheck::CheckIfGameFinished(PlayerRummy& human) {
    GameFlagsRummy& flags = _context.Flags;
    if (flags.GameFinished) {
        flags.IsGameActive = false;
        return ShowOfferRummy::None;
    }
    _logic.UpdateGameConditionsAchivement(human);
    if (!human.AllAchivemntExceptZeroPointCompleted || !flags.CardDrawn) return ShowOfferRummy::CannotShow;
    // A single leftover card in a group of its own is the card to discard; anything larger
    // that is no meld blocks the show.
    for (const CardsGroupRummy* g : human.GroupList)
        if (g->CardsOfGroup.size() >= 2 && g->IsInvalid()) return ShowOfferRummy::CannotShow;
    return ShowOfferRummy::CanShow;
}

int ConditionsCheck::PrepareHumanLayout(PlayerRummy& human) {
    PlayerRummy::PassScope scope(human);
    int splits = 0;
    for (;;) {
        CheckAndRemoveDuplicateCards(human);
        CheckValidityOfAllGroupsOfPlayer(human);
        _logic.SetIndexToGroupAndItsCards(human, false);
        Card* surplus = CheckSingleInvalidGroup(human);
        if (!surplus || !_context.Flags.CardDrawn) return splits;
        for (CardsGroupRummy* g : human.GroupList)
            if (g->CardsOfGroup.Remove(surplus)) break;
        Card* single[] = {surplus};
        human.AddListToGroupList(single, -1);
        ++splits;
    }
}

HumanHandCheckRummy ConditionsCheck::AfterHumanLayout(PlayerRummy& human) {
    HumanHandCheckRummy result;
    result.Points = CalculateAndShowTotalPointsOfHumanPlayer(human);
    const GameFlagsRummy& f = _context.Flags;
    if (f.GameStarted && f.IsPlayersTurn && f.CardDrawn && f.IsGameActive) result.Show = CheckIfGameFinished(human);
    return result;
}

HumanHandCheckRummy ConditionsCheck::ValidateHumanHand(PlayerRummy& human) {
    const int splits = PrepareHumanLayout(human);
    HumanHandCheckRummy result = AfterHumanLayout(human);
    result.SplitCards = splits;
    return result;
}

int ConditionsCheck::GetTotalPointsFrom(PlayerRummy& player) {
    if (!player.PureSeqFound) return MaxPoints;
    int sum = 0;
    int invalidGroups = 0;
    std::size_t lastInvalidSize = 0;
    for (CardsGroupRummy* g : player.GroupList) {
        if (g->GroupType == GroupTypeRummy::Empty) g->GroupType = GroupTypeRummy::InvalidGroup;
        if (g->GroupType != GroupTypeRummy::InvalidGroup) continue;
        ++invalidGroups;
        lastInvalidSize = g->CardsOfGroup.size();
        for (const Card* c : g->CardsOfGroup) sum += CardPoints(*c);
    }
    // After the draw the one loose card is the card to discard.
    if (invalidGroups == 1 && lastInvalidSize == 1 && CardCount(player) == 14) return 0;
    return std::min(sum, MaxPoints);
}

int ConditionsCheck::CalculateAndShowTotalPointsOfHumanPlayer(PlayerRummy& human) {
    const GameFlagsRummy& flags = _context.Flags;
    if (flags.GameFinished && flags.WinnerIndex == 0) {
        human.playerPoint = 0;
    } else if (!human.PureSeqFound) {
        human.playerPoint = MaxPoints;
        return human.playerPoint;
    } else {
        human.playerPoint = GetTotalPointsFrom(human);
    }
    // The zero-points tick reads the stored points.
    _logic.UpdateGameConditionsAchivement(human);
    return human.playerPoint;
}

int ConditionsCheck::PointsValueCalculationIndianRummy(PlayerRummy& thisPlayer, bool isWinner) {
    int p = MaxPoints;
    if (thisPlayer.PureSeqFound) p = std::min(GetTotalPointsFrom(thisPlayer), MaxPoints);
    thisPlayer.playerPoint = isWinner ? 0 : p;
    return thisPlayer.playerPoint;
}

int ConditionsCheck::ManageCardsAndCalculatePoints(PlayerRummy& player, bool isWinner) {
    PlayerRummy::PassScope scope(player);
    CheckValidityOfAllGroupsOfPlayer(player);
    const int points = PointsValueCalculationIndianRummy(player, isWinner);
    ManageJokerOfInvalidGroup(player);
    // No meld counts without a pure run, so none is shown as one.
    if (!player.PureSeqFound)
        for (CardsGroupRummy* g : player.GroupList) g->GroupType = GroupTypeRummy::InvalidGroup;
    return points;
}

bool ConditionsCheck::CheckAndRemoveDuplicateCards(PlayerRummy& player) {
    bool removed = false;
    for (;;) {
        player.CardList.clear();
        for (CardsGroupRummy* g : player.GroupList) player.CardList.append(g->CardsOfGroup);

        // The first duplicated value, by the position of its second occurrence.
        std::bitset<kIndexRange> seen;
        const Card* duplicate = nullptr;
        for (const Card* c : player.CardList) {
            const auto idx = static_cast<std::size_t>(c->Index);
            if (idx >= kIndexRange) continue;
            if (seen.test(idx)) {
                duplicate = c;
                break;
            }
            seen.set(idx);
        }
        if (!duplicate) return removed;

        const int index = duplicate->Index;
        for (CardsGroupRummy* g : player.GroupList) {
            auto& cards = g->CardsOfGroup;
            auto it = std::find_if(cards.begin(), cards.end(), [index](const Card* c) { return c->Index == index; });
            if (it == cards.end()) continue;
            _context.Log->Warning("Player : " + player.Name + " has " + (*it)->ObjectName() + "redundance");
            cards.erase(it);
            break;
        }
        removed = true;
    }
}

GroupListRummy ConditionsCheck::GetCopyOfGroupAndItsCards(const GroupListRummy& groupList,
                                                          PlayerRummy& owner) const {
    GroupListRummy copy;
    for (const CardsGroupRummy* g : groupList) {
        CardsGroupRummy* c = owner.NewGroup();
        c->CopyFrom(*g);
        copy.push_back(c);
    }
    return copy;
}

CardsGroupRummy* ConditionsCheck::MakeAllCardToASingleInvalidGroup(PlayerRummy& player) {
    const CardListRummy all = UnmarkedCardsOf(player.GroupList);
    player.ClearGroups();
    return AddInvalidGroup(all, player);
}

CardListRummy ConditionsCheck::UnmarkedCardsOf(std::span<CardsGroupRummy* const> groups) {
    CardListRummy all;
    for (CardsGroupRummy* g : groups)
        for (Card* c : g->CardsOfGroup) {
            c->IsSelected = false;
            all.push_back(c);
        }
    return all;
}

CardsGroupRummy* ConditionsCheck::AddInvalidGroup(std::span<Card* const> cards, PlayerRummy& player) {
    CardsGroupRummy* group = player.AddListToGroupList(cards, -1);
    group->GroupType = GroupTypeRummy::InvalidGroup;
    return group;
}

void ConditionsCheck::CombineMultipleInvalidGroup(GroupListRummy& playerGroupList) {
    if (playerGroupList.empty() || !playerGroupList[0]->IsInvalid()) return;
    CardsGroupRummy* pool = playerGroupList[0];
    for (std::size_t i = 1; i < playerGroupList.size(); ++i) {
        CardsGroupRummy* g = playerGroupList[i];
        if (!g->IsInvalid()) continue;
        for (Card* c : g->CardsOfGroup) pool->CardsOfGroup.push_back(c);
        g->CardsOfGroup.clear();
    }
}

bool ConditionsCheck::ManageJokerOfInvalidGroup(PlayerRummy& botPlayer) {
    PlayerRummy::PassScope scope(botPlayer);
    if (botPlayer.GroupList.empty()) return false;
    CardsGroupRummy* pool = botPlayer.GroupList[0];
    if (pool->CardsOfGroup.empty() || !pool->IsInvalid()) return false;

    CardListRummy jokers;
    for (Card* c : pool->CardsOfGroup)
        if (c->IsJoker()) jokers.push_back(c);
    if (jokers.empty()) return false;

    CardsGroupRummy* target = nullptr;
    for (CardsGroupRummy* g : botPlayer.GroupList)
        if (g->GroupType == GroupTypeRummy::ImpureRun) {
            target = g;
            break;
        }
    if (!target) {
        // Spoiling a pure run is fine only while another one keeps the first life.
        CardsGroupRummy* firstPure = nullptr;
        int pureRuns = 0;
        for (CardsGroupRummy* g : botPlayer.GroupList)
            if (g->GroupType == GroupTypeRummy::PureRun && pureRuns++ == 0) firstPure = g;
        if (pureRuns >= 2) target = firstPure;
    }
    if (!target) return false;

    for (Card* j : jokers) {
        target->CardsOfGroup.push_back(j);
        pool->CardsOfGroup.Remove(j);
    }
    CheckValidityOfAllGroupsOfPlayer(botPlayer);
    _logic.UpdateGameConditionsAchivement(botPlayer);
    return true;
}

bool ConditionsCheck::HandMayCarveAPureRun(const PlayerRummy& player) {
    return LogicToGroupCards::MayCarveAPureRun(player.GroupList);
}

bool ConditionsCheck::AnyGroupTyped(const PlayerRummy& player, GroupTypeRummy type) {
    return std::any_of(player.GroupList.begin(), player.GroupList.end(),
                       [type](const CardsGroupRummy* g) { return g->GroupType == type; });
}

void ConditionsCheck::LeaveWhatAnUndoneRegroupingLeaves(PlayerRummy& player) {
    // The regrouping gathers the groups' cards unmarked, and the undoing files the card list as
    // one invalid group 0 with its cards unmarked.
    for (CardsGroupRummy* g : player.GroupList)
        for (Card* c : g->CardsOfGroup) c->IsSelected = false;
    for (Card* c : player.CardList) {
        c->GroupIndexRummy = 0;
        c->IsSelected = false;
        c->CallbreakSelected = false;
    }
    player.startingOrEndingArrangment = false;
    player.use1JokerOnly = false;
}

void ConditionsCheck::OptimizePlayerGroupList(PlayerRummy& player, bool forSubmit, bool repeate, bool typedAsBots) {
    PlayerRummy::PassScope scope(player);
    OptimizePass(player, forSubmit, repeate, true, typedAsBots);
}

void ConditionsCheck::OptimizePass(PlayerRummy& player, bool forSubmit, bool repeate, bool firstPass,
                                   bool typedAsBots) {
    PlayersCardManageAfterGameSubmittRummy finalArrangement(_context);

    bool regrouped = false;  // the hand's regrouping from scratch is kept
    if (player.IsBot() && player.CardList.size() != 1 && !HandMayCarveAPureRun(player)) {
        // Regrouping from scratch cannot find a pure run, so the final arrangement would undo
        // every meld and the 80 points it leaves never beat the grouping: that stays, and only
        // what the regrouping leaves behind on the cards and the finder's modes is set.
        LeaveWhatAnUndoneRegroupingLeaves(player);
    } else {
        const int before = GetTotalPointsFrom(player);
        const bool hadPureRun = player.PureSeqFound;
        // The groups are set aside as they are, out of the list but not given back to the pool,
        // and come back if the regrouping is not kept; it gathers their cards into a group of its own.
        const GroupListRummy saved = player.GroupList;
        player.GroupList.clear();
        AddInvalidGroup(UnmarkedCardsOf(saved), player);
        finalArrangement.ManageCardsOfInvalidGroups(player);
        const int after = GetTotalPointsFrom(player);

        const int newPoints = (player.PureSeqFound && after < MaxPoints) ? after : MaxPoints;
        const int oldPoints = (hadPureRun && before < MaxPoints) ? before : MaxPoints;
        const bool oneLooseCard = !player.GroupList.empty() && player.GroupList.back()->CardsOfGroup.size() == 1;
        if (newPoints < oldPoints || oneLooseCard) {
            // The leftover group becomes the bot's pool, group 0.
            std::reverse(player.GroupList.begin(), player.GroupList.end());
            for (CardsGroupRummy* g : saved) player.RetireGroup(g);
            regrouped = true;
        } else {
            player.ClearGroups();
            for (CardsGroupRummy* g : saved) player.GroupList.push_back(g);
        }
    }
    if (!regrouped) {
        // The bots' typing gives groups it has just typed the same types and order again; the
        // flags it would set are counted afresh by the retyping's passes.
        if (!typedAsBots) UtilityRummy::SetBotsGroupTypes(player);
        CheckValidityOfAllGroupsOfPlayer(player);
    }

    if (CheckAndRemoveDuplicateCards(player)) {
        MakeAllCardToASingleInvalidGroup(player);
        OptimizePass(player, forSubmit, true, true, false);
        _context.Log->Warning("==duplicate found and optimization recalled==");
        return;
    }

    CombineMultipleInvalidGroup(player.GroupList);

    // The final arrangement works on the last group, so the pool goes to the back for it.
    const std::size_t poolBefore = player.GroupList.empty() ? 0 : player.GroupList[0]->CardsOfGroup.size();
    std::reverse(player.GroupList.begin(), player.GroupList.end());
    // A bot's hand with no pure run that cannot carve one out of the pool ends with every meld
    // undone; the passes below count its lives afresh.
    if (player.IsBot() && !player.GroupList.empty() && !AnyGroupTyped(player, GroupTypeRummy::PureRun) &&
        !LogicToGroupCards::MayCarveAPureRun(player.GroupList.back()->CardsOfGroup))
        finalArrangement.UndoEveryMeld(player);
    else
        finalArrangement.ManageCardsOfInvalidGroups(player);
    std::reverse(player.GroupList.begin(), player.GroupList.end());
    const std::size_t poolAfter = player.GroupList.empty() ? 0 : player.GroupList[0]->CardsOfGroup.size();

    CheckValidityOfAllGroupsOfPlayer(player);
    _logic.UpdateGameConditionsAchivement(player);
    _logic.SetIndexToGroupAndItsCards(player, true);

    if (poolAfter < poolBefore && firstPass && repeate) {
        _context.Log->Log("reoptimizing");
        OptimizePass(player, forSubmit, repeate, false, false);
    }
}
