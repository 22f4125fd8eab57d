/*
 * Runs a table from scene start to settlement and owns the RummyContext the rules work on,
 * reaching preferences, log and ticks through its bridge. Start arranges the seats, then resumes a
 * saved game or opens the starting panel. A win enters through SetBotWinner or SetHumanGameWinner,
 * whichever comes first; the other hands are then revealed seat by seat while the winner is
 * presented. After a bot's win the human still submits a hand through ArrangeAndSubmitHumanCards.
 * SaveGameForNewRound comes last, because it reads the winner and the points the earlier steps
 * left behind.
 */
#include "table/GameManagerRummy.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/Preferences.h"
#include "progression/AchievementDataHandler.h"
#include "progression/Profile.h"
#include "progression/UserDataManager.h"
#include "rules/ConditionsCheck.h"
#include "rules/LogicToGroupCards.h"
#include "rules/PlayersCardManageAfterGameSubmittRummy.h"
#include "rules/UtilityRummy.h"
#include "table/CardViewRummy.h"
#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/SingleBottomIndicator.h"
#include "table/TableLinksRummy.h"

namespace table {

// ---- the rules' view of the engine ----

int TableRulesBridgeRummy::GetInt(std::string_view key, int defaultValue) const {
    // An entry in Overrides hides the stored preference of the same key, which itself stays
    // unchanged.
    if (auto it = Overrides.find(key); it != Overrides.end()) return it->second;
    return Preferences::Current().GetInt(std::string(key), defaultValue);
}
void TableRulesBridgeRummy::Log(std::string_view text) {
    EngineLog::Info(text);
}
void TableRulesBridgeRummy::Warning(std::string_view text) {
    EngineLog::Warning(text);
}
void TableRulesBridgeRummy::HideTicks() {
    if (Ticks) Ticks->HideTicks();
}
void TableRulesBridgeRummy::SetTick(RummyTick tick, bool shown) {
    if (Ticks) Ticks->SetTick(tick, shown);
}

// ---- scene start ----

GameManagerRummy::GameManagerRummy() : _context(std::make_unique<RummyContext>()) {
    _context->Use(&_bridge, &_bridge, &_bridge, nullptr);
    _context->Flags.CountryGameType = CountryGameType;
}

GameManagerRummy::~GameManagerRummy() = default;

void GameManagerRummy::UseRandom(Random* random) {
    // The bridge has to be passed again because Use takes all four together; only the random
    // source differs from the constructor's call.
    _context->Use(&_bridge, &_bridge, &_bridge, random);
}

void GameManagerRummy::Awake() {
    RegisterInstance(this);
}

void GameManagerRummy::OnDestroy() {
    ClearInstance(this);
}

void GameManagerRummy::Start() {
    const int tutorial = Preferences::Current().GetInt(std::string(ConstantRummy::RummyTutorial), 0);
    IsTutorial = tutorial == 1;
    if (IsTutorial) IsLastPlayedTutorial = true;

    // The seats are arranged before anything below can restore or deal a game onto them.
    if (PlayersManagerRummy* players = PlayersManagerRummy::GetInstance()) players->ArrangePlayers();
    GenerateListOfSingleBottomIndicators(7);

    SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance();
    GameStartingPanelHandlerRummy* starting = GameStartingPanelHandlerRummy::GetInstance();
    // A record that cannot be restored is moved aside here, so the table starts as without one.
    const bool resumable = save && SaveStateHandlerRummy::CheckSavedGame();
    // Resuming needs both a usable record and one not loaded yet; with SavedDatLoaded already set,
    // the starting panel is shown instead.
    if (!resumable || save->SavedDatLoaded) {
        if (starting) starting->ShowStartingPanel();
    } else {
        ShowResumePanelAndLoadSaveData();
    }
    // Every game after the first at this table is dealt at once with the stored seats; never
    // over a game that has just been restored.
    const bool restored = save && save->SavedDatLoaded;
    if (!IsFirstGame && !restored && starting) starting->SubmitPlayerNumber();
}

// ---- ribbons ----

void GameManagerRummy::GenerateListOfSingleBottomIndicators(int count) {
    // Each ribbon comes from the BottomIndicator factory if one is set and is otherwise built
    // here. Both kinds are added to the list hidden. A factory that returns null adds nothing, so
    // the list can grow by fewer than count.
    for (int i = 0; i < count; ++i) {
        SingleBottomIndicator* ribbon = nullptr;
        if (BottomIndicator) {
            ribbon = BottomIndicator(&GetTransform());
        } else {
            GameObject& o = Engine::Current().Scenes().CreateObject("BottomIndicator", &GetTransform());
            o.SetActive(false);  // built hidden, as the table's template does
            ribbon = &o.AddComponent<SingleBottomIndicator>();
            ribbon->Build();
        }
        if (!ribbon) continue;
        ribbon->GetGameObject().SetActive(false);
        _listOfBottomIndicators.push_back(ribbon);
    }
}

SingleBottomIndicator* GameManagerRummy::GetSingleBottomIndicatorOfIndex(int index) {
    if (index < 0) return nullptr;
    const int size = static_cast<int>(_listOfBottomIndicators.size());
    // Grows the list just far enough: index 9 with 7 ribbons asks for 9 - 7 + 1 = 3 more, making 9
    // the last valid index. The size is checked again afterwards because the factory may have
    // supplied fewer.
    if (index >= size) GenerateListOfSingleBottomIndicators(index - size + 1);
    if (index >= static_cast<int>(_listOfBottomIndicators.size())) return nullptr;
    return _listOfBottomIndicators[static_cast<std::size_t>(index)];
}

void GameManagerRummy::DisableBottomIndicatorOfIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_listOfBottomIndicators.size())) return;
    _listOfBottomIndicators[static_cast<std::size_t>(index)]->GetGameObject().SetActive(false);
}

