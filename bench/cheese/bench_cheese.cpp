// The cheese's mind: how long the mate tables take to build (both must be
// ready within a second of opening the game), what they keep in memory, and
// how long the cheese takes to answer.
#include "cheese/cheese_mind.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace zorbly::cheese;
using zorbly::rules::Position;
using zorbly::rules::Side;

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_BuildTable(benchmark::State &state) {
    const Ending ending = state.range(0) == 0 ? Ending::Queen : Ending::Rook;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const MateTable table(ending);
        bytes = table.memoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(ending == Ending::Queen ? "queen" : "rook");
    state.counters["table_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Both tables, as the game opens; the peak resident size of the process
// (which includes the build's move lists) once built.
void BM_BuildBothTables(benchmark::State &state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const MateTable queen(Ending::Queen), rook(Ending::Rook);
        bytes = queen.memoryBytes() + rook.memoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["tables_bytes"] = static_cast<double>(bytes);
    state.counters["peak_rss_kib"] = static_cast<double>(PeakResidentKiB());
}
BENCHMARK(BM_BuildBothTables)->Unit(benchmark::kMillisecond);

// The clever cheese (the one that looks at every reply) in every position
// of the rook's table with the cheese to move, one after another.
void BM_CheeseAnswer(benchmark::State &state) {
    const MateTable table(Ending::Rook);
    std::vector<Position> positions;
    for (int k : MateTable::Squares())
        for (int r : MateTable::Squares())
            for (int b : MateTable::Squares()) {
                const std::optional<Position> position =
                    TablePosition(Ending::Rook, k, r, b, Side::Black);
                if (position && table.lookup(*position).kind != Outcome::Kind::NotInTable)
                    positions.push_back(*position);
            }
    std::mt19937 random(1);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChooseCheeseMove(table, positions[next], Level::Clever, random));
        next = (next + 1) % positions.size();
    }
}
BENCHMARK(BM_CheeseAnswer)->Unit(benchmark::kMicrosecond);

} // namespace
