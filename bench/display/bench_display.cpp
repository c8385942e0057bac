// How fast the play window paints and glides, against the floor of copying
// the same bytes with memcpy, and against the same composition done with
// QPainter's raster-op modes. Prints the processor before the table and the
// ratios after it: the floor is the C library's memcpy, whose speed differs
// much more between processors than the painter's, so a ratio means little
// without the processor it was measured on.
#include "pieces/piece_set.h"
#include "platform/data_folder.h"
#include "play/board_render.h"
#include "play/window_profile.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zorbly;

const PieceSet &Pieces() {
    static const PieceSet pieces(DataFolder() + "/pieces/standard");
    return pieces;
}

// Every square the play window shows holds a piece, all twelve codes in turn.
Board FullBoard() {
    Board b;
    b.ClearBoard();
    const std::string codes = "cqrbkpCQRBKP";
    std::size_t i = 0;
    for (int rank = 4; rank <= 8; ++rank)
        for (int file = 1; file <= 6; ++file)
            b.at(rank, file) = codes[i++ % codes.size()];
    return b;
}

struct Painter {
    Board board = FullBoard();
    StillBoard still{WindowProfile::Play(), board, Pieces()};
    BoardView &display = still.display();
};

// Bytes a painting moves: two whole-board copies and, for each piece, the
// mask and the image copy clipped to the board.
std::size_t PaintBytes(const Painter &p) {
    const int w = p.display.PicBoard.width(), h = p.display.PicBoard.height();
    std::size_t bytes = 2u * static_cast<std::size_t>(w * h) * 4;
    for (int f = 1; f <= 8; ++f)
        for (int r = 1; r <= 8; ++r) {
            const PiecePair *pair = Pieces().pair(p.board.at(r, f));
            if (!pair)
                continue;
            const int x = 92 * (f - 1) - 5, y = 92 * (8 - r) - 102;
            const QRect src(x, y, std::min(96, pair->image.width() - 1),
                            std::min(240, pair->image.height() - 1));
            const QRect visible = src & QRect(0, 0, w, h);
            bytes += 2u * static_cast<std::size_t>(visible.width() * visible.height()) * 4;
        }
    return bytes;
}

void BM_ShowCBoard(benchmark::State &state) {
    Painter p;
    for (auto _ : state) {
        p.display.ShowCBoard();
        benchmark::DoNotOptimize(p.display.PicBoard.image().constBits());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PaintBytes(p)));
}

void BM_MemcpyOfAPainting(benchmark::State &state) {
    Painter p;
    const std::size_t bytes = PaintBytes(p);
    std::vector<char> a(bytes), b(bytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_QPainterPainting(benchmark::State &state) {
    Painter p;
    QImage back = p.display.picBack.image();
    QImage work(back.size(), QImage::Format_RGB32);
    QImage board(back.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter w(&work);
        w.setCompositionMode(QPainter::CompositionMode_Source);
        w.drawImage(0, 0, back);
        for (int f = 1; f <= 8; ++f)
            for (int r = 1; r <= 8; ++r) {
                const PiecePair *pair = Pieces().pair(p.board.at(r, f));
                if (!pair)
                    continue;
                const int x = 92 * (f - 1) - 5, y = 92 * (8 - r) - 102;
                const QRect from(1, 1, 96, 240);
                w.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                w.drawImage(QPoint(x, y), pair->mask.image(), from);
                w.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                w.drawImage(QPoint(x, y), pair->image.image(), from);
            }
        w.setCompositionMode(QPainter::CompositionMode_Source);
        w.setPen(Qt::black);
        w.drawRect(0, 0, work.width() - 1, work.height() - 1);
        w.end();
        QPainter b(&board);
        b.setCompositionMode(QPainter::CompositionMode_Source);
        b.drawImage(0, 0, work);
        b.end();
        benchmark::DoNotOptimize(board.constBits());
    }
}

// One glide frame: snapshot into the buffer, the clip masked, buffer onto the board.
void BM_FloatPieceFrame(benchmark::State &state) {
    Painter p;
    p.display.ShowCBoard();
    p.display.CopyPieceToClip("q");
    Surface &work = p.display.picWork;
    Surface &shown = p.display.PicBoard;
    Surface &snapshot = p.display.picWorkBoard;
    const int w = shown.width(), h = shown.height();
    // What a glide does first: the board as shown, without the moving piece.
    snapshot.resize(w, h);
    BitBlt(snapshot, 0, 0, w, h, shown, 0, 0, RasterOp::SrcCopy);
    for (auto _ : state) {
        BitBlt(work, 0, 0, w, h, snapshot, 0, 0, RasterOp::SrcCopy);
        DrawMasked(work, 200, 100, 96, 240, p.display.picPieceClip.mask,
                   p.display.picPieceClip.image, 1, 1);
        BitBlt(shown, 0, 0, w, h, work, 0, 0, RasterOp::SrcCopy);
        benchmark::DoNotOptimize(shown.image().constBits());
    }
}

void BM_MemcpyOfAFrame(benchmark::State &state) {
    Painter p;
    const int w = p.display.PicBoard.width(), h = p.display.PicBoard.height();
    const std::size_t bytes = (2u * static_cast<std::size_t>(w * h) + 2u * 96u * 201u) * 4u;
    std::vector<char> a(bytes), b(bytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ShowCBoard);
BENCHMARK(BM_MemcpyOfAPainting);
BENCHMARK(BM_QPainterPainting);
BENCHMARK(BM_FloatPieceFrame);
BENCHMARK(BM_MemcpyOfAFrame);

// Keeps each benchmark's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const auto &run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// "AMD EPYC (family 26, model 2), 2 logical processors", from /proc/cpuinfo;
// the model name alone, as a virtual machine may report it, can hide the
// generation.
std::string ProcessorModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, name, family, model;
    int processors = 0;
    auto value = [](const std::string &l) {
        const auto colon = l.find(':');
        const auto start = l.find_first_not_of(" \t", colon + 1);
        return colon == std::string::npos || start == std::string::npos ? std::string()
                                                                        : l.substr(start);
    };
    while (std::getline(cpuinfo, line)) {
        const std::string key = line.substr(0, line.find_first_of("\t:"));
        if (key == "processor")
            ++processors;
        else if (key == "model name" && name.empty())
            name = value(line);
        else if (key == "cpu family" && family.empty())
            family = value(line);
        else if (key == "model" && model.empty())
            model = value(line);
    }
    if (name.empty())
        return "unknown processor";
    std::string text = name;
    if (!family.empty() && !model.empty())
        text += " (family " + family + ", model " + model + ")";
    return text + ", " + std::to_string(processors) + " logical processors";
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Processor: %s\n", ProcessorModel().c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto &t = reporter.times;
    auto ratio = [&](const char *a, const char *b) {
        return t.count(a) && t.count(b) && t[b] > 0 ? t[a] / t[b] : 0.0;
    };
    std::printf("\nOn %s:\n", ProcessorModel().c_str());
    std::printf("ShowCBoard / memcpy of the same bytes: %.2f (goal: at most 2)\n",
                ratio("BM_ShowCBoard", "BM_MemcpyOfAPainting"));
    std::printf("ShowCBoard / QPainter composition:     %.2f (goal: below 1)\n",
                ratio("BM_ShowCBoard", "BM_QPainterPainting"));
    std::printf("FloatPiece frame / memcpy:             %.2f (goal: at most 2)\n",
                ratio("BM_FloatPieceFrame", "BM_MemcpyOfAFrame"));
    benchmark::Shutdown();
    return 0;
}
