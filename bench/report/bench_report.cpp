// The report window for a child with a year of daily play (365 days of 40
// events, up to today) in a book folder with the shipped Zorbly.txt: the
// folder read (journal, books, summary), the window made, shown and drawn,
// charts and puzzle pictures included (goal: under 300 ms), set beside its
// parts measured in the same run: the folder read alone, and the journal
// read alone.
#include "build_paths.h"
#include "journal/journal.h"
#include "pieces/piece_set.h"
#include "report/report_source.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace zorbly {
namespace {

constexpr qint64 kDay = 86'400'000;
constexpr qint64 kNow = 1797343200000; // 2026-12-15 14:00 UTC

QTemporaryDir *g_folder = nullptr;
PieceSet *g_pieces = nullptr;

// A year up to today: each day a session of 40 events at about four in the
// afternoon, nine puzzles a day in the books' order and a tenth left after
// a miss. Every other puzzle is found after a miss on a square of its own,
// every seventh with Show Me.
void WriteAYear(const QString &path) {
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
    int n = 0;
    for (int d = 364; d >= 0; --d) {
        qint64 t = kNow - d * kDay + 2 * 3'600'000;
        JournalRecord start;
        start.event = JournalEvent::SessionStart;
        start.timeMs = t;
        start.player = "Ada";
        start.machine = "room-1";
        out << FormatJournalLine(start);
        for (int p = 0; p < 9; ++p, ++n) {
            JournalRecord record;
            record.file = "Zorbly.txt";
            record.book = n / 10 % 5 + 1;
            record.puzzle = n % 10 + 1;
            record.event = JournalEvent::Shown;
            record.timeMs = t += 2000;
            out << FormatJournalLine(record);
            const bool miss = n % 2 == 1;
            const bool showMe = n % 7 == 3;
            record.event = miss ? JournalEvent::Click : JournalEvent::ShowMe;
            record.square =
                std::string(1, static_cast<char>('a' + n % 6)) + static_cast<char>('4' + n % 5);
            record.piece = "";
            record.timeMs = t += 8000;
            if (miss || showMe)
                out << FormatJournalLine(record);
            record.event = JournalEvent::Click;
            record.square = "d5";
            record.right = true;
            record.piece = "Q";
            record.timeMs = t += 4000;
            out << FormatJournalLine(record);
            record.event = JournalEvent::Finished;
            record.mark = " ";
            record.misses = miss ? 1 : 0;
            record.tries = record.misses + 1;
            record.showedMe = showMe;
            record.seconds = 14;
            record.timeMs = t += 500;
            out << FormatJournalLine(record);
            if (!miss && !showMe) { // a fourth line: each day holds 40 events
                record.event = JournalEvent::Shown;
                record.timeMs = t += 100;
                out << FormatJournalLine(record);
            }
        }
        // The last puzzle of the day is left after a miss.
        JournalRecord left;
        left.file = "Zorbly.txt";
        left.book = n / 10 % 5 + 1;
        left.puzzle = n % 10 + 1;
        left.event = JournalEvent::Shown;
        left.timeMs = t += 2000;
        out << FormatJournalLine(left);
        left.event = JournalEvent::Click;
        left.square = "a4";
        left.timeMs = t += 5000;
        out << FormatJournalLine(left);
        JournalRecord end;
        end.event = JournalEvent::SessionEnd;
        end.timeMs = t += 1000;
        out << FormatJournalLine(end);
    }
}

void OpenAndDraw() {
    auto window =
        std::make_unique<ReportWindow>(LoadReportInput("Ada", g_folder->path(), *g_pieces, kNow));
    window->show();
    QCoreApplication::processEvents();
    // Everything on the first screen, and both charts whether scrolled
    // into view or not.
    benchmark::DoNotOptimize(window->grab().cacheKey());
    for (QChartView *chart : window->findChildren<QChartView *>())
        benchmark::DoNotOptimize(chart->grab().cacheKey());
}

void BM_ReportWindowForAYear(benchmark::State &state) {
    for (auto _ : state)
        OpenAndDraw();
}
BENCHMARK(BM_ReportWindowForAYear)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadReportInputForAYear(benchmark::State &state) {
    for (auto _ : state) {
        const ReportInput input = LoadReportInput("Ada", g_folder->path(), *g_pieces, kNow);
        if (input.summary.days.size() != 365)
            state.SkipWithError("the year did not read back whole");
        benchmark::DoNotOptimize(input.summary.puzzles.size());
    }
}
BENCHMARK(BM_LoadReportInputForAYear)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadTheJournalAlone(benchmark::State &state) {
    const std::string path = QFile::encodeName(g_folder->filePath("journal.jsonl")).toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadJournal(path).records.size());
}
BENCHMARK(BM_ReadTheJournalAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zorbly

static double CpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says so for every window it cannot size by hints.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        if (!message.contains("propagateSizeHints"))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    zorbly::PieceSet pieces(ZORBLY_SOURCE_DIR "/assets/pieces/standard");
    if (!folder.isValid() || !pieces.problems().isEmpty() ||
        !QFile::copy(ZORBLY_SOURCE_DIR "/assets/books/Zorbly.txt", folder.filePath("Zorbly.txt"))) {
        std::fprintf(stderr, "bench_report: no scratch folder, pieces or book\n");
        return 1;
    }
    zorbly::WriteAYear(folder.filePath("journal.jsonl"));
    zorbly::g_folder = &folder;
    zorbly::g_pieces = &pieces;
    std::printf("A year of play: %lld bytes of journal\n",
                static_cast<long long>(QFileInfo(folder.filePath("journal.jsonl")).size()));
    // The first window of a run also loads what Qt loads once (fonts, styles):
    // the program has done most of that for its own windows before a
    // grown-up opens the report, so a plain window with a text is drawn
    // first and timed on its own.
    {
        QElapsedTimer warm;
        const double cpuBefore = CpuMs();
        warm.start();
        QLabel label("Zorbly Chess");
        label.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(label.grab().cacheKey());
        std::printf("A first window with a text: %.1f ms (%.1f ms CPU)\n",
                    warm.nsecsElapsed() / 1e6, CpuMs() - cpuBefore);
    }
    QElapsedTimer first;
    const double cpuBefore = CpuMs();
    first.start();
    zorbly::OpenAndDraw();
    std::printf("The first report window of the run: %.1f ms (%.1f ms CPU)\n",
                first.nsecsElapsed() / 1e6, CpuMs() - cpuBefore);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
