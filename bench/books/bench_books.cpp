// Time to load and to rewrite a full book file (301 records, the most the
// mark table is made for). The rewrite includes the flush to disk and the
// rename, which is what a child waits for after every click that records a
// mark.
#include "books/puzzle_book.h"
#include "core/text.h"
#include "play/window_profile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace zorbly {
namespace {

namespace fs = std::filesystem;

// Each benchmark builds its own scratch book file and has PuzzleBook load or rewrite it. The
// folder name depends only on the process id, so only one BookFolder may be alive at a time. Pass
// it by reference, because the destructor of a copy would delete the folder.
class BookFolder {
public:
    BookFolder() {
        m_path = fs::temp_directory_path() / ("zorbly-bench-books-" + std::to_string(::getpid()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
        const std::string board = "rkbqcbkrpppppppp" + std::string(32, '*') + "PPPPPPPPRKBQCBKR";
        std::string text = "80\r\n";
        // With five books, i = 57 gives book 57 % 5 + 1 = 3 and puzzle 57 / 5 % 10 + 1 = 2. Puzzle
        // numbers therefore repeat within a book.
        for (int i = 0; i < kFileRecordsLimit; ++i) {
            std::string line = PadCell(std::to_string(i % kBooks + 1), kBookIdWidth) +
                               PadCell(std::to_string(i / kBooks % 10 + 1), kPuzzleIdWidth) +
                               board + PadCell("5254 7675 4151 8786 ", kMoveTextWidth) + "x";
            text += PadCell(line, kWrittenLineChars) + "\r\n";
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a benchmark opens it.
        std::ofstream(m_path / "Zorbly.txt", std::ios::binary) << text;
    }
    ~BookFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string str() const { return m_path.string(); }

private:
    fs::path m_path;
};

// The book gets only the path, so the folder must outlive it; the callers declare the folder
// first.
PuzzleBook MakeBook(const BookFolder &folder) {
    PuzzleBook book(WindowProfile::Play().book);
    book.folder = folder.str();
    return book;
}

void BM_LoadBookArray(benchmark::State &state) {
    BookFolder folder;
    PuzzleBook book = MakeBook(folder);
    for (auto _ : state) {
        book.ClearSQLArrays();
        benchmark::DoNotOptimize(book.LoadBookArray(book.BookFileStem, " 3"));
    }
    // The end lies one past the count: records 2, 7, ... 297 make 60 puzzles for book 3.
    if (book.BookRecordEnd != 61)
        state.SkipWithError("book 3 should hold 60 puzzles");
}
BENCHMARK(BM_LoadBookArray)->Unit(benchmark::kMicrosecond);

void BM_LoadScores(benchmark::State &state) {
    BookFolder folder;
    PuzzleBook book = MakeBook(folder);
    book.LoadBookArray(book.BookFileStem, " 1");
    for (auto _ : state)
        benchmark::DoNotOptimize(book.LoadScores());
    if (book.FileRecordCount != kFileRecordsLimit)
        state.SkipWithError("records missing");
}
BENCHMARK(BM_LoadScores)->Unit(benchmark::kMicrosecond);

void BM_SaveScoreToFile(benchmark::State &state) {
    BookFolder folder;
    PuzzleBook book = MakeBook(folder);
    book.LoadBookArray(book.BookFileStem, " 1");
    book.LoadScores();
    // Flipping the mark makes each rewrite differ from the one before.
    bool missed = false;
    for (auto _ : state) {
        WriteResult result = book.SaveScoreToFile(missed ? "X" : " ", 2, 3);
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        missed = !missed;
    }
}
// Waiting for the disk uses little processor time, so wall time is what counts here.
BENCHMARK(BM_SaveScoreToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zorbly
