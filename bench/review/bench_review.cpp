// The review plan's file for a year of play, 50 new items a day (goal: read
// and written in under 5 ms each). Two plans: every item missed and none ever
// reviewed (18,250 items, the largest a year can make), and a year played as
// the plan means it, a third of the items missed and three reviews a session.
// Each is set beside the safe writer reading or replacing the same bytes
// without looking at them: the floor of the file alone.
#include "files/safe_file.h"
#include "review/review_file.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace zorbly {
namespace {

namespace fs = std::filesystem;

constexpr int kDays = 365;
constexpr int kNewPerDay = 50;
const Day kFirstDay = DayOfDate(2026, 1, 1);

// Every scratch folder goes when the benchmarks end.
struct ScratchFolders {
    std::vector<fs::path> made;
    ~ScratchFolders() {
        std::error_code ec;
        for (const fs::path &path : made)
            fs::remove_all(path, ec);
    }
} scratch;

std::string Scratch(const char *name) {
    const fs::path path = fs::temp_directory_path() / (std::string("zorbly-bench-review-") + name +
                                                       "-" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    scratch.made.push_back(path);
    return path.string();
}

// The i-th new item of the year: puzzles of ten books, every fourth a lesson
// level.
ReviewKey Item(int i) {
    if (i % 4 == 3)
        return ReviewKey::Level(i / 400 + 1, i / 20 % 20 + 1, i % 20 + 1);
    return ReviewKey::Puzzle("Book " + std::to_string(i % 10 + 1) + ".txt", i / 1000 + 1,
                             i % 1000 + 1);
}

ReviewPlan EverythingMissed() {
    ReviewPlan plan;
    for (int day = 0; day < kDays; ++day)
        for (int n = 0; n < kNewPerDay; ++n)
            plan.Record(Item(day * kNewPerDay + n), ReviewResult::NeedsAgain, kFirstDay + day);
    return plan;
}

ReviewPlan AYearPlayed() {
    std::mt19937 random(365);
    ReviewPlan plan;
    for (int day = 0; day < kDays; ++day) {
        ReviewSession session;
        for (int n = 0; n < kNewPerDay; ++n) {
            const Day today = kFirstDay + day;
            if (const std::optional<ReviewKey> review = session.NextReview(plan, today)) {
                session.ReviewShown(*review);
                plan.Record(*review,
                            random() % 3 ? ReviewResult::FirstTry : ReviewResult::NeedsAgain,
                            today);
            }
            session.NewShown();
            plan.Record(Item(day * kNewPerDay + n),
                        random() % 3 ? ReviewResult::FirstTry : ReviewResult::NeedsAgain, today);
        }
    }
    return plan;
}

ReviewPlan Plan(int which) {
    return which == 0 ? EverythingMissed() : AYearPlayed();
}

void BM_ReadAYear(benchmark::State &state) {
    const std::string folder = Scratch("read");
    ReviewFile written(folder);
    written.plan() = Plan(static_cast<int>(state.range(0)));
    if (!written.Save()) {
        state.SkipWithError(written.problem().c_str());
        return;
    }
    const Day today = kFirstDay + kDays;
    for (auto _ : state) {
        ReviewFile read(folder);
        if (!read.Load(today)) {
            state.SkipWithError(read.problem().c_str());
            return;
        }
        benchmark::DoNotOptimize(read.plan().size());
    }
    state.counters["items"] = static_cast<double>(written.plan().size());
    state.counters["bytes"] = static_cast<double>(fs::file_size(written.path()));
}
BENCHMARK(BM_ReadAYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One item finished and the plan written again, as after every puzzle.
void BM_WriteAYear(benchmark::State &state) {
    const std::string folder = Scratch("write");
    ReviewFile file(folder);
    file.plan() = Plan(static_cast<int>(state.range(0)));
    const Day today = kFirstDay + kDays;
    const ReviewKey last = Item(kDays * kNewPerDay);
    bool missed = false;
    for (auto _ : state) {
        missed = !missed;
        file.plan().Record(last, missed ? ReviewResult::NeedsAgain : ReviewResult::FirstTry,
                           missed ? today : today + 1);
        if (!file.Save()) {
            state.SkipWithError(file.problem().c_str());
            return;
        }
    }
    state.counters["items"] = static_cast<double>(file.plan().size());
}
BENCHMARK(BM_WriteAYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floors: the same bytes read, and replaced through the safe writer
// (two versions in turn, so that each replacement writes).
void BM_ReadTheBytesAlone(benchmark::State &state) {
    const std::string folder = Scratch("read-bytes");
    const std::string path = folder + "/review.txt";
    const std::string text = FormatReviewPlan(Plan(static_cast<int>(state.range(0))));
    ReplaceFile(path, text);
    for (auto _ : state) {
        FileOutcome outcome;
        benchmark::DoNotOptimize(ReadRegularFile(path, kLargestReviewBytes, outcome));
    }
}
BENCHMARK(BM_ReadTheBytesAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReplaceTheBytesAlone(benchmark::State &state) {
    const std::string folder = Scratch("write-bytes");
    const std::string path = folder + "/review.txt";
    const std::string text = FormatReviewPlan(Plan(static_cast<int>(state.range(0))));
    const std::string versions[2] = {text, text + "\n"};
    UpdateOptions options;
    options.maxBytes = kLargestReviewBytes;
    int turn = 0;
    for (auto _ : state) {
        if (!ReplaceFile(path, versions[turn++ % 2], options).ok()) {
            state.SkipWithError("not written");
            return;
        }
    }
}
BENCHMARK(BM_ReplaceTheBytesAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorbly
