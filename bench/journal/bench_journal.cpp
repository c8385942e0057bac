// The journal's costs: appending one line as a child clicks (goal: under
// 1 ms), set beside a bare write of the same bytes to the same kind of file;
// reading a year of daily play (365 days of 40 events), and a class report
// over 30 children on 2 machines for a year each (goal: under 2 s), each set
// beside reading the same bytes without looking at them.
#include "class_report.h"
#include "journal/journal.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace zorbly {
namespace {

namespace fs = std::filesystem;

// Every scratch file and folder goes when the benchmarks end.
struct ScratchFiles {
    // Paths are listed before anything exists at them, and one path may be listed several times.
    // Neither matters, as remove_all does not treat a missing path as an error.
    std::vector<fs::path> made;
    ~ScratchFiles() {
        std::error_code ec;
        for (const fs::path &path : made)
            fs::remove_all(path, ec);
    }
} scratch;

// The same name gives the same path throughout a process, so a benchmark function that the library
// calls again meets its earlier file unless that was removed.
fs::path Scratch(const char *name) {
    fs::path path = fs::temp_directory_path() /
                    (std::string("zorbly-bench-") + name + "-" + std::to_string(::getpid()));
    scratch.made.push_back(path);
    return path;
}

// Everything follows from i, so runs are repeatable: i = 7 gives book 3, puzzle 8, a wrong click,
// and a time 7 seconds after the base.
JournalRecord AClick(int i) {
    JournalRecord record;
    // The LL makes the product 64-bit; as an int it would overflow after about 2.1 million clicks,
    // which a long run can reach.
    record.timeMs = 1797344403125 + i * 1000LL;
    record.event = JournalEvent::Click;
    record.file = "Zorbly.txt";
    record.book = i % 5 + 1;
    record.puzzle = i % 10 + 1;
    record.square = "d8";
    record.right = i % 3 == 0;
    record.piece = "Q";
    return record;
}

void BM_AppendOneLine(benchmark::State &state) {
    const fs::path path = Scratch("append");
    // The library may call this function several times while it settles the iteration count, so
    // each call starts without the old file.
    fs::remove(path);
    JournalWriter writer(path.string());
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.Append(AClick(i++)));
    fs::remove(path);
}
BENCHMARK(BM_AppendOneLine);

// The line is formatted and the file opened before the loop, leaving only the write call to be
// timed. BM_AppendOneLine also pays for building the record.
void BM_BareWriteOfALine(benchmark::State &state) {
    const fs::path path = Scratch("bare");
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const std::string line = FormatJournalLine(AClick(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
    ::close(fd);
    fs::remove(path);
}
BENCHMARK(BM_BareWriteOfALine);

// A year: each day a session of 40 events: shown, clicks, finished.
void WriteAYear(const fs::path &made, const std::string &player) {
    std::ofstream out(made, std::ios::binary);
    std::int64_t day = 1765800000000; // a December morning, a year earlier
    for (int d = 0; d < 365; ++d, day += 86'400'000) {
        for (int e = 0; e < 40; ++e) {
            JournalRecord record = AClick(e);
            // Replaces AClick's time: events come 20 seconds apart, so a session spans 39 * 20 =
            // 780 seconds.
            record.timeMs = day + e * 20'000;
            // The first and last events must be tested before the remainders, since 0 % 4 is 0 and
            // would count as finished. Events 1 to 4 run shown, click, click, finished. A day
            // holds one start, one end, 10 shown, 9 finished and 19 clicks, 40 in all.
            if (e == 0) {
                record.event = JournalEvent::SessionStart;
                record.player = player;
            } else if (e == 39)
                record.event = JournalEvent::SessionEnd;
            else if (e % 4 == 1)
                record.event = JournalEvent::Shown;
            else if (e % 4 == 0) {
                record.event = JournalEvent::Finished;
                record.mark = " ";
                record.tries = 2;
                record.misses = 1;
                record.seconds = 14.5;
            }
            // No separator is added here, so the formatted line has to bring its own line end.
            out << FormatJournalLine(record);
        }
    }
}

// The year is written on the first call and then shared by both reading benchmarks. They call this
// before their loops, so the writing is never timed.
const fs::path &AYearOfPlay() {
    static const fs::path path = [] {
        const fs::path made = Scratch("year");
        WriteAYear(made, "Ada");
        return made;
    }();
    return path;
}

// 30 children, each with a year on two machines.
const fs::path &AClassFolder() {
    static const fs::path folder = [] {
        const fs::path made = Scratch("class");
        fs::create_directories(made);
        for (int child = 0; child < 30; ++child)
            for (int machine = 1; machine <= 2; ++machine) {
                const std::string name = "child-" + std::to_string(child);
                // Both files of a child carry the same player name and differ only in the machine,
                // as in child-4@room-2.jsonl. The folder gets 60 files of 14,600 records, 876,000
                // in all.
                WriteAYear(made / (name + "@room-" + std::to_string(machine) + ".jsonl"), name);
            }
        return made;
    }();
    return folder;
}

// Looks only at the top level, which is enough because AClassFolder puts its files there.
std::int64_t FolderBytes(const fs::path &folder) {
    std::int64_t bytes = 0;
    for (const auto &entry : fs::directory_iterator(folder))
        bytes += static_cast<std::int64_t>(entry.file_size());
    return bytes;
}

void BM_ClassReport(benchmark::State &state) {
    const fs::path &folder = AClassFolder();
    for (auto _ : state) {
        const ClassReport report = ReadClassFolder(folder.string());
        // A fixed time keeps the input equal between runs. It lies about 26 hours after the last
        // session written by WriteAYear.
        const std::string html = ClassReportHtml(report, 1797344403125);
        const std::string csv = ClassReportCsv(report);
        benchmark::DoNotOptimize(html.data());
        benchmark::DoNotOptimize(csv.data());
    }
    // The bytes read give a rate that can be set directly beside BM_ClassFolderBytesOnly, which
    // uses the same folder and the same sum.
    state.SetBytesProcessed(state.iterations() * FolderBytes(folder));
}
BENCHMARK(BM_ClassReport)->Unit(benchmark::kMillisecond);

void BM_ClassFolderBytesOnly(benchmark::State &state) {
    const fs::path &folder = AClassFolder();
    for (auto _ : state) {
        for (const auto &entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            // Pulls the whole file into memory without parsing it, the least that a reader of the
            // folder must do.
            bytes << in.rdbuf();
            benchmark::DoNotOptimize(bytes.view().data());
        }
    }
    state.SetBytesProcessed(state.iterations() * FolderBytes(folder));
}
BENCHMARK(BM_ClassFolderBytesOnly)->Unit(benchmark::kMillisecond);

void BM_ReadAYear(benchmark::State &state) {
    const std::string path = AYearOfPlay().string();
    for (auto _ : state) {
        const JournalContents contents = ReadJournal(path);
        // A short read would time less work and look faster, so all 14,600 records must come back.
        if (contents.records.size() != 365 * 40)
            state.SkipWithError("the year did not read back whole");
        benchmark::DoNotOptimize(contents.records.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_ReadAYear)->Unit(benchmark::kMillisecond);

void BM_ReadAYearsBytesOnly(benchmark::State &state) {
    const std::string path = AYearOfPlay().string();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // view() looks into the stream's buffer, whereas str() would add a copy of the whole year
        // to the time.
        benchmark::DoNotOptimize(bytes.view().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_ReadAYearsBytesOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorbly
