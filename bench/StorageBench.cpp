// The cost of what a game stores: one committed save of the game in progress (its text and its
// commit, for records of two to five seats), the count of a game played at its first save, and
// the settlement at the end of a game (coins, statistics file and the saved game's deletion in
// one save batch). The stores live on a memory file system when there is one, so the figures are
// the work on the core, not the disk's flushes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveBatch.h"
#include "progression/Currency.h"
#include "progression/EPlayerStats.h"
#include "progression/Profile.h"
#include "progression/UserDataManager.h"
#include "table/SaveStateHandlerRummy.h"

namespace {

// A data folder of its own, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "rummy-storage-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
        EngineLog::SetEchoToStderr(false);
        DataFolder::SetPath(_path);
        Preferences::SetCurrent(Preferences::OpenInDataFolder());
        Profile::ResetForTests();
        Currency::ResetForTests();
    }
    ~BenchFolder() {
        Preferences::SetCurrent(nullptr);
        Profile::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    std::filesystem::path _path;
};

// A record as a two-pack game keeps it mid-game: 13 cards a seat in four groups, the rest of
// the 108 cards in the draw and discard piles.
table::SaveStateRummy Record(int seats, int turn) {
    table::SaveStateRummy s;
    int card = turn % 7;
    const auto next = [&] { return card++ % 108; };
    for (int i = 0; i < seats; ++i) {
        table::PlayerStateRummy& p = s.PlayersList.emplace_back();
        p.Index = i;
        p.BotProfileIndex = 3 + i;
        static constexpr const char* kTypes[] = {"PureSequence", "ImpureSequence", "Set", "InvalidGroup"};
        for (int g = 0; g < 4; ++g) {
            table::SingleGroupData& group = p.ListOfGroups.emplace_back();
            group.GroupIndex = g;
            group.GroupType = kTypes[g];
            for (int k = 0; k < (g == 3 ? 4 : 3); ++k) {
                const int c = next();
                group.CardGroup.push_back(c);
                p.CardList.push_back(c);
            }
        }
    }
    while (card < 107) s.ShuffledCardList.push_back(next());
    s.ThrownCardList = {next()};
    s.JokerCardIndex = 107;
    s.GameType = "indian";
    s.PlayerTurn = turn % seats;
    s.GameStarted = true;
    s.PlayerNumber = seats;
    s.LastGameRate = 10;
    return s;
}

// One save of the game in progress: the record's text by the writer the game keeps, padded to
// its stored size as the game pads it, and its committed write. Two records take turns, so every
// save writes (and every seat is written again).
void BM_SaveGameInProgress(benchmark::State& state) {
    BenchFolder folder;
    const int seats = static_cast<int>(state.range(0));
    const table::SaveStateRummy records[] = {Record(seats, 0), Record(seats, 1)};
    table::SaveStateHandlerRummy::RecordTextKeeper writer;
    std::size_t storedSize = 0;
    std::size_t bytes = 0;
    int turn = 0;
    for (auto _ : state) {
        const std::string& text = writer.WritePadded(records[turn++ & 1], {}, storedSize);
        Preferences::Current().SetString(table::SaveStateHandlerRummy::SaveKey, text);
        bytes = text.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveGameInProgress)->DenseRange(2, 5)->Unit(benchmark::kMicrosecond);

// The whole record's text alone, written afresh.
void BM_RecordText(benchmark::State& state) {
    const table::SaveStateRummy record = Record(static_cast<int>(state.range(0)), 0);
    std::string text;
    for (auto _ : state) {
        table::SaveStateHandlerRummy::WriteRecordText(record, text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_RecordText)->Arg(4)->Unit(benchmark::kMicrosecond);

// A game counted as played at its first save, outside any batch: the statistics file written
// whole and atomically, and the analytics line.
void BM_CountGamePlayed(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        UserDataManager::IncrementGameStarted();
        Analytics::LogEvent("rummy_played", {{"total_played", Profile::GetPlayerStats(EPlayerStats::games_played)}});
    }
}
BENCHMARK(BM_CountGamePlayed)->Unit(benchmark::kMicrosecond);

// The end of a game as the table settles it: a saved game to delete, the coins, four counts in
// the statistics file, all in one batch.
void BM_SettleEndOfGame(benchmark::State& state) {
    BenchFolder folder;
    const std::string text = table::SaveStateHandlerRummy::RecordText(Record(4, 0));
    for (auto _ : state) {
        state.PauseTiming();
        Preferences::Current().SetString(table::SaveStateHandlerRummy::SaveKey, text);
        state.ResumeTiming();
        SaveBatch batch;
        Currency::IncreaseCurrency(ECurrency::coin, 120);
        Profile::IncreasePlayerStats(EPlayerStats::games_won, 1);
        Profile::IncreasePlayerStats(EPlayerStats::xp, 10);
        Profile::IncreasePlayerStats(EPlayerStats::games_completed, 1);
        Profile::IncreasePlayerStats(EPlayerStats::point_won, 40);
        Preferences::Current().DeleteKey(table::SaveStateHandlerRummy::SaveKey);
    }
}
BENCHMARK(BM_SettleEndOfGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
