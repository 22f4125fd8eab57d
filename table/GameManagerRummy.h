#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"
#include "rules/RummyContext.h"

class Transform;

namespace table {

class PlayerRummy;
class SingleBottomIndicator;

// The preferences, log and tick signals the rules read, taken from the engine and the table.
class TableRulesBridgeRummy final : public IRummyPreferences, public IRummyLog, public IRummyTableSignals {
public:
    int GetInt(std::string_view key, int defaultValue) const override;
    void Log(std::string_view text) override;
    void Warning(std::string_view text) override;
    void HideTicks() override;
    void SetTick(RummyTick tick, bool shown) override;

    IRummyTableSignals* Ticks = nullptr;  // the requirement ticks of the table screen
    // Integer values answered instead of the store's (a restore builds the saved card set).
    std::map<std::string, int, std::less<>> Overrides;
};

// The spine of the table scene: the game flags every part reads, the start of the scene, and
// the end of a game (a bot's declaration or the human's show, the reveal of the other hands
// one seat at a time, the points of every hand, the statistics).
class GameManagerRummy final : public Component, public SceneInstance<GameManagerRummy> {
public:
    GameManagerRummy();
    ~GameManagerRummy() override;

    // Values that survive a reload of the table scene.
    static inline bool IsFirstGame = true;  // the table was just entered from the lobby
    static inline GameVariantRummy CountryGameType = GameVariantRummy::Indian;
    static inline bool IsTutorial = false;
    static inline bool IsLastPlayedTutorial = false;

    // Scene setting: true selects the "indian" variant, false "nepali".
    bool ThisGameIsIndian = true;

    // The rules' shared state of this table: cards, piles, flags, preferences, random source.
    RummyContext& Context() { return *_context; }
    GameFlagsRummy& Flags() { return _context->Flags; }
    const GameFlagsRummy& Flags() const { return _context->Flags; }
    // Plug in the table screen's requirement ticks (nullptr: none).
    void SetTableSignals(IRummyTableSignals* ticks) { _bridge.Ticks = ticks; }
    TableRulesBridgeRummy& Bridge() { return _bridge; }
    // The random source of the table (the shared seeded one unless a test gives its own).
    void UseRandom(Random* random);

    bool AllBotShowedCard = false;
    bool HumanShowedCard = false;

    // Label ribbons under the human's groups; `BottomIndicator` makes one (the ribbon template).
    std::function<SingleBottomIndicator*(Transform* parent)> BottomIndicator;
    void GenerateListOfSingleBottomIndicators(int count);
    const std::vector<SingleBottomIndicator*>& GetListOfSingleBottomIndicators() const {
        return _listOfBottomIndicators;
    }
    SingleBottomIndicator* GetSingleBottomIndicatorOfIndex(int index);
    void DisableBottomIndicatorOfIndex(int index);
    void DisableUnUsedBottomIndicator(int groupCount);

    void ShowResumePanelAndLoadSaveData();
    void MakeGameActive() { Flags().IsGameActive = true; }
    void MakeGameInactive() { Flags().IsGameActive = false; }
    void MakePlayersTurnFalse() { Flags().IsPlayersTurn = false; }

    // End-of-game points of one hand: 80 without a pure run, else its loose cards, at most 80;
    // 0 for the winner.
    void PointsValueCalculationIndianRummy(PlayerRummy& player, bool isWinner);
    void ManageCardsAndCalculatePoints(int playerIndex, bool isWinner);

    // A bot declares; the reveal chain and the winner's presentation follow.
    void SetBotWinner(int winnerPlayerIndex);
    // The human shows (the show button).
    void SetHumanGameWinner(int winnerPlayerIndex);

    // The reveal chain: seats after the winner one at a time, wrapping to seat 0.
    void ShowAllPlayerCards(int playerIndex);
    void ShowNextPlayerCardOrStopRepetition(int nextPlayerIndex);
    Routine ShowDeclarationProcess(int playerIndex, bool isWinner, std::function<void(bool)> callback);

    void MoveCardsNotOfPlayerToHidingPlace();
    void DeclareTheWinnerWithAnimation(int winnerPlayerIndex);
    // The human's final submit after a bot has won (the arrange-and-submit button).
    void ArrangeAndSubmitHumanCards();
    // The end of the game counted (games completed, the points the human won or lost), then the
    // saved game deleted: the settlement's last step, once per game.
    void SaveGameForNewRound();
    void UpdateHumanWinPoints();
    void UpdateHumanLossPoints();
    void ManagePlayersGroup();
    int GetAllPlayersCombinePoints() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    TableRulesBridgeRummy _bridge;
    std::unique_ptr<RummyContext> _context;
    std::vector<SingleBottomIndicator*> _listOfBottomIndicators;
    int _cardShownPlayers = 0;
    bool _endStarted = false;  // one declaration or show per game
    bool _endCounted = false;  // the finished game has been counted
};

}  // namespace table
