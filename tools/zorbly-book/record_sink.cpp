/*
 * Collects new puzzle records in memory and writes them in one go at the end. open must come
 * first: it reads the target book, notes the boards already in it and settles the next puzzle
 * number. add then numbers and stores records, gapProblem tells whether the book would be left
 * incomplete, and finish prints the records or appends them to the file. Until finish runs, the
 * file is not touched.
 */
#include "record_sink.h"

#include "book_check.h"
#include "books/puzzle_book.h"
#include "core/text.h"

#include <filesystem>
#include <iostream>

namespace zorbly {

CommandOptions RecordSinkOptions() {
    return {{"--output", true}, {"--book", true}, {"--first-puzzle", true}, {"--grade", true}};
}

bool RecordSink::open(const Args &args, const BookLayout &layout, std::string &error) {
    m_layout = layout;
    long long book = 1, first = 0;
    // An option that is not given leaves its variable alone, so first stays 0. The allowed range
    // starts at 1, which lets 0 mean "not given" below.
    if (!IntOption(args, "--book", 1, kBooks, book) ||
        !IntOption(args, "--first-puzzle", 1, layout.puzzlesPerBook, first)) {
        error = "bad number";
        return false;
    }
    m_book = static_cast<int>(book);
    m_grade = args.value("--grade", "50");
    m_path = args.value("--output");
    int lastOfBook = 0;
    if (!m_path.empty() && std::filesystem::exists(m_path)) {
        bool ok = false;
        m_existing = ReadAll(m_path, ok);
        if (!ok) {
            error = "cannot read " + m_path;
            return false;
        }
        m_exists = true;
        const ParsedBook parsed = ParseBookText(m_existing, m_path);
        if (!parsed.problems.empty()) {
            error = parsed.problems.front().text() +
                    "\n(the file must be sound before records are added; see zorbly-book check)";
            return false;
        }
        // Boards are gathered from all books in the file, so a duplicate can be noticed across
        // books, but the last puzzle number is taken from the chosen book alone.
        for (const BookRecord &record : parsed.records) {
            m_taken.insert(record.BoardText);
            if (Val(record.BookId) == m_book)
                lastOfBook = std::max(lastOfBook, static_cast<int>(Val(record.PuzzleId)));
        }
    }
    // In an existing file the number can only confirm what follows anyway: if the book ends with
    // puzzle 12, 13 passes and 14 is refused. With no file there yet, any number in range is
    // accepted.
    if (first > 0 && m_exists && first != lastOfBook + 1) {
        error = "book " + std::to_string(m_book) + " of " + m_path + " ends with puzzle " +
                std::to_string(lastOfBook) + ", so the next must be " +
                std::to_string(lastOfBook + 1) + " (puzzles are numbered 1, 2, 3 ... in order)";
        return false;
    }
    m_next = first > 0 ? static_cast<int>(first) : lastOfBook + 1;
    return true;
}

// Uses up one number per call, so room() shrinks by one, and enters the new board among the taken
// ones so that later candidates are compared with it too.
BookRecord RecordSink::add(const Board &start, const std::string &moveText) {
    BookRecord record = MakeRecord(m_book, m_next++, start, moveText);
    m_taken.insert(record.BoardText);
    m_added.push_back(record);
    return record;
}

std::string RecordSink::gapProblem(int toAdd) const {
    if (m_path.empty() || m_added.size() + static_cast<std::size_t>(toAdd) == 0)
        return {};
    // m_next is the number still free, so m_next - 1 puzzles are there already. With m_next 13 and
    // toAdd 5 the book would hold 17; if a full book had 60, 43 would be missing.
    const int puzzles = m_next - 1 + toAdd;
    const std::string gap = BookGapWarning(m_layout, m_book, puzzles);
    if (gap.empty())
        return {};
    const int missing = m_layout.puzzlesPerBook - puzzles;
    return "nothing written to " + m_path + ": " + gap + ". Give " + std::to_string(missing) +
           " more puzzle" + (missing == 1 ? "" : "s") +
           " in the same command (more input files, or compose without --count fills the "
           "book)";
}

bool RecordSink::finish(std::string &error) {
    if (m_path.empty()) {
        // FormatBook's own record lines, without its grade line.
        const std::string text = FormatBook("", m_added);
        // With an empty grade the first line is just its two-character line ending, and substr(2)
        // cuts that off.
        std::cout << text.substr(2);
        std::cout.flush();
        return true;
    }
    if (m_added.empty())
        return true;
    // Added to the book as it is when written, under its lock: marks the
    // program saved since it was read stay.
    const std::string added = FormatBook("", m_added).substr(2);
    // The callback gets the file's current text and returns the new one, or nullopt with a reason
    // to leave it alone. It compares the file's existence now with what open saw, since the
    // numbering in m_added rests on that.
    const WriteResult written = UpdateBookFile(
        m_path,
        [&](std::string_view current, bool exists, std::string &why) -> std::optional<std::string> {
            if (!exists && m_exists) {
                why = "the book was removed meanwhile; nothing was written.";
                return std::nullopt;
            }
            // A new file is the one case where the --grade value is written; an existing book
            // keeps its own grade line.
            if (!exists)
                return FormatBook(m_grade, m_added);
            if (!m_exists && !current.empty()) {
                why = "a book appeared under this name meanwhile; run the command again.";
                return std::nullopt;
            }
            std::string content(current);
            // Without this, a last line lacking its line ending would run together with the first
            // added record.
            if (!content.empty() && content.back() != '\n' && content.back() != '\r')
                content += "\r\n";
            return content + added;
        },
        kToolLockWaitSeconds);
    if (!written.ok)
        error = written.error;
    return written.ok;
}

// A wrong --kind still yields a usable layout, so the caller has to look at bad before relying on
// the result.
BookLayout OutputLayout(const Args &args, bool &bad) {
    std::optional<BookKind> kind = KindOption(args, bad);
    if (!kind && args.has("--output"))
        kind = KindOfPath(args.value("--output"));
    return BookLayout::Of(kind.value_or(BookKind::Play));
}

} // namespace zorbly
