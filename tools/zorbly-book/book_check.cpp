/*
 * Checks a whole puzzle book and gathers everything found in one CheckReport instead of stopping
 * at the first problem. The text is gone through twice: first as raw lines, for bytes and line
 * ends that the parser may accept, then as the records ParseBookText yields. The parser's problems
 * set the line from which records are no longer judged; the earlier ones go through CheckRecord
 * and the numbering check. CheckBookFile only loads the bytes and passes them on to CheckBookText.
 */
#include "book_check.h"

#include "puzzle_measure.h"

#include "books/puzzle_book.h"
#include "core/text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>

namespace zorbly {

namespace {

// Holds offsets and a view into the caller's text, not copies, so that text must outlive the
// lines.
struct RawLine {
    std::size_t start = 0;
    std::size_t length = 0;  // without the line end
    std::string_view ending; // "\r\n", "\n", "\r" or "" at the end of the file
};

// An ending closes its line and opens no further one: "a\r\nb" gives two lines, the second with an
// empty ending, and "a\r\n" gives just one. Empty text gives none. Only the last line can have an
// empty ending.
std::vector<RawLine> SplitLines(std::string_view content) {
    std::vector<RawLine> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find_first_of("\r\n", start);
        RawLine line;
        line.start = start;
        if (end == std::string_view::npos) {
            line.length = content.size() - start;
            lines.push_back(line);
            break;
        }
        line.length = end - start;
        // CR LF has to be taken as one ending. Split in two, it would add an empty line after each
        // real one and shift the line numbers in the messages.
        if (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n')
            line.ending = content.substr(end, 2);
        else
            line.ending = content.substr(end, 1);
        lines.push_back(line);
        start = end + line.ending.size();
    }
    return lines;
}

// Takes an unsigned char so that a byte above 0x7F prints as two digits, such as 0xE9, and is not
// widened to a negative number.
std::string ByteText(unsigned char byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", byte);
    return buffer;
}

std::string RecordPrefix(const BookRecord &record) {
    return "book " + Trim(record.BookId) + " puzzle " + Trim(record.PuzzleId) + ": ";
}

// Accepts digits only, so a sign or a decimal point fails. The limit of six characters keeps the
// value at 999999 or below, which std::stoi can hold. On failure value is left as it was.
bool WholeNumber(std::string_view text, int &value) {
    const std::string t = Trim(text);
    if (t.empty() || t.size() > 6)
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    value = std::stoi(t);
    return true;
}

} // namespace

std::string StemOf(const std::string &path) {
    return std::filesystem::path(path).stem().string();
}

std::optional<BookKind> KindOfPath(const std::string &path) {
    return KindFromStem(StemOf(path));
}

bool GradeHasNumber(std::string_view gradeLine) {
    return GradeNumber(gradeLine).has_value();
}

// The caller passes the last puzzle number seen in the book. With 10 puzzles a book, 8 gives a
// warning about 2 empty boards, and 4 gives one about 6 with the applause sentence added.
std::string BookGapWarning(const BookLayout &layout, int book, int puzzles) {
    if (layout.kind != BookKind::Play || puzzles >= layout.puzzlesPerBook || puzzles < 0)
        return {};
    const int missing = layout.puzzlesPerBook - puzzles;
    std::string text = "book " + std::to_string(book) + " has " + std::to_string(puzzles) +
                       " puzzle" + (puzzles == 1 ? "" : "s") + " of " +
                       std::to_string(layout.puzzlesPerBook) +
                       ": the play window steps through all " +
                       std::to_string(layout.puzzlesPerBook) + ", so the child meets " +
                       std::to_string(missing) + " empty board" + (missing == 1 ? "" : "s");
    if (puzzles < 5)
        text += ", and a book with fewer than 5 puzzles never counts as done (no applause)";
    return text;
}

CheckReport CheckBookText(std::string_view content, const std::string &fileName,
                          const CheckOptions &options) {
    CheckReport report;
    report.fileName = fileName;
    // The caller's kind wins over the file name; if neither settles it, the play window's layout
    // is assumed and a notice says so.
    std::optional<BookKind> kind = options.kind;
    if (!kind)
        kind = KindOfPath(fileName);
    if (!kind) {
        kind = BookKind::Play;
        report.notices.push_back("the file is named neither Zorbly.txt nor boards.txt; it is "
                                 "checked as a book of the play window (--kind hub for the "
                                 "hub's)");
    }
    report.layout = BookLayout::Of(*kind);
    const BookLayout &layout = report.layout;
    auto problem = [&](int line, const std::string &message) {
        report.problems.push_back({fileName, line, message});
    };

    // The lines as they stand, for what the reader itself takes in its stride.
    const std::vector<RawLine> lines = SplitLines(content);
    // Wrong line ends are counted and reported once, at the first of them, so a file saved with LF
    // throughout gives one problem and not one for each line.
    int otherEndings = 0, firstOtherEnding = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const RawLine &line = lines[n];
        const int number = static_cast<int>(n) + 1;
        if (!line.ending.empty() && line.ending != "\r\n") {
            if (otherEndings++ == 0)
                firstOtherEnding = number;
        }
        // The first line, which holds the grade, is checked over its full length; later lines only
        // over their first kRecordChars characters.
        const std::size_t checked = n == 0 ? line.length : std::min(line.length, kRecordChars);
        for (std::size_t i = 0; i < checked; ++i) {
            const auto byte = static_cast<unsigned char>(content[line.start + i]);
            if (byte >= 0x20 && byte < 0x7F)
                continue;
            problem(number, "column " + std::to_string(i + 1) + " holds the byte " +
                                ByteText(byte) +
                                ", not a plain character (book files are plain single-byte "
                                "text)");
            // One bad byte is reported for each line, the leftmost. A tab (0x09) counts as bad
            // too, since the accepted range is 0x20 to 0x7E.
            break;
        }
    }
    if (otherEndings) {
        problem(firstOtherEnding,
                std::to_string(otherEndings) + (otherEndings == 1 ? " line ends" : " lines end") +
                    " in a lone LF or CR (the first is this one); the program writes CR LF");
    }
    if (!lines.empty() && lines.back().ending.empty() && !content.empty()) {
        problem(static_cast<int>(lines.size()),
                "the last line has no line end; the program ends every line with CR LF");
    }

