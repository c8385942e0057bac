// How fast the board's rectangle copies are. Every painted frame copies the
// whole play-window board twice and draws each piece through its mask, and a
// glide paints such frames every few milliseconds.
//   SRCCOPY of the 553 x 457 board   against memcpy of the same bytes (goal: within 2x)
//   masked draw of a 96 x 240 pair   against QPainter's raster-op composition (goal: faster)
#include "platform/surface.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using zorbly::BitBlt;
using zorbly::RasterOp;
using zorbly::Surface;

constexpr int kBoardW = 553, kBoardH = 457;
constexpr int kPieceW = 96, kPieceH = 240;

Surface noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, random());
    return s;
}

// A figure on black and its black-on-white silhouette.
struct Pair {
    Surface image{kPieceW, kPieceH, qRgb(0, 0, 0)};
    Surface mask{kPieceW, kPieceH, qRgb(255, 255, 255)};
    Pair() {
        const Surface colours = noise(kPieceW, kPieceH, 3);
        for (int y = 100; y < 230; ++y) {
            const int half = 10 + (y - 100) / 4;
            mask.fillRect(48 - half, y, 48 + half, y, qRgb(0, 0, 0));
            BitBlt(image, 48 - half, y, 2 * half + 1, 1, colours, 48 - half, y, RasterOp::SrcCopy);
        }
    }
};

void BM_BitBltSrcCopyBoard(benchmark::State &state) {
    const Surface src = noise(kBoardW, kBoardH, 1);
    Surface dst(kBoardW, kBoardH);
    for (auto _ : state) {
        BitBlt(dst, 0, 0, kBoardW, kBoardH, src, 0, 0, RasterOp::SrcCopy);
        benchmark::DoNotOptimize(dst.image().constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBoardW * kBoardH * 4);
}
BENCHMARK(BM_BitBltSrcCopyBoard);

void BM_MemcpyBoard(benchmark::State &state) {
    const std::size_t bytes = std::size_t(kBoardW) * kBoardH * 4;
    std::vector<unsigned char> src(bytes, 7), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_MemcpyBoard);

void BM_MaskedDrawBitBlt(benchmark::State &state) {
    const Pair pair;
    Surface board = noise(kBoardW, kBoardH, 2);
    for (auto _ : state) {
        BitBlt(board, 200, 150, kPieceW, kPieceH, pair.mask, 0, 0, RasterOp::SrcAnd);
        BitBlt(board, 200, 150, kPieceW, kPieceH, pair.image, 0, 0, RasterOp::SrcInvert);
        benchmark::DoNotOptimize(board.image().constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MaskedDrawBitBlt);

void BM_MaskedDrawQPainter(benchmark::State &state) {
    const Pair pair;
    QImage board = noise(kBoardW, kBoardH, 2).image().copy();
    // One painter for the whole run: a frame would open one for all pieces.
    QPainter painter(&board);
    for (auto _ : state) {
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(QPoint(200, 150), pair.mask.image());
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(QPoint(200, 150), pair.image.image());
        benchmark::DoNotOptimize(board.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MaskedDrawQPainter);

// Keeps each benchmark's time per operation (the median when repeated), to
// print the ratios at the end. Both clocks are kept: on a busy machine the
// wall-clock times wander, the processor times much less.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            Times &t = m_times[run.run_name.function_name];
            if (t.fromMedian && !median)
                continue;
            const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            t = {run.GetAdjustedRealTime() * toNs, run.GetAdjustedCPUTime() * toNs, median};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char *what, const std::string &a, const std::string &b,
                    const char *goal) const {
        const auto x = m_times.find(a), y = m_times.find(b);
        if (x == m_times.end() || y == m_times.end() || y->second.real <= 0 || y->second.cpu <= 0)
            return;
        std::printf("%-32s wall %5.2f  cpu %5.2f   (%s)\n", what, x->second.real / y->second.real,
                    x->second.cpu / y->second.cpu, goal);
    }

private:
    struct Times {
        double real = 0, cpu = 0;
        bool fromMedian = false;
    };
    std::map<std::string, Times> m_times;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios of time per operation (first / second):\n");
    reporter.printRatio("BitBlt SRCCOPY board / memcpy", "BM_BitBltSrcCopyBoard", "BM_MemcpyBoard",
                        "goal: below 2");
    reporter.printRatio("masked draw BitBlt / QPainter", "BM_MaskedDrawBitBlt",
                        "BM_MaskedDrawQPainter", "goal: below 1");
    benchmark::Shutdown();
    return 0;
}
