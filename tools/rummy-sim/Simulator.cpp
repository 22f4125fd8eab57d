/*
 * Plays whole games on the real table scene without a display and compares the table with its own
 * rules on the way. Setup builds the application once; PlayGame then loads the scene and moves
 * from one wake-up to the next, looking at hand sizes in between, at the full card set after a
 * turn, at the saved record once the table is at rest, and at the settlement when the results
 * appear. Faults are collected in _result and the run goes on with the next game. A reload
 * replaces the scene, so the managers are looked up anew and GameState carries the counts across.
 */
#include "tools/rummy-sim/Simulator.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "progression/Currency.h"
#include "progression/Profile.h"
#include "progression/ZeltoConstants.h"
#include "rules/Random.h"
#include "table/AutoPlayerRummy.h"
#include "table/GameManagerRummy.h"
#include "table/GameSpeedRummy.h"
#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/RummyScene.h"
#include "table/SaveRecordReaderRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/SaveStateRummy.h"
#include "table/TurnHandleRummy.h"
#if __has_include("table/DisplayCardsWithScoreRummy.h")
#include "table/DisplayCardsWithScoreRummy.h"
// Defined only where the results board's header exists. Otherwise PlayGame takes the results as
// reached once all hands are shown and more than 10 virtual seconds have passed since the finish
// was seen.
#define RUMMY_SIM_HAS_BOARD 1
#endif