    // The records as the program's own reader sees them.
    const ParsedBook parsed = ParseBookText(content, fileName);
    int stopLine = INT_MAX;
    for (const BookProblem &found : parsed.problems) {
        if (found.line > 0)
            stopLine = std::min(stopLine, found.line);
        const std::size_t index = static_cast<std::size_t>(found.line - 1);
        if (found.line > 1 && index < lines.size() && lines[index].length == 0) {
            problem(found.line, "this line is empty; the reader takes every line after the "
                                "grade line as a puzzle, so remove it");
            // Replaces the parser's own message for an empty line with a clearer one. The line has
            // already lowered stopLine, so the records after it stay unjudged all the same.
            continue;
        }
        report.problems.push_back(found);
    }
    if (!parsed.hasGradeLine)
        return report;

    // Only a play window book has its grade judged. A missing number is a problem, while one
    // outside 0 to 100 is just a notice and leaves the report ok.
    if (layout.kind == BookKind::Play) {
        const std::optional<double> grade = GradeNumber(parsed.gradeLine);
        if (!grade) {
            problem(1, "the grade line \"" + parsed.gradeLine +
                           "\" holds no number; the program then grades with 100, so a puzzle "
                           "counts as solved only when every click on it was right");
        } else if (*grade < 0 || *grade > 100) {
            report.notices.push_back("the grade " + Trim(parsed.gradeLine) +
                                     " lies outside 0 to 100 percent");
        }
    }