void GameManagerRummy::DisableUnUsedBottomIndicator(int groupCount) {
    // Ribbons 0 to groupCount - 1 are left as they are: with 7 ribbons and 4 groups, 4, 5 and 6
    // are hidden. A negative count hides them all.
    for (int i = groupCount < 0 ? 0 : groupCount; i < static_cast<int>(_listOfBottomIndicators.size()); ++i)
        DisableBottomIndicatorOfIndex(i);
}

void GameManagerRummy::ShowResumePanelAndLoadSaveData() {
    TableLinksRummy::Panels().ShowResumePanel(true);
    if (SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance()) save->LoadSavedGameData();
}

// ---- points ----

void GameManagerRummy::PointsValueCalculationIndianRummy(PlayerRummy& player, bool isWinner) {
    ConditionsCheck(Context()).PointsValueCalculationIndianRummy(player.Hand, isWinner);
}

void GameManagerRummy::ManageCardsAndCalculatePoints(int playerIndex, bool isWinner) {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (!players) return;
    if (PlayerRummy* seat = players->GetPlayer(playerIndex))
        ConditionsCheck(Context()).ManageCardsAndCalculatePoints(seat->Hand, isWinner);
}

int GameManagerRummy::GetAllPlayersCombinePoints() const {
    // A winner adds nothing, as both ways of winning set that hand's points to 0. Without a
    // players manager the sum is 0.
    int sum = 0;
    if (PlayersManagerRummy* players = PlayersManagerRummy::GetInstance())
        for (PlayerRummy* seat : players->PlayersList) sum += seat->Hand.playerPoint;
    return sum;
}

// ---- the end of a game ----