namespace sim {

namespace {

constexpr int kStartingCoins = 1000000000;
// Both reports count violations by the size of the kept list, so the figure they print stops at 50
// too.
constexpr std::size_t kKeptViolations = 50;
// Virtual seconds a finished game may take to reach its results board.
constexpr double kResultsWithin = 300;
// Frames one game may take before it counts as stuck (far above any real game).
constexpr std::uint64_t kFramesPerGame = 2000000;

// The scene builder is registered as a plain function and takes no options, so this is how a
// reload tells it to create the automatic player paused. It has to be set before LoadTable.
bool gPauseAutoPlayer = false;

// The usual table plus one object that plays seat 0. Paused is set while the scene is being built,
// before LoadTable runs a frame on it.
void BuildTableWithAutoPlayer(SceneManager& scenes) {
    table::BuildRummyScene(scenes);
    GameObject& object = scenes.CreateObject("AutoPlayerRummy");
    auto& player = object.AddComponent<table::AutoPlayerRummy>();
    player.Paused = gPauseAutoPlayer;
}

table::AutoPlayerRummy* FindAutoPlayer() {
    return Engine::Current().Scenes().FindObjectOfType<table::AutoPlayerRummy>(true);
}

std::vector<int> Indices(std::span<Card* const> cards) {
    std::vector<int> out;
    out.reserve(cards.size());
    for (const Card* c : cards) out.push_back(c->Index);
    return out;
}

// Works on a copy, so the record being compared keeps its own order.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The live table as this tool reads it, in the saved record's shape. Written apart from the
// table's own writer so the two check each other.
table::SaveStateRummy LiveTable() {
    table::SaveStateRummy s;
    table::GameManagerRummy* game = table::GameManagerRummy::GetInstance();
    table::PlayersManagerRummy* players = table::PlayersManagerRummy::GetInstance();
    table::TurnHandleRummy* turns = table::TurnHandleRummy::GetInstance();
    if (!game || !players || !turns) return s;
    const GameFlagsRummy& f = game->Flags();
    CardManagerRummy& cards = game->Context().Cards;
    s.GameType = table::GameManagerRummy::CountryGameType == GameVariantRummy::Indian ? "indian" : "nepali";
    s.PlayerTurn = turns->CurrentTurn;
    s.GameFinished = f.GameFinished;
    s.GameStarted = f.GameStarted;
    s.CardDrawn = f.CardDrawn;
    s.ThrowingTurn = f.ThrowingTurn;
    s.PlayerNumber = table::PlayersManagerRummy::NumberOfPlayers;
    s.JokerCardIndex = cards.GetJokerCard() ? cards.GetJokerCard()->Index : 0;
    s.LastGameRate = ZeltoConstants::GameRate;
    for (table::PlayerRummy* seat : players->PlayersList) {
        const table::HandRummy& h = seat->Hand;
        table::PlayerStateRummy p;
        p.Index = h.PlayerIndex;
        p.BotProfileIndex = h.BotProfileIndex;
        p.PlayerRepeatingTurnCount = h.PlayerRepeatingTurnCount;
        p.CardList = Indices(std::span<Card* const>(h.CardList.data(), h.CardList.size()));
        for (const CardsGroupRummy* g : h.GroupList) {
            table::SingleGroupData d;
            d.CardGroup = Indices(std::span<Card* const>(g->CardsOfGroup.data(), g->CardsOfGroup.size()));
            d.GroupIndex = g->GroupIndex;
            d.GroupType = std::string(ConstantRummy::Name(g->GroupType));
            p.ListOfGroups.push_back(std::move(d));
        }
        s.PlayersList.push_back(std::move(p));
    }
    s.ShuffledCardList = Indices(cards.GetShuffleDeck());
    s.ThrownCardList = Indices(cards.GetAllThrownCards());
    return s;
}

// The first difference between two tables, or empty. Hands compare as sets of cards and groups
// as sets in group order (a restore files a group's cards in pack order); piles in order. The
// bots' profile of seat 0 is not part of the table.
std::string Difference(const table::SaveStateRummy& a, const table::SaveStateRummy& b) {
    auto flag = [](const char* name, auto x, auto y) -> std::string {
        if (x == y) return {};
        std::ostringstream o;
        o << name << " " << x << " vs " << y;
        return o.str();
    };
    for (std::string d : {flag("GameType", a.GameType, b.GameType), flag("PlayerTurn", a.PlayerTurn, b.PlayerTurn),
                          flag("GameFinished", a.GameFinished, b.GameFinished),
                          flag("GameStarted", a.GameStarted, b.GameStarted), flag("CardDrawn", a.CardDrawn, b.CardDrawn),
                          flag("ThrowingTurn", a.ThrowingTurn, b.ThrowingTurn),
                          flag("PlayerNumber", a.PlayerNumber, b.PlayerNumber),
                          flag("JokerCardIndex", a.JokerCardIndex, b.JokerCardIndex),
                          flag("LastGameRate", a.LastGameRate, b.LastGameRate)})
        if (!d.empty()) return d;
    if (a.ShuffledCardList != b.ShuffledCardList) return "draw pile differs";
    if (a.ThrownCardList != b.ThrownCardList) return "discard pile differs";
    // The sizes of seats and of groups are compared before the loops use one index for both lists;
    // without that, a shorter `b` would be read past its end.
    if (a.PlayersList.size() != b.PlayersList.size()) return "seat count differs";
    for (std::size_t i = 0; i < a.PlayersList.size(); ++i) {
        const auto &p = a.PlayersList[i], &q = b.PlayersList[i];
        const std::string seat = "seat " + std::to_string(i) + ": ";
        if (p.Index != q.Index) return seat + "index differs";
        if (i != 0 && p.BotProfileIndex != q.BotProfileIndex) return seat + "bot profile differs";
        if (p.PlayerRepeatingTurnCount != q.PlayerRepeatingTurnCount) return seat + "declaration-check count differs";
        if (Sorted(p.CardList) != Sorted(q.CardList)) return seat + "cards differ";
        if (p.ListOfGroups.size() != q.ListOfGroups.size())
            return seat + std::to_string(p.ListOfGroups.size()) + " vs " + std::to_string(q.ListOfGroups.size()) + " groups";
        for (std::size_t g = 0; g < p.ListOfGroups.size(); ++g) {
            const auto &x = p.ListOfGroups[g], &y = q.ListOfGroups[g];
            const std::string group = seat + "group " + std::to_string(g) + " ";
            if (Sorted(x.CardGroup) != Sorted(y.CardGroup)) return group + "cards differ";
            if (x.GroupType != y.GroupType) return group + "type " + x.GroupType + " vs " + y.GroupType;
            if (x.GroupIndex != y.GroupIndex) return group + "index differs";
        }
    }
    return {};
}

int Coins() { return Currency::GetCurrencyValue(ECurrency::coin); }

}  // namespace

// ---- figures ----

Json SimResult::ToJson() const {
    Json j;
    j["games"] = Games;
    j["finished"] = Finished;
    j["unfinished"] = Unfinished;
    j["wins_per_seat"] = WinsPerSeat;
    j["mean_turns"] = MeanTurns();
    j["max_turns"] = MaxTurns;
    j["coins_won"] = CoinsWon;
    j["coins_lost"] = CoinsLost;
    j["invariant_violations"] = static_cast<int>(Violations.size());
    j["violations"] = Violations;
    j["restores"] = Restores;
    j["frames"] = Frames;
    j["log_errors"] = LogErrors;
    j["wall_seconds"] = WallSeconds;
    j["games_per_second"] = GamesPerSecond();
    return j;
}

std::string SimResult::ToText() const {
    std::ostringstream o;
    o << "games " << Games << " (finished " << Finished << ", unfinished " << Unfinished << ")\n";
    o << "wins per seat";
    for (int w : WinsPerSeat) o << " " << w;
    o << "\nturns per finished game: mean " << MeanTurns() << ", max " << MaxTurns << "\n";
    o << "seat 0 coins: won " << CoinsWon << ", lost " << CoinsLost << "\n";
    o << "restores from the saved game " << Restores << "\n";
    o << "invariant violations " << Violations.size() << "\n";
    for (const std::string& v : Violations) o << "  " << v << "\n";
    o << "wall " << WallSeconds << " s, " << GamesPerSecond() << " games/s\n";
    return o.str();
}

// ---- one game ----

struct Simulator::LogTap {
    // Kept beside the counter it feeds, so the subscription goes when the counter does. The
    // subscriber holds a plain pointer to this object.
    Event<EngineLog::Level, const std::string&>::Subscription Lines;
    int Errors = 0;
};

struct Simulator::GameState {
    int Index = 0;
    std::uint64_t Seed = 0;
    int Turns = 0;           // turns of the game across reloads
    int SceneTurns = 0;      // TurnsPlayed() of the current scene at the last look
    // Set when a record should be looked at. It stays set over the following frames until the
    // table is at rest and CheckSavedRecord has read the record.
    bool SavePending = false;
    // Asks for a reload after the record has passed its checks, and is set only together with
    // SavePending. A record that fails leaves it set, so the next good one causes the reload.
    bool RestoreDue = false;
    int CoinsBefore = 0;
    int PlayedBefore = 0, CompletedBefore = 0, WonBefore = 0;
    double FinishedAt = -1;  // virtual time the game was declared
    // Starts far in the past so that the first draw already qualifies: at turn 0 the distance is
    // 1000000, well over the default 10.
    int DrawRestoreTurn = -1000000;  // the turn of the last reload right after seat 0's draw
    bool HandSizeReported = false;   // a wrong hand size is told once a game, not every frame
    bool Over = false;
};

Simulator::Simulator(SimOptions options) : _options(std::move(options)) {}

// The application goes first, while the log tap and the preferences it may use are still there.
// The folder is deleted last, and only if Setup made it. The error_code form keeps a failed
// deletion from throwing out of the destructor.
Simulator::~Simulator() {
    _app.reset();
    _log.reset();
    Preferences::SetCurrent(nullptr);
    if (_ownDataDir && !_dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
}

void Simulator::Setup() {
    // One application serves all games of this object, so later calls of Run skip the setup.
    if (_app) return;
    if (_options.DataDir) {
        _dataDir = *_options.DataDir;
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "rummy-sim-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so the string must be writable and
        // holds the new folder's path afterwards.
        if (mkdtemp(pattern.data())) {
            _dataDir = pattern;
            _ownDataDir = true;
        }
    }
    // The path comes first because the preferences are opened inside that folder.
    DataFolder::SetPath(_dataDir);
    Preferences::SetCurrent(Preferences::OpenInDataFolder());
    EngineLog::SetEchoToStderr(false);
    _log = std::make_unique<LogTap>();
    LogTap* tap = _log.get();
    _log->Lines = EngineLog::OnLine().Subscribe([tap](EngineLog::Level level, const std::string&) {
        if (level == EngineLog::Level::Error) ++tap->Errors;
    });
    // The progression facades as in a fresh process (a benchmark makes several simulators).
    Profile::ResetForTests();
    Currency::ResetForTests();
    ZeltoConstants::ResetForTests();

    Preferences& prefs = Preferences::Current();
    prefs.SetInt(table::GameStartingPanelHandlerRummy::KeyPlayerNumber, _options.Seats);
    prefs.SetInt(table::GameStartingPanelHandlerRummy::KeyDeckInUse, _options.Packs);
    prefs.SetInt(table::GameStartingPanelHandlerRummy::KeyUseJoker, _options.Jokers ? 1 : 0);
    table::RummySceneSettings::Indian = !_options.Nepali;
    // CheckEnd uses the winner's seat as an index into this list, so it needs its full length
    // before the first game ends.
    _result.WinsPerSeat.assign(static_cast<std::size_t>(_options.Seats), 0);

    _app = std::make_unique<Application>(std::make_unique<NullBackend>(Vector2Int{1280, 720}), Clock::Source::Manual);
    // Nobody sees these frames: they leap over tweens and come at most at 60 Hz.
    _app->SetFramesUnseen(true);
    _app->GetEngine().Scenes().Register(table::kRummySceneName, BuildTableWithAutoPlayer);
}

const SimResult& Simulator::Run() { return Run(_options.Games); }

// Further calls continue with the next game number, and so with new seeds, and add to the same
// totals. Wall time is summed up, while the log errors are assigned because the tap's counter
// already covers all calls.
const SimResult& Simulator::Run(int games) {
    Setup();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < games; ++i) PlayGame(_nextGame++);
    _result.WallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    _result.LogErrors = _log ? _log->Errors : 0;
    return _result;
}

// The text names the seed, so a faulty game can be played again alone by giving that seed and a
// single game.
void Simulator::Violation(const GameState& g, const std::string& what) {
    if (_result.Violations.size() >= kKeptViolations) return;
    _result.Violations.push_back("game " + std::to_string(g.Index) + " (seed " + std::to_string(g.Seed) + ") turn " +
                                 std::to_string(g.Turns) + ": " + what);
}

// The frame of zero length brings the new scene up without letting time pass, so the callers can
// look up its objects right after this returns.
void Simulator::LoadTable() {
    _app->GetEngine().Scenes().LoadScene(table::kRummySceneName);
    _app->RunFrame(0);
}

void Simulator::PlayGame(int index) {
    GameState g;
    g.Index = index;
    g.Seed = _options.Seed + static_cast<std::uint64_t>(index);
    // As when a table is chosen in the lobby: no saved game, the starting panel first. A
    // finished game deleted its record already; only an unfinished one leaves one to delete.
    if (Preferences& prefs = Preferences::Current(); prefs.HasKey(table::SaveStateHandlerRummy::SaveKey))
        prefs.DeleteKey(table::SaveStateHandlerRummy::SaveKey);
    table::GameManagerRummy::IsFirstGame = true;
    table::PlayersManagerRummy::NumberOfPlayers = 0;
    ZeltoConstants::GameRate = _options.Rate;
    const int coins = Coins();
    // The balance is put back only when it has drifted by half. At the highest rate, 1000000, a
    // win over four bots with 80 points brings 320 million: from 1.5 billion that reaches 1.82
    // billion, still within int, and a loss of 80 million from 500 million stays above zero.
    if (coins < kStartingCoins / 2 || coins > kStartingCoins + kStartingCoins / 2)
        Currency::SetCurrencyValue(ECurrency::coin, kStartingCoins);
    // Read after the balance is put back, so that CheckEnd measures the game's settlement alone.
    g.CoinsBefore = Coins();
    g.PlayedBefore = Profile::GetPlayerStats(EPlayerStats::games_played);
    g.CompletedBefore = Profile::GetPlayerStats(EPlayerStats::games_completed);
    g.WonBefore = Profile::GetPlayerStats(EPlayerStats::games_won);

    // Seeded last: the reads above make the profile on a run's first game, and its guest name
    // takes a number, which would give the first game another deal than the same seed later on.
    Random::Shared().Seed(g.Seed);
    gPauseAutoPlayer = false;
    LoadTable();
    Clock& clock = _app->GetEngine().GetClock();
    const std::uint64_t firstFrame = _app->FramesRun();
    ++_result.Games;
    // Leaves through Over once CheckEnd has run, or through a break, which makes the game count as
    // unfinished. A fault found by the checks does not by itself end the game.
    while (!g.Over) {
        // Repeated in each round so that a time scale set during a frame does not last into the
        // next jump.
        clock.SetTimeScale(_options.Speed);
        if (!_app->JumpToNextWakeUp()) {
            Violation(g, "the table stopped: nothing left to wait for");
            break;
        }
        table::TurnHandleRummy* turns = table::TurnHandleRummy::GetInstance();
        table::GameManagerRummy* game = table::GameManagerRummy::GetInstance();
        if (!turns || !game) {
            Violation(g, "the table scene is gone");
            break;
        }
        if (_options.Checks) CheckEveryFrame(g);
        // The scene counts its turns from its own start, so only the difference is added. After a
        // reload at turn 12 SceneTurns is 0; when the new scene reports 1, the game stands at turn
        // 13.
        if (turns->TurnsPlayed() != g.SceneTurns) {
            g.Turns += turns->TurnsPlayed() - g.SceneTurns;
            g.SceneTurns = turns->TurnsPlayed();
            if (_options.Checks) CheckTurn(g);
            else if (AfterTurn) AfterTurn(g.Turns);
        }
        // Now and then the app is closed right after seat 0's draw, once the fan is at rest: the
        // record of that moment must bring the drawn hand back.
        if (_options.RestoreEvery > 0 && !g.SavePending && g.Turns - g.DrawRestoreTurn >= _options.RestoreEvery) {
            const GameFlagsRummy& f = game->Flags();
            table::PlayersManagerRummy* players = table::PlayersManagerRummy::GetInstance();
            table::PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr;
            if (f.IsPlayersTurn && f.CardDrawn && f.IsGameActive && !f.GameFinished && human && !human->Arranging()) {
                // The restored table is again just after the draw, so it would meet this condition
                // once more. Noting the turn first is what keeps the tool from reloading the same
                // moment without end.
                g.DrawRestoreTurn = g.Turns;
                g.SavePending = g.RestoreDue = true;
            }
        }
        if (g.SavePending) CheckSavedRecord(g);  // may reload the table: look the game up again
        game = table::GameManagerRummy::GetInstance();
        if (!game) break;
        if (game->Flags().GameFinished) {
            // Noted once, at the first sight of the finish. Unscaled time keeps the limit for the
            // results independent of the chosen speed.
            if (g.FinishedAt < 0) g.FinishedAt = clock.UnscaledTime();
#if RUMMY_SIM_HAS_BOARD
            table::DisplayCardsWithScoreRummy* board = table::DisplayCardsWithScoreRummy::GetInstance();
            const bool results = board && board->IsShown();
#else
            const bool results = game->AllBotShowedCard && game->HumanShowedCard && clock.UnscaledTime() - g.FinishedAt > 10;
#endif
            if (results) {
                CheckEnd(g);
                g.Over = true;
            } else if (clock.UnscaledTime() - g.FinishedAt > kResultsWithin) {
                Violation(g, "a finished game never reached its results");
                break;
            }
        } else if (g.Turns > _options.MaxTurns) {
            // With the default limit of 500 the game is given up at turn 501, as unfinished but
            // without a violation. A game already won is not cut off here, since this branch is
            // for games still running.
            break;
        }
        // FramesRun counts over the life of the application, hence the difference from the game's
        // first frame.
        if (_app->FramesRun() - firstFrame > kFramesPerGame) {
            Violation(g, "the game is stuck");
            break;
        }
    }
    _result.Frames += static_cast<long long>(_app->FramesRun() - firstFrame);
    // Only finished games enter the turn figures, so one given up at the limit does not distort
    // the mean.
    if (g.Over) {
        ++_result.Finished;
        _result.TotalTurns += g.Turns;
        _result.MaxTurns = std::max(_result.MaxTurns, g.Turns);
    } else {
        ++_result.Unfinished;
    }
}

// ---- checks ----

void Simulator::CheckEveryFrame(GameState& g) {
    table::GameManagerRummy* game = table::GameManagerRummy::GetInstance();
    table::PlayersManagerRummy* players = table::PlayersManagerRummy::GetInstance();
    table::TurnHandleRummy* turns = table::TurnHandleRummy::GetInstance();
    if (!game || !players || !turns) return;
    const GameFlagsRummy& f = game->Flags();
    if (!f.GameStarted) return;
    // Hand sizes for the phase: the seat that has drawn holds one card more, and so does the
    // winner (a show is made without a discard).
    const int c = _options.CardsPerHand();
    for (table::PlayerRummy* seat : players->PlayersList) {
        const int i = seat->PlayerIndex();
        // In an indian game the hands hold 13 cards, and the seat whose turn it is holds 14
        // between draw and discard. Once the game is over the 14 belong to the winner instead,
        // whoever's turn it was. Nepali hands hold 10 and 11.
        const bool extra = f.GameFinished ? i == f.WinnerIndex : (f.CardDrawn && i == turns->CurrentTurn);
        const int expected = c + (extra ? 1 : 0);
        const int held = static_cast<int>(seat->Hand.CardList.size());
        if (held != expected) {
            if (g.HandSizeReported) return;
            g.HandSizeReported = true;
            Violation(g, "seat " + std::to_string(i) + " holds " + std::to_string(held) + " cards, expected " +
                             std::to_string(expected) + (f.GameFinished ? " (game over)" : f.CardDrawn ? " (drawn)" : ""));
            return;
        }
    }
}

namespace {

// Every card of the set in exactly one place, with the place's mark; every hand card in exactly
// one of its groups. The first fault, or empty.
std::string CardPlaces(int expectedCards) {
    table::GameManagerRummy* game = table::GameManagerRummy::GetInstance();
    table::PlayersManagerRummy* players = table::PlayersManagerRummy::GetInstance();
    CardManagerRummy& cards = game->Context().Cards;
    const GameFlagsRummy& f = game->Flags();
    const auto& deck = cards.GetDeck();
    if (static_cast<int>(deck.size()) != expectedCards)
        return "the card set holds " + std::to_string(deck.size()) + " cards, expected " + std::to_string(expectedCards);
    // `seen` counts the places a card was found in, and byIndex remembers which object owns an
    // index. Comparing objects and not only indexes exposes a stray card that carries a valid
    // index but is not from this deck.
    std::array<int, 128> seen{};
    std::array<const Card*, 128> byIndex{};
    for (const Card* card : deck) {
        if (card->Index < 0 || card->Index >= 128) return "card index " + std::to_string(card->Index) + " out of range";
        if (byIndex[static_cast<std::size_t>(card->Index)]) return "two cards of index " + std::to_string(card->Index);
        byIndex[static_cast<std::size_t>(card->Index)] = card;
    }
    // The place is named only in a fault's text, so it is not made into a string per card.
    auto place = [&](const Card* card, std::string_view where) -> std::string {
        if (!card || card->Index < 0 || card->Index >= 128 || byIndex[static_cast<std::size_t>(card->Index)] != card)
            return "a card outside the set is in " + std::string(where);
        // Counts the place and reports at once when it is the second, so the message names the
        // later of the two places.
        if (++seen[static_cast<std::size_t>(card->Index)] > 1) return card->ObjectName() + " is also in " + std::string(where);
        return {};
    };
    for (table::PlayerRummy* seat : players->PlayersList) {
        const table::HandRummy& hand = seat->Hand;
        const std::string where = "seat " + std::to_string(hand.PlayerIndex);
        for (const Card* card : hand.CardList) {
            if (std::string e = place(card, where); !e.empty()) return e;
            if (card->ParentListIndex != hand.PlayerIndex)
                return card->ObjectName() + " of " + where + " is marked " + std::to_string(card->ParentListIndex);
            // Counts over all groups, so a card listed twice in one group is found as well as one
            // in two groups or in none.
            int groups = 0;
            for (const CardsGroupRummy* group : hand.GroupList)
                for (const Card* c : group->CardsOfGroup) groups += c == card;
            if (groups != 1) return card->ObjectName() + " of " + where + " is in " + std::to_string(groups) + " groups";
        }
        // The reverse direction: the loop above starts from held cards and would miss a group that
        // contains a card the seat does not hold.
        for (const CardsGroupRummy* group : hand.GroupList)
            for (Card* c : group->CardsOfGroup)
                if (!hand.CardList.Contains(c)) return c->ObjectName() + " is grouped but not held by " + where;
    }
    for (const Card* card : cards.GetShuffleDeck()) {
        if (std::string e = place(card, "the draw pile"); !e.empty()) return e;
        if (card->ParentListIndex != f.DrawPileIndex()) return card->ObjectName() + " of the draw pile is marked " + std::to_string(card->ParentListIndex);
    }
    for (const Card* card : cards.GetAllThrownCards()) {
        if (std::string e = place(card, "the discard pile"); !e.empty()) return e;
        if (card->ParentListIndex != f.ThrownPileIndex()) return card->ObjectName() + " of the discard pile is marked " + std::to_string(card->ParentListIndex);
    }
    // The indicator is a place of its own, so its card must not lie in a pile or a hand as well.
    // Without an indicator nothing is counted here.
    if (const Card* joker = cards.GetJokerCard())
        if (std::string e = place(joker, "the indicator"); !e.empty()) return e;
    // Doubles have been reported by now, so a count other than 1 means a card that is in no place
    // at all.
    for (const Card* card : deck)
        if (seen[static_cast<std::size_t>(card->Index)] != 1) return card->ObjectName() + " (" + std::to_string(card->Index) + ") is nowhere";
    return {};
}

}  // namespace

void Simulator::CheckTurn(GameState& g) {
    table::GameManagerRummy* game = table::GameManagerRummy::GetInstance();
    if (!game) return;
    if (std::string e = CardPlaces(_options.ExpectedCardCount()); !e.empty()) Violation(g, e);
    const GameFlagsRummy& f = game->Flags();
    if (!f.GameFinished) {
        // Only asks for the record check, because the table may still be laying out the fan;
        // CheckSavedRecord waits until the record can be read. With a reload every 10 turns, turns
        // 10, 20 and 30 also ask for a reload.
        g.SavePending = true;
        if (_options.RestoreEvery > 0 && g.Turns % _options.RestoreEvery == 0) g.RestoreDue = true;
    }
    // Called after the checks. With checks off PlayGame makes this call itself, so the hook runs
    // once for a counted step either way.
    if (AfterTurn) AfterTurn(g.Turns);
}

// The record has to parse, be accepted by the table's own validation and match the live table, in
// that order, before it is used for a reload. The first failure is reported and ends the check.
void Simulator::CheckSavedRecord(GameState& g) {
    table::GameManagerRummy* game = table::GameManagerRummy::GetInstance();
    table::PlayersManagerRummy* players = table::PlayersManagerRummy::GetInstance();
    if (!game || !players) return;
    // A finished game has no record left to compare, so both requests are dropped.
    if (game->Flags().GameFinished) {
        g.SavePending = g.RestoreDue = false;
        return;
    }
    // The table skips its write while the human's fan is laid out (the layout's end writes it)
    // and while a bot's winning card flies to its seat (the show ends the game).
    table::PlayerRummy* human = players->GetHumanPlayer();
    // SavePending stays set on these early returns, so PlayGame comes back here in a later round.
    if (human && human->Arranging()) return;
    if (table::TurnHandleRummy* turns = table::TurnHandleRummy::GetInstance();
        turns && turns->BotShowPending())
        return;
    g.SavePending = false;
    const std::string text = Preferences::Current().GetString(table::SaveStateHandlerRummy::SaveKey, "");
    std::string error;
    const std::optional<table::SaveStateRummy> saved = table::SaveRecordReaderRummy::Parse(text, &error);
    if (!saved) {
        Violation(g, "the saved game does not parse: " + error);
        return;
    }
    // The validation returns a reason for refusal, so an empty result means the record is
    // accepted.
    if (std::optional<std::string> bad = table::SaveStateHandlerRummy::ValidateSaveState(*saved)) {
        Violation(g, "the saved game is refused: " + *bad);
        return;
    }
    const table::SaveStateRummy live = LiveTable();
    if (std::string d = Difference(live, *saved); !d.empty()) {
        Violation(g, "the saved game differs from the table: " + d);
        return;
    }
    // The piles and hands in their exact order too (the record keeps them so).
    if (live.ShuffledCardList != saved->ShuffledCardList) Violation(g, "the saved draw pile is out of order");
    if (g.RestoreDue) {
        g.RestoreDue = false;
        ReloadFromSave(g);
    }
}

// Takes a picture of the live table, puts the static values back as a new process would have them,
// loads the scene and expects the same picture again.
bool Simulator::ReloadFromSave(GameState& g) {
    const table::SaveStateRummy before = LiveTable();
    // A new process: the values that survive a scene reload are back to their start, and the
    // rate is the lobby's, not this table's.
    table::GameManagerRummy::IsFirstGame = true;
    table::PlayersManagerRummy::NumberOfPlayers = 0;
    // Variant and rate are set without regard to the game in progress, so the right ones must come
    // from the record. At rate 10 the lobby value becomes 11, and if the restore did not bring
    // back 10, Difference would report LastGameRate.
    table::GameManagerRummy::CountryGameType = GameVariantRummy::Indian;
    ZeltoConstants::GameRate = _options.Rate + 1;
    // Paused during the load so that seat 0 makes no move in the loading frame; the table would
    // otherwise differ from the picture taken before.
    gPauseAutoPlayer = true;
    LoadTable();
    gPauseAutoPlayer = false;
    ++_result.Restores;
    // The new scene counts from zero, while g.Turns goes on.
    g.SceneTurns = 0;
    table::SaveStateHandlerRummy* save = table::SaveStateHandlerRummy::GetInstance();
    table::AutoPlayerRummy* player = FindAutoPlayer();
    if (player) player->Paused = false;
    // The player wakes the loop only from its own frames: give it one to look at the table.
    _app->GetEngine().RequestFrame();
    if (!save || !save->SavedDatLoaded) {
        Violation(g, "the saved game did not load");
        return false;
    }
    if (std::string d = Difference(before, LiveTable()); !d.empty()) {
        Violation(g, "the restored table differs: " + d);
        return false;
    }
    return true;
}

void Simulator::CheckEnd(GameState& g) {
    table::GameManagerRummy* game = table::GameManagerRummy::GetInstance();
    table::PlayersManagerRummy* players = table::PlayersManagerRummy::GetInstance();
    const GameFlagsRummy& f = game->Flags();
    const int n = static_cast<int>(players->PlayersList.size());
    const int w = f.WinnerIndex;
    // Tested before the winner is used as an index below.
    if (w < 0 || w >= n) {
        Violation(g, "winner " + std::to_string(w) + " is no seat");
        return;
    }
    ++_result.WinsPerSeat[static_cast<std::size_t>(w)];
    if (std::string e = CardPlaces(_options.ExpectedCardCount()); !e.empty()) Violation(g, "at the end: " + e);
    long long botPoints = 0;
    for (table::PlayerRummy* seat : players->PlayersList) {
        const table::HandRummy& h = seat->Hand;
        const int p = h.playerPoint;
        const std::string who = "seat " + std::to_string(h.PlayerIndex);
        if (h.PlayerIndex == w) {
            if (p != 0) Violation(g, "the winner, " + who + ", has " + std::to_string(p) + " points");
        } else {
            if (p < 0 || p > 80) Violation(g, who + " ends with " + std::to_string(p) + " points");
            // Without a pure run a loser pays the full 80, however good the other groups are.
            if (!h.PureSeqFound && p != 80) Violation(g, who + " has no pure run but " + std::to_string(p) + " points");
        }
        if (h.PlayerIndex != 0) botPoints += p;
    }
    const int rate = _options.Rate;
    // Seat 0 collects from all bots when it wins and otherwise pays its own points, whichever bot
    // won. At rate 10, a win over bots with 20, 35 and 80 points must bring 1350 coins; a loss
    // with 42 points must cost 420.
    const long long expected = w == 0 ? rate * botPoints : -static_cast<long long>(rate) * players->GetHumanPlayer()->Hand.playerPoint;
    const long long change = static_cast<long long>(Coins()) - g.CoinsBefore;
    if (change != expected)
        Violation(g, "seat 0's coins changed by " + std::to_string(change) + ", the settlement says " + std::to_string(expected));
    if (change > 0) _result.CoinsWon += change;
    else _result.CoinsLost += -change;
    // Compares with the value read before the game, so a game counted twice, for instance around a
    // reload, shows up just like one not counted at all.
    auto stat = [&](EPlayerStats s, int before, int by, const char* name) {
        const int now = Profile::GetPlayerStats(s);
        if (now != before + by)
            Violation(g, std::string(name) + " went from " + std::to_string(before) + " to " + std::to_string(now) +
                             " in one game");
    };
    stat(EPlayerStats::games_played, g.PlayedBefore, 1, "games played");
    stat(EPlayerStats::games_completed, g.CompletedBefore, 1, "games completed");
    stat(EPlayerStats::games_won, g.WonBefore, w == 0 ? 1 : 0, "games won");
    // The table must have deleted the record by itself; otherwise the next start would find a game
    // that is already settled.
    if (table::SaveStateHandlerRummy::SaveDataExists()) Violation(g, "the saved game outlived its game");
}

}  // namespace sim
