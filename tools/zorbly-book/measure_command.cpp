// zorbly-book measure FILE...: what makes each puzzle hard.
#include "tool_command.h"

#include "book_check.h"
#include "core/text.h"
#include "puzzle_measure.h"
#include "puzzle_text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

namespace zorbly {
namespace {

// Gives, for example, "difficulty 42 (5 pieces, 2 checks, 30 moves, quiet first move, engine depth
// 6)". A depth of 0 is left out instead of being printed as a figure.
std::string DifficultyText(const Difficulty &d) {
    std::string text = "difficulty " + std::to_string(d.score) + " (" + std::to_string(d.pieces) +
                       " pieces, " + std::to_string(d.checks) + " checks, " +
                       std::to_string(d.candidates) + " moves";
    if (d.quiet)
        text += ", quiet first move";
    if (d.engineDepth > 0)
        text += ", engine depth " + std::to_string(d.engineDepth);
    return text + ")";
}

std::string RolesText(const BlackRoles &roles) {
    std::string text;
    // Kinds with a count of zero add nothing, and the separator comes only from the second entry
    // on: one captured and two guarding give "Black: 1 captured, 2 guarding". Text that is still
    // empty at the end means that all four counts were zero.
    auto add = [&](int n, const char *what) {
        if (n > 0)
            text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(roles.captured, "captured");
    add(roles.blocks, "blocking");
    add(roles.guards, "guarding");
    add(roles.idle, "looking on");
    return text.empty() ? "no Black piece" : "Black: " + text;
}

// An empty whole gives "0%" instead of a division by zero. Multiplying by 100.0 first makes the
// division a floating-point one, so 1 of 3 is "33%".
std::string Percent(long part, long whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

int RunMeasure(const Args &args) {
    if (args.positional.empty())
        return UsageError("measure needs at least one book file");
    // An empty kind alone does not say whether --kind was left out or wrong, so badKind reports
    // the wrong value separately.
    bool badKind = false;
    const std::optional<BookKind> kind = KindOption(args, badKind);
    if (badKind)
        return UsageError("--kind must be play or hub");
    EngineChoice engine = OpenEngine(args);
    if (engine.failed)
        return kUsage;
    const bool quiet = args.flag("--quiet");
    int status = kOk;
    // A path that is not a regular file ends the whole run with kUsage. The figures of the files
    // before it have already been printed by then.
    for (const std::string &path : args.positional) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (!std::filesystem::is_regular_file(path)) {
            std::cerr << "zorbly-book: cannot read " << path << "\n";
            return kUsage;
        }
        // An explicit --kind wins over what the path suggests, and the play window is the last
        // resort. The choice decides which rank counts as the top.
        const BookLayout layout =
            BookLayout::Of(kind ? *kind : KindOfPath(path).value_or(BookKind::Play));
        const ParsedBook parsed = ReadBookFile(path);
        // The starting values are chosen so that the first puzzle needs no special case: any score
        // is at most the starting easiest and at least the starting last. A first of -1 means that
        // no score has been stored yet.
        struct BookFigures {
            int puzzles = 0, belowTop = 0, first = -1, easiest = INT32_MAX, total = 0;
            bool ordered = true;
            int last = INT32_MIN;
        };
        // Keyed by book number, so records of one book are counted together even when others stand
        // between them, and the summaries come out in ascending order.
        std::map<int, BookFigures> books;
        int puzzles = 0, belowTop = 0, unreadable = 0;
        for (const BookRecord &record : parsed.records) {
            // The chess line only: the engine is asked for the depth below.
            const RecordVerdict verdict = CheckRecord(record, layout, EngineSettings{});
            if (!verdict.isPuzzle)
                continue;
            const std::string where =
                name + " book " + Trim(record.BookId) + " puzzle " + Trim(record.PuzzleId) + ": ";
            // Everything below needs at least one move, since line.moves.back() is read for the
            // final rank. Such records are counted apart and stay out of the totals and means.
            if (!verdict.line || verdict.line->moves.empty()) {
                ++unreadable;
                std::cout << where << "not a line the rules can follow (see zorbly-book check)\n";
                continue;
            }
            const ChessLine &line = *verdict.line;
            const Difficulty d = MeasureDifficulty(line.start, line.moves, engine.settings);
            const bool below = EndsBelowTop(line.moves, layout);
            ++puzzles;
            belowTop += below ? 1 : 0;
            BookFigures &book = books[static_cast<int>(Val(record.BookId))];
            ++book.puzzles;
            book.belowTop += below ? 1 : 0;
            book.total += d.score;
            // The test for "none stored yet" works as long as scores are not negative.
            if (book.first < 0)
                book.first = d.score;
            book.easiest = std::min(book.easiest, d.score);
            // Equal scores keep the order: 20, 20, 35 counts as easiest first, while 20, 35, 30
            // does not. Once lost, the flag stays false for the book.
            book.ordered = book.ordered && d.score >= book.last;
            book.last = d.score;
            if (!quiet)
                std::cout << where << NumberedLine(line.san) << "  ends on rank "
                          << rules::RankOf(line.moves.back().to) << (below ? "" : " (the top)")
                          << "  " << DifficultyText(d) << "  "
                          << RolesText(FindBlackRoles(line.start, line.moves)) << "\n";
        }
        for (const auto &[number, book] : books) {
            // The mean is an integer division, so a total of 50 over 3 puzzles prints 16. A tie
            // still counts as starting with the easiest: 20, 30, 20 does.
            std::cout << name << " book " << number << ": " << Plural(book.puzzles, "puzzle")
                      << ", " << book.belowTop << " ending below the top rank ("
                      << Percent(book.belowTop, book.puzzles) << "), mean difficulty "
                      << (book.puzzles ? book.total / book.puzzles : 0)
                      << (book.first == book.easiest ? ", starts with its easiest"
                                                     : ", does NOT start with its easiest")
                      << (book.ordered ? ", easiest first throughout" : "") << "\n";
        }
        std::cout << name << ": " << Plural(puzzles, "puzzle") << ", " << belowTop
                  << " ending below the top rank (" << Percent(belowTop, puzzles) << ")"
                  << (engine.engine ? ", depths from " + engine.engine->name()
                                    : std::string(", no engine depths"))
                  << "\n";
        // Raised for lines that could not be followed and for problems met in reading the file. A
        // later file without either does not set it back to kOk.
        if (unreadable > 0 || !parsed.problems.empty())
            status = kProblems;
    }
    return status;
}

} // namespace

const Command kMeasureCommand{
    {"measure"}, KindOptions() + EngineOptions() + CommandOptions{{"--quiet", false}}, RunMeasure};

} // namespace zorbly
