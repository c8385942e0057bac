// Nodes per second of the rules' move generator: perft (every legal move,
// played, to a fixed depth) from the standard positions, and on the play
// window's part of the board.
#include "rules/chess_rules.h"

#include <benchmark/benchmark.h>

namespace {

using zorbly::rules::BoardArea;
using zorbly::rules::Perft;
using zorbly::rules::Position;

void RunPerft(benchmark::State &state, const Position &position) {
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        const std::uint64_t counted = Perft(position, depth);
        benchmark::DoNotOptimize(counted);
        nodes += counted;
    }
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void BM_PerftStart(benchmark::State &state) {
    RunPerft(state, Position::Start());
}
BENCHMARK(BM_PerftStart)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PerftKiwipete(benchmark::State &state) {
    RunPerft(state, *Position::FromFen(
                        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"));
}
BENCHMARK(BM_PerftKiwipete)->Arg(3)->Unit(benchmark::kMillisecond);

// King and queen against the cheese on the 6x5 play board: the endgame the
// lessons' tables are built from.
void BM_PerftPlayBoard(benchmark::State &state) {
    Position position = *Position::FromFen("4k3/8/8/2Q5/2K5/8/8/8 w - - 0 1");
    position.setArea(BoardArea::PlayBoard());
    RunPerft(state, position);
}
BENCHMARK(BM_PerftPlayBoard)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
