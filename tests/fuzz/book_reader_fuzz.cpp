// The book reader on arbitrary bytes: the parser directly, then the loader,
// the marks reader and the grid rows of both windows through a real file.
#include "books/book_file.h"
#include "books/puzzle_book.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "play/window_profile.h"

#include <string>
#include <string_view>

namespace zorbly::fuzz {
namespace {

std::string wholeRecord(const BookRecord &r) {
    return r.BookId + r.PuzzleId + r.BoardText + r.MoveText + r.Mark;
}

void checkCells(const BookRecord &r) {
    FUZZ_CHECK(r.BookId.size() == kBookIdWidth);
    FUZZ_CHECK(r.PuzzleId.size() == kPuzzleIdWidth);
    FUZZ_CHECK(r.BoardText.size() == kBoardTextWidth);
    FUZZ_CHECK(r.MoveText.size() == kMoveTextWidth);
    FUZZ_CHECK(r.Mark.size() == kMarkCellWidth);
    FUZZ_CHECK(r.Mark.find_first_not_of(' ', 1) == std::string::npos);
}

void checkParsed(std::string_view text) {
    const ParsedBook book = ParseBookText(text, "Zorbly.txt");
    FUZZ_CHECK(book.opened);
    FUZZ_CHECK(book.hasGradeLine == !text.empty());
    FUZZ_CHECK(book.gradeLine.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(book.records.size() == book.recordLines.size());
    // Every record takes at least one character, so there cannot be more
    // records than characters after the grade line.
    FUZZ_CHECK(book.records.size() <= text.size());
    int previousLine = 1;
    for (std::size_t i = 0; i < book.records.size(); ++i) {
        checkCells(book.records[i]);
        FUZZ_CHECK(book.recordLines[i] > previousLine);
        previousLine = book.recordLines[i];
    }
    for (const BookProblem &p : book.problems) {
        FUZZ_CHECK(p.line >= 0);
        FUZZ_CHECK(!p.text().empty());
    }

    // What the writer makes of it reads back as the same book, without
    // problems. A book whose reader lost its place (a puzzle line that ran on
    // and took part of the next puzzle) is never written by the program, so
    // it is not written here either.
    if (book.runOnLine > 0)
        return;
    const std::string written = FormatBook(book.gradeLine, book.records);
    const ParsedBook back = ParseBookText(written, "Zorbly.txt");
    FUZZ_CHECK(back.gradeLine == book.gradeLine);
    FUZZ_CHECK(back.records == book.records);
    FUZZ_CHECK(FormatBook(back.gradeLine, back.records) == written);
}

void checkLoaded(std::string_view text, bool hub, std::uint64_t h) {
    const fs::path dir = freshFolder("reader");
    PuzzleBook book(hub ? WindowProfile::Hub().book : WindowProfile::Play().book);
    book.folder = dir.string();
    writeFile(dir / (book.BookFileStem + ".txt"), text);

    const ParsedBook parsed = ParseBookText(text, "Zorbly.txt");
    // Book numbers as the windows pass them (" 2"), and now and then the
    // number of a record of the file as it is written there.
    std::string wanted = SignedText(static_cast<long long>(h % 7));
    if ((h >> 8) % 4 == 0 && !parsed.records.empty())
        wanted = parsed.records[(h >> 16) % parsed.records.size()].BookId;

    book.LoadBookArray(book.BookFileStem, wanted);
    FUZZ_CHECK(book.BookRecordEnd >= 1 && book.BookRecordEnd <= kBookRecordsCapacity + 1);
    int expected = 1;
    for (const BookRecord &r : parsed.records) {
        if (Val(r.BookId) != Val(wanted))
            continue;
        if (expected > kBookRecordsCapacity)
            break;
        FUZZ_CHECK(wholeRecord(book.BookRecords[static_cast<std::size_t>(expected)]) ==
                   wholeRecord(r));
        ++expected;
    }
    FUZZ_CHECK(book.BookRecordEnd == expected);
    FUZZ_CHECK(book.BookRecords[0] == BookRecord{});
    if (!hub && parsed.hasGradeLine)
        FUZZ_CHECK(book.lblGrade == parsed.gradeLine);

    book.LoadScores();
    FUZZ_CHECK(book.scoresRead());
    FUZZ_CHECK(book.FileRecordCount == static_cast<int>(book.FileRecords.size()));
    FUZZ_CHECK(book.FileRecords == parsed.records);

    const auto rows = book.GridRows();
    for (int b = 1; b <= kBooks; ++b) {
        const std::string &row = rows[static_cast<std::size_t>(b - 1)];
        FUZZ_CHECK(row.rfind(SignedText(b) + "\t", 0) == 0);
        FUZZ_CHECK(row.back() == '\t');
        std::size_t tabs = 0;
        for (char c : row)
            tabs += c == '\t';
        // A mark read from a file may itself be a tab; only the count of
        // cells is certain when none is.
        bool tabMark = false;
        for (int p = 1; p <= 10; ++p) {
            const std::string &cell = book.PuzzleMarks[b][p];
            FUZZ_CHECK(cell.size() == 1);
            tabMark = tabMark || cell == "\t";
        }
        if (!tabMark)
            FUZZ_CHECK(tabs == 11);
    }
}

} // namespace
} // namespace zorbly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace zorbly::fuzz;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    checkParsed(text);
    const std::uint64_t h = hashOf(text);
    checkLoaded(text, (h & 1) != 0, h >> 1);
    return 0;
}