    report.records = static_cast<int>(parsed.records.size());
    if (report.records > kFileRecordsLimit) {
        // The index counts from 0, so this is the line of the first record beyond the limit.
        problem(parsed.recordLines[kFileRecordsLimit],
                "the file holds " + std::to_string(report.records) +
                    " records; the program keeps at most " + std::to_string(kFileRecordsLimit));
    }
    if (report.records == 0 && layout.kind == BookKind::Play)
        problem(0, "no puzzles: the file holds only its grade line");

    std::map<int, int> lastPuzzle; // book -> last puzzle number seen
    int notChecked = 0;
    for (std::size_t i = 0; i < parsed.records.size(); ++i) {
        const BookRecord &record = parsed.records[i];
        const int line = parsed.recordLines[i];
        // From the first parser problem on, a record's fields may be cut from the wrong places, so
        // judging them would only add misleading messages. They are counted for the notice below.
        if (line >= stopLine) {
            ++notChecked;
            continue;
        }
        const std::string prefix = RecordPrefix(record);
        const RecordVerdict verdict = CheckRecord(record, layout, options.engine);
        for (const std::string &message : verdict.problems)
            problem(line, prefix + message);
        if (verdict.line) {
            if (const std::string badly = LineFigureProblem(*verdict.line, layout);
                !badly.empty()) {
                const std::string text = prefix + "the board shows it badly: " + badly;
                if (options.strict)
                    problem(line, text);
                else
                    report.warnings.push_back("line " + std::to_string(line) + ": " + text);
            }
        }
        report.puzzles += verdict.isPuzzle ? 1 : 0;
        report.forcingSkipped += verdict.forcingSkipped ? 1 : 0;
        if (!verdict.unchecked.empty())
            report.unchecked.push_back(
                {fileName, line, prefix + "not checked: " + verdict.unchecked});

        int book = 0, puzzle = 0;
        if (WholeNumber(record.BookId, book) && WholeNumber(record.PuzzleId, puzzle)) {
            // A book not met before starts at 0 in the map, so its first puzzle must be 1. Records
            // whose numbers cannot be read skip this check.
            const int expected = lastPuzzle[book] + 1;
            if (puzzle != expected) {
                problem(line, prefix + "puzzle " + std::to_string(expected) + " of book " +
                                  std::to_string(book) +
                                  " was expected here: the puzzles of a book are numbered 1, 2, "
                                  "3 ... in file order");
            }
            // Counting goes on from the number found, not the one expected: 1, 2, 4, 5 gives one
            // problem, at 4, and 5 then fits.
            lastPuzzle[book] = puzzle;
        }
    }
    // The map is ordered, so the warnings come out by book number whatever the order in the file.
    for (const auto &[book, last] : lastPuzzle) {
        if (const std::string gap = BookGapWarning(layout, book, last); !gap.empty())
            report.warnings.push_back(gap);
    }
    if (notChecked) {
        report.notices.push_back(
            std::to_string(notChecked) + " record" + (notChecked == 1 ? "" : "s") + " from line " +
            std::to_string(stopLine) + " on were not checked: the reader loses its place there");
    }

    // The raw line checks, the parser and the record checks each added their own run of problems.
    // A stable sort merges them by line and keeps the order found within a line.
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const BookProblem &a, const BookProblem &b) { return a.line < b.line; });
    return report;
}

CheckReport CheckBookFile(const std::string &path, const CheckOptions &options) {
    const std::string name = std::filesystem::path(path).filename().string();
    // Binary mode keeps CR and LF as they stand in the file, which the line end check depends on.
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        CheckReport report;
        report.fileName = name;
        report.layout =
            BookLayout::Of(options.kind.value_or(KindOfPath(path).value_or(BookKind::Play)));
        report.problems.push_back({name, 0, "cannot open " + path});
        return report;
    }
    std::string content;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, n);
    // fread returns 0 at the end of the file and on an error alike, so the error flag must be
    // asked, and before fclose ends the stream's life.
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) {
        CheckReport report;
        report.fileName = name;
        report.problems.push_back({name, 0, "cannot read " + path});
        return report;
    }
    return CheckBookText(content, name, options);
}

} // namespace zorbly