void GameManagerRummy::SetBotWinner(int w) {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* winner = players ? players->GetPlayer(w) : nullptr;
    // A second declaration (or a show after one) would reveal and settle the game twice.
    if (!winner || _endStarted) return;
    // The same flag guards SetHumanGameWinner, so the first win to arrive settles the game and a
    // later one of either kind is ignored.
    _endStarted = true;
    Flags().GameFinished = true;
    Flags().WinnerIndex = w;
    TableLinksRummy::Screen().ShowSettingsButton(false);
    // The winner's points are set here because the reveal that follows scores the other seats and
    // stops before it comes round to this one.
    winner->Hand.playerPoint = 0;
    ConditionsCheck(Context()).ManageJokerOfInvalidGroup(winner->Hand);
    // The other hands are revealed only after the winner's own declaration wait has run out; the
    // winner's index is captured by value because this method has returned by then.
    StartRoutine(ShowDeclarationProcess(w, true, [this, w](bool) {
        ShowAllPlayerCards(w);
        MoveCardsNotOfPlayerToHidingPlace();
        DeclareTheWinnerWithAnimation(w);
    }));
}

void GameManagerRummy::SetHumanGameWinner(int w) {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr;
    if (!human || _endStarted) return;
    _endStarted = true;
    Flags().GameFinished = true;
    HandRummy& hand = human->Hand;
    {
        // The cards of the first invalid group are copied out before it is cleared, then put back
        // as a group of their own through AddListToGroupList. The loop is left straight after,
        // since it must not go on walking GroupList once that call may have changed it.
        HandRummy::PassScope scope(hand);
        for (CardsGroupRummy* group : hand.GroupList) {
            if (!group->IsInvalid()) continue;
            CardListRummy cards = group->CardsOfGroup;
            group->CardsOfGroup.clear();
            if (!cards.empty())
                hand.AddListToGroupList(std::span<Card* const>(cards.data(), cards.size()), -1);
            break;
        }
    }
    hand.playerPoint = 0;
    human->RearrangePlayerCard(0.8f);
    Flags().WinnerIndex = w;
    // Set at once, so that ArrangeAndSubmitHumanCards does nothing after the human's own win.
    HumanShowedCard = true;
    ShowAllPlayerCards(w);
    MoveCardsNotOfPlayerToHidingPlace();
    DeclareTheWinnerWithAnimation(w);
}

// Reveals the seat after p, going round the table, and takes turns with
// ShowNextPlayerCardOrStopRepetition until every seat but the winner has been passed. With four
// seats and winner 2, seat 3 is revealed, seat 0 is asked to arrange its cards and seat 1 is
// revealed. _cardShownPlayers is then 3, and 3 + 1 ends the round.
void GameManagerRummy::ShowAllPlayerCards(int p) {
    int next = p + 1;
    ++_cardShownPlayers;
    if (next >= PlayersManagerRummy::NumberOfPlayers) {
        next = 0;
        TableLinksRummy::Screen().ShowArrangeAndSubmitButton(true);
        if (auto* prompt = PickAndThrowNotificationRummy::GetInstance())
            prompt->NotificationShow(true, "Arrange your cards.");
        // Seat 0 is passed over without a wait or a score, so the remaining bots are revealed
        // while the human is still arranging cards.
        ShowNextPlayerCardOrStopRepetition(0);
        return;
    }
    // Scored before the wait, so the hand is already worked out when its points badge appears.
    ManageCardsAndCalculatePoints(next, false);
    StartRoutine(ShowDeclarationProcess(next, false,
                                        [this, next](bool) { ShowNextPlayerCardOrStopRepetition(next); }));
}

void GameManagerRummy::ShowNextPlayerCardOrStopRepetition(int next) {
    if (PlayersManagerRummy::NumberOfPlayers != _cardShownPlayers + 1) {
        ShowAllPlayerCards(next);
    } else {
        // Back to 0 for the next reveal, which counts its seats from the start.
        _cardShownPlayers = 0;
        AllBotShowedCard = true;
    }
}

