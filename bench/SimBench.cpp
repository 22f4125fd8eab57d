// Whole games through the table scene, seat 0 played automatically: games per second on one core
// for 2 to 5 seats. Each iteration is one game; the table is reloaded for every game as in play.
// "checked" runs every check of rummy-sim after every turn and reloads the table from its saved
// game every ten turns; "bare" plays the same games and looks only at their ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "tools/rummy-sim/Simulator.h"

namespace {

void Games(benchmark::State& state, bool checked) {
    sim::SimOptions o;
    o.Seats = static_cast<int>(state.range(0));
    o.Seed = 1;
    o.MaxTurns = 500;
    o.RestoreEvery = checked ? 10 : 0;
    o.Checks = checked;
    // The stores on a memory file system when there is one: the figure is the table's work on
    // the core, not the disk's flushes (every save is a committed write).
    std::string shm;
    if (std::filesystem::is_directory("/dev/shm")) {
        shm = "/dev/shm/rummy-sim-bench-XXXXXX";
        if (mkdtemp(shm.data())) o.DataDir = shm;
        else shm.clear();
    }
    auto simulator = std::make_unique<sim::Simulator>(o);
    for (auto _ : state) simulator->Run(1);
    const sim::SimResult& r = simulator->Result();
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["unfinished%"] = r.Games > 0 ? 100.0 * r.Unfinished / r.Games : 0;
    state.counters["turns"] = r.MeanTurns();
    state.counters["violations"] = static_cast<double>(r.Violations.size());
    simulator.reset();
    if (!shm.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(shm, ec);
    }
}

void BM_GamesChecked(benchmark::State& state) { Games(state, true); }
void BM_GamesBare(benchmark::State& state) { Games(state, false); }

BENCHMARK(BM_GamesChecked)->DenseRange(2, 5)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_GamesBare)->DenseRange(2, 5)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
