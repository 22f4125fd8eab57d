#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "tools/rummy-sim/SimOptions.h"

class Application;

namespace sim {

// The figures of a run.
struct SimResult {
    int Games = 0;
    int Finished = 0;
    int Unfinished = 0;
    std::vector<int> WinsPerSeat;
    long long TotalTurns = 0;  // over finished games
    int MaxTurns = 0;
    long long CoinsWon = 0;   // by seat 0
    long long CoinsLost = 0;  // by seat 0
    int Restores = 0;         // reloads of the table from its saved game
    long long Frames = 0;     // engine frames run
    std::vector<std::string> Violations;
    int LogErrors = 0;
    double WallSeconds = 0;

    double MeanTurns() const { return Finished > 0 ? static_cast<double>(TotalTurns) / Finished : 0; }
    double GamesPerSecond() const { return WallSeconds > 0 ? Games / WallSeconds : 0; }
    Json ToJson() const;
    std::string ToText() const;
};

// Plays games headless through the real table scene on the manual clock, seat 0 driven by the
// automatic player, and checks the table after every turn. One per process at a time (the table's
// singletons and the progression facades are process-wide).
class Simulator {
public:
    explicit Simulator(SimOptions options);
    ~Simulator();

    // Plays options.Games games (or `games` more when given) and returns the figures so far.
    const SimResult& Run();
    const SimResult& Run(int games);
    const SimResult& Result() const { return _result; }
    // Called after the checks of every turn with the game's turn count (tests break the table
    // here to see the checks catch it).
    std::function<void(int turn)> AfterTurn;
    const std::string& DataDir() const { return _dataDir; }

private:
    struct GameState;
    void Setup();
    void PlayGame(int index);
    void LoadTable();
    bool ReloadFromSave(GameState& g);
    void CheckTurn(GameState& g);
    void CheckEveryFrame(GameState& g);
    void CheckSavedRecord(GameState& g);
    void CheckEnd(GameState& g);
    void Violation(const GameState& g, const std::string& what);

    SimOptions _options;
    SimResult _result;
    std::string _dataDir;
    bool _ownDataDir = false;
    std::unique_ptr<Application> _app;
    int _nextGame = 0;
    struct LogTap;
    std::unique_ptr<LogTap> _log;
};

}  // namespace sim