// Plays one seat's arranging animation for a real-time wait, then shows its badge and runs the
// callback. The callback is taken by value so that it lives in the routine across the wait. It
// runs even when the seat was not found; otherwise the chain of reveals would stop there.
Routine GameManagerRummy::ShowDeclarationProcess(int s, bool isWinner, std::function<void(bool)> callback) {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* seat = players ? players->GetPlayer(s) : nullptr;
    if (seat) seat->EnableArrangingAnim(true);
    const double wait = isWinner ? 0.3 : static_cast<double>(Context().Rng->Range(0.5f, 1.0f));
    co_await Wait::Realtime(wait);
    if (seat) {
        seat->EnableArrangingAnim(false);
        // Seat 0, the human's, gets no badge here.
        if (s != 0) TableLinksRummy::Panels().ShowPointsBadge(*seat, isWinner);
    }
    if (callback) callback(true);
}

void GameManagerRummy::MoveCardsNotOfPlayerToHidingPlace() {
    const Vector3 hiding = TableLinksRummy::Screen().GetCardHidingPosition();
    auto hide = [&](Card* card) {
        if (CardViewRummy* view = CardViewRummy::Of(card)) {
            // Moves are stopped first, or a tween still running would carry the card back out of
            // the hiding place.
            view->StopMoves();
            view->GetTransform().SetPosition(hiding);
        }
    };
    for (Card* card : Context().Cards.GetAllThrownCards()) hide(card);
    for (Card* card : Context().Cards.GetShuffleDeck()) hide(card);
    // The indicator may be absent: Of answers null for a null card, and hide then does nothing.
    hide(Context().Cards.GetJokerCard());
}

void GameManagerRummy::DeclareTheWinnerWithAnimation(int w) {
    // The game is counted at its settlement (SaveGameForNewRound), not here: until then the
    // record stays, and a kill in between must replay the declaring turn with nothing counted.
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (PlayerRummy* winner = players ? players->GetPlayer(w) : nullptr)
        TableLinksRummy::Panels().StartWinnerPresentation(*winner);
}

void GameManagerRummy::ArrangeAndSubmitHumanCards() {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr;
    // Only after a bot's win, and once.
    if (!human || HumanShowedCard || !Flags().GameFinished) return;
    HandRummy& hand = human->Hand;
    LogicToGroupCards finder(Context());
    finder.SetIndexToGroupAndItsCards(hand, false);
    if (auto* prompt = PickAndThrowNotificationRummy::GetInstance())
        prompt->NotificationShow(false, "nothing");
    MakeGameInactive();
    {
        HandRummy::PassScope scope(hand);
        CardListRummy collected;
        for (CardsGroupRummy* group : hand.GroupList) {
            // Without a pure sequence no group counts, so every card is collected; with one, only
            // the invalid groups are. Groups of 4 valid, 2 invalid, 3 valid and 4 invalid cards
            // give 6 loose cards if PureSeqFound is set and all 13 if not.
            const bool take = !hand.PureSeqFound || group->IsInvalid();
            if (!take) continue;
            for (Card* card : group->CardsOfGroup) collected.push_back(card);
            group->CardsOfGroup.clear();
        }
        // Emptied groups are removed in a pass of their own, from the back, so that no removal
        // shifts an index still to be visited.
        for (std::size_t i = hand.GroupList.size(); i-- > 0;)
            if (hand.GroupList[i]->CardsOfGroup.empty()) hand.RemoveGroupAt(i);
        if (!collected.empty()) {
            CardsGroupRummy* loose =
                hand.AddListToGroupList(std::span<Card* const>(collected.data(), collected.size()), -1);
            // The type is set by hand because ManageCardsOfInvalidGroups, called next, deals with
            // the invalid groups.
            loose->GroupType = GroupTypeRummy::InvalidGroup;
        }
        PlayersCardManageAfterGameSubmittRummy(Context()).ManageCardsOfInvalidGroups(hand);
    }
    human->RearrangePlayerCard(0.8f);
    // Run a second time because the regrouping above has changed which cards lie in which group.
    finder.SetIndexToGroupAndItsCards(hand, true);
    // The record stays until the settlement counts the game (SaveGameForNewRound).
    HumanShowedCard = true;
}

