// The lesson solver over every shipped unit: each level read and solved to
// its fewest moves, as zorbly-book lessons check does (goal: under 2 s for
// all of them).
#include "build_paths.h"
#include "lessons/lesson_solver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using namespace zorbly::lessons;

// A unit that cannot be read is reported on stderr and left out, so the result can be shorter than
// UnitNames(). Callers that need them all must compare the sizes.
std::vector<LessonUnit> ShippedUnits() {
    std::vector<LessonUnit> units;
    for (const std::string &name : UnitNames()) {
        const UnitReading reading =
            ReadUnitFile(std::string(ZORBLY_SOURCE_DIR) + "/assets/lessons/" + name + ".txt");
        if (reading.unit)
            units.push_back(*reading.unit);
        else
            std::fprintf(stderr, "%s: %s\n", name.c_str(), reading.damage.text().c_str());
    }
    return units;
}

void BM_SolveEveryShippedLevel(benchmark::State &state) {
    const std::vector<LessonUnit> units = ShippedUnits();
    // Solving fewer units would give a flattering time, so the benchmark stops before its loop if
    // one is missing.
    if (units.size() != UnitNames().size()) {
        state.SkipWithError("a shipped unit cannot be read");
        return;
    }
    long levels = 0, positions = 0;
    for (auto _ : state) {
        // Starting again on each pass makes the counters describe one pass, not the sum over all
        // iterations.
        levels = positions = 0;
        for (const LessonUnit &unit : units)
            for (const LessonLevel &level : unit.levels) {
                const Solution solution = Solve(level);
                benchmark::DoNotOptimize(solution.moves.data());
                ++levels;
                positions += solution.positions;
            }
    }
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_SolveEveryShippedLevel)->Unit(benchmark::kMillisecond);

// The shipped level whose search visits the most positions, alone.
void BM_SolveHardestLevel(benchmark::State &state) {
    // hardest points into these units, so the vector must stay alive and unchanged until the end.
    const std::vector<LessonUnit> units = ShippedUnits();
    const LessonLevel *hardest = nullptr;
    // Starting below zero lets even a level with 0 positions be chosen; on a tie the earlier level
    // stays.
    long most = -1;
    for (const LessonUnit &unit : units)
        for (const LessonLevel &level : unit.levels) {
            // This search for the hardest level runs before the timed loop and adds nothing to the
            // result.
            const long positions = Solve(level).positions;
            if (positions > most) {
                most = positions;
                hardest = &level;
            }
        }
    // Still null only when no level was read at all. A single unreadable unit merely narrows the
    // choice.
    if (!hardest) {
        state.SkipWithError("no shipped level");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Solve(*hardest).moves.data());
    state.SetLabel(hardest->title());
    state.counters["positions"] = static_cast<double>(most);
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
