// What the program does before its splash that a bare Qt window does not:
// rendering the twelve piece pictures from their SVG drawings (the program
// makes its PieceSet when it starts, before the splash is shown).
#include "pieces/piece_set.h"
#include "platform/data_folder.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_LoadPieceSet(benchmark::State &state) {
    const QString folder = zorbly::DataFolder() + QStringLiteral("/pieces/standard");
    for (auto _ : state) {
        zorbly::PieceSet pieces(folder);
        benchmark::DoNotOptimize(pieces);
    }
}
BENCHMARK(BM_LoadPieceSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