void GameManagerRummy::SaveGameForNewRound() {
    // Runs inside the settlement's save batch (WinnerTrophyRummy::SettleEndOfGame): the counts,
    // the coins and the deletion of the saved game land on disk together or not at all.
    if (Flags().GameFinished && !_endCounted) {
        // Counts a game once even if the settlement calls here again. Clearing the saved game lies
        // outside this check and happens on every call, finished game or not.
        _endCounted = true;
        Profile::IncreasePlayerStats(EPlayerStats::games_completed, 1);
        UserDataManager::CheckIfAchievementMetForPlayerStats(EPlayerStats::games_completed, false);
        if (Flags().WinnerIndex == 0)
            UpdateHumanWinPoints();
        else
            UpdateHumanLossPoints();
    }
    if (SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance()) save->ClearSavedData();
}

void GameManagerRummy::UpdateHumanWinPoints() {
    // Called at the settlement, once every bot has been revealed and scored.
    int sum = 0;
    if (PlayersManagerRummy* players = PlayersManagerRummy::GetInstance())
        for (PlayerRummy* seat : players->PlayersList)
            if (!seat->IsHuman()) sum += seat->Hand.playerPoint;
    Profile::IncreasePlayerStats(EPlayerStats::point_won, sum);
    UserDataManager::CheckIfAchievementMetForPlayerStats(EPlayerStats::point_won, false);
    // The division drops the remainder, so 4 points or fewer would announce a reward of 0; 37
    // points announce 7. Nothing is sent while nobody listens.
    if (sum > 4)
        if (AchievementDataHandler* handler = AchievementDataHandler::Instance();
            handler && handler->OnAchievementEnqueued.ListenerCount() > 0)
            handler->OnAchievementEnqueued.Invoke("Game Points Reward", false, 0, sum / 5);
}

void GameManagerRummy::UpdateHumanLossPoints() {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr;
    if (!human) return;
    // Takes the points as they stand in the hand, so the human's hand must have been scored before
    // the settlement.
    Profile::IncreasePlayerStats(EPlayerStats::point_lost, human->Hand.playerPoint);
    UserDataManager::CheckIfAchievementMetForPlayerStats(EPlayerStats::point_lost, false);
}

void GameManagerRummy::ManagePlayersGroup() {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr;
    if (!human) return;
    HandRummy& hand = human->Hand;
    // Tidies the human's groups: empty ones go, and all single cards are gathered in the first
    // single-card group. Sizes 3, 1, 4, 1, 1 become 3, 3, 4, and each card's GroupIndexRummy is
    // set to match its group's new place.
    HandRummy::PassScope scope(hand);
    for (std::size_t i = hand.GroupList.size(); i-- > 0;)
        if (hand.GroupList[i]->CardsOfGroup.empty()) hand.RemoveGroupAt(i);
    CardsGroupRummy* firstSingle = nullptr;
    // i moves on only when the group stays. After a removal the next group slides into place i and
    // would be skipped otherwise. Indices already given out stay right, since only groups behind
    // them are removed.
    for (std::size_t i = 0; i < hand.GroupList.size();) {
        CardsGroupRummy* group = hand.GroupList[i];
        if (group->CardsOfGroup.size() != 1) {
            for (Card* card : group->CardsOfGroup) card->GroupIndexRummy = static_cast<int>(i);
            ++i;
            continue;
        }
        Card* card = group->CardsOfGroup[0];
        card->IsSelected = false;
        card->CallbreakSelected = false;
        if (!firstSingle) {
            firstSingle = group;
            card->GroupIndexRummy = static_cast<int>(i);
            ++i;
            continue;
        }
        card->GroupIndexRummy = hand.IndexOfGroup(firstSingle);
        // The card joins its new group before the old one is removed, so it is never without a
        // group.
        firstSingle->CardsOfGroup.push_back(card);
        hand.RemoveGroupAt(i);
    }
    // Types are worked out last, as gathering the single cards has changed what the groups
    // contain.
    UtilityRummy::SetPlayersGroupType(hand, Context());
}

}  // namespace table
