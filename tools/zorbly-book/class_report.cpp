/*
 * Turns a folder of players' journals into a class report, as a web page or as a table for
 * spreadsheets. ReadClassFolder lists the folder, leaves out sync tools' copies and unreadable
 * files with a note for each, groups the remaining journals by the child's name and has each group
 * summarised as one. The resulting ClassReport is then passed to ClassReportHtml or
 * ClassReportCsv, which do not touch the folder again. Text from journals and file names is
 * escaped for the place it ends up in: HtmlText for the page, CsvCell for the table, PrintableName
 * for messages.
 */
#include "class_report.h"

#include "journal/class_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <system_error>

namespace zorbly {
namespace {

namespace fs = std::filesystem;

// The chart's window in days, today included; at 5 pixels a day the chart is 140 pixels wide.
constexpr int kChartDays = 28;

// Both kinds of quotes are replaced too, so the result fits inside an attribute as well as between
// tags. Bytes of UTF-8 letters match none of the cases and pass unchanged. Escaping twice would
// show: "&" would become "&amp;amp;".
std::string HtmlText(const std::string &text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A spreadsheet splits a line into cells at a comma, or at a semicolon (in
// German or French), a tab or a bar, whatever quoting the file uses; and it
// takes a cell starting with = + - @ (or a tab or a carriage return before
// them) as a formula. So wherever a cell could start, under any of these
// separators, such a start is kept as text with an apostrophe.
constexpr std::string_view kSeparators = ",;\t|\r\n";
// A tab is in both lists: it gets an apostrophe itself at a cell's start, and what follows it
// counts as a new start.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// Works in two passes: first the apostrophes, then the quoting of the result. "-5" becomes "'-5"
// with no quotes, while "a;=1" becomes "a;'=1" and is then quoted because of the semicolon.
std::string CsvCell(const std::string &text) {
    std::string cell;
    bool cellStart = true;
    for (const char c : text) {
        if (cellStart && kFormulaStarts.find(c) != std::string_view::npos)
            cell += '\'';
        cell += c;
        cellStart = kSeparators.find(c) != std::string_view::npos;
    }
    if (cell.find_first_of(",;\t|\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        // Inside a quoted cell a quote is written twice, or it would end the cell.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Rounds to whole minutes before choosing the form, so 3570 seconds (59.5 minutes) gives "1 h 00
// min" and not "60 min". 5400 seconds gives "1 h 30 min", and 29 seconds "0 min".
std::string Duration(double seconds) {
    const long minutes = std::lround(seconds / 60);
    char text[32];
    if (minutes < 60)
        std::snprintf(text, sizeof text, "%ld min", minutes);
    else
        std::snprintf(text, sizeof text, "%ld h %02ld min", minutes / 60, minutes % 60);
    return text;
}

// The day number is already a local day, as Today counts it, so it is formatted without adding the
// offset again. The product is taken in 64 bits, since from day 25 on it no longer fits in 32.
std::string DateOfDay(int day) {
    return FormatUtcTime(std::int64_t{day} * 86'400'000).substr(0, 10);
}

// Shifts the time to local time and divides rounding down. Plain division rounds towards zero, so
// a negative time with a remainder needs one day less: -1 ms gives day -1, not 0.
int Today(std::int64_t nowMs, int utcOffsetMinutes) {
    const std::int64_t local = nowMs + std::int64_t{utcOffsetMinutes} * 60'000;
    return static_cast<int>(local / 86'400'000 - (local % 86'400'000 < 0 ? 1 : 0));
}

// The name a journal's own lines give; for the player with no child added,
// the account and the machine ("ben@kitchen"), so that two such players never
// merge into one. Without such lines, the file's name tells: "Ada@kitchen",
// "player.ben@kitchen" (the player with no child, by account), or the
// older "player@kitchen" (by machine alone).
std::string ChildName(const std::vector<JournalRecord> &records, const fs::path &file) {
    // Searched from the end, so the last session that names somebody wins. A session start with
    // neither player nor account is passed over and an earlier one is tried.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->event != JournalEvent::SessionStart)
            continue;
        if (!it->player.empty())
            return it->player;
        if (!it->account.empty())
            return it->account + "@" + (it->machine.empty() ? "computer" : it->machine);
    }
    const std::string stem = file.stem().string();
    // Cuts at the last @, so a name that holds one itself stays whole: "a@b@kitchen" gives "a@b".
    // A stem without @, or with it only in front, is used as it stands.
    const std::size_t at = stem.rfind('@');
    const std::string player = at == std::string::npos || at == 0 ? stem : stem.substr(0, at);
    // Leaves "ben@kitchen" of "player.ben@kitchen", the same form the journal's lines give above,
    // so both ways lead to the same child.
    if (player.rfind(kNoChildFilePrefix, 0) == 0 && at != std::string::npos)
        return stem.substr(std::string_view(kNoChildFilePrefix).size());
    if (player == kNoChildFilePlayer && at != std::string::npos)
        return stem;
    return player;
}

// The name the journal's writer gave its copy in a class folder, from its
// last session's lines; empty when it has none.
std::string WrittenAs(const std::vector<JournalRecord> &records) {
    // Unlike ChildName, this stops at the last session start whatever it holds, because it has to
    // rebuild the file name from that very line.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->event == JournalEvent::SessionStart)
            return ClassFolderFileName(it->player, it->machine, it->account);
    return {};
}

// Finished puzzles per day over the last weeks, as bars.
std::string DaysChart(const JournalSummary &summary, int today) {
    std::map<int, int> perDay;
    // Starts at 1 so that the division for the bar heights below never divides by zero.
    int most = 1;
    for (const DayFigures &day : summary.days) {
        // Keeps exactly 28 days, from today - 27 to today. Days after today, as from a machine
        // with a wrong clock, are dropped and would otherwise be drawn outside the picture.
        if (day.day > today - kChartDays && day.day <= today) {
            perDay[day.day] = day.puzzlesSolved;
            most = std::max(most, day.puzzlesSolved);
        }
    }
    constexpr int kBar = 5, kHeight = 30;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kChartDays * kBar) + "\" height=\"" + std::to_string(kHeight) +
                      "\" role=\"img\" aria-label=\"puzzles a day\">";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#eef4fb\"/>";
    for (const auto &[day, count] : perDay) {
        // Heights are scaled to the busiest day: 3 puzzles where the most is 12 give 3 * 30 / 12 =
        // 7 pixels. At least one pixel is drawn, so a day with few or no finished puzzles still
        // shows.
        const int height = std::max(1, count * kHeight / most);
        // Today's bar is at x = 27 * 5 = 135, the right edge, and the one of 27 days ago at 0.
        // Days missing from perDay leave a gap.
        const int x = (kChartDays - 1 - (today - day)) * kBar;
        // SVG counts y downwards, so a bar must start at kHeight - height to stand on the bottom
        // edge. One pixel less in width parts neighbouring bars.
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kHeight - height) +
               "\" width=\"" + std::to_string(kBar - 1) + "\" height=\"" + std::to_string(height) +
               "\" fill=\"#3a7bd5\"><title>" + DateOfDay(day) + ": " + std::to_string(count) +
               "</title></rect>";
    }
    return svg + "</svg>";
}

// How each kind of mate went, from the kinds the journal's lines name:
// "queen: 3 of 4 at the first try, 1 open".
std::string KindsText(const JournalSummary &summary) {
    struct Figures {
        int solved = 0, firstTry = 0, open = 0;
    };
    std::map<std::string, Figures> kinds;
    for (const auto &[key, effort] : summary.puzzles) {
        if (effort.kind.empty())
            continue;
        Figures &figures = kinds[effort.kind];
        // A puzzle counts as solved only if it is also known how; this test must come before
        // solvedHow is dereferenced below.
        if (!effort.solved || !effort.solvedHow) {
            ++figures.open;
            continue;
        }
        ++figures.solved;
        figures.firstTry += *effort.solvedHow == PuzzleOutcome::FirstTry ? 1 : 0;
    }
    if (kinds.empty())
        return "-";
    std::string text;
    for (const auto &[kind, figures] : kinds) {
        if (!text.empty())
            text += "<br>";
        // The "of" number counts solved puzzles only, so a kind with two open ones and none solved
        // reads "0 of 0 at the first try, 2 open". The kind is escaped here because the text holds
        // <br> tags and goes into the page as it is.
        text += HtmlText(kind) + ": " + std::to_string(figures.firstTry) + " of " +
                std::to_string(figures.solved) + " at the first try";
        if (figures.open > 0)
            text += ", " + std::to_string(figures.open) + " open";
    }
    return text;
}

// First try, misses, Show Me as one bar split in three.
std::string OutcomeChart(int firstTry, int withMisses, int withShowMe) {
    const int total = firstTry + withMisses + withShowMe;
    constexpr int kWidth = 120, kHeight = 14;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) + "\">";
    // Without finished puzzles there is nothing to share out, and the widths below would divide by
    // zero.
    if (total == 0)
        return svg + "</svg>";
    int x = 0;
    const std::pair<int, const char *> parts[] = {
        {firstTry, "#4caf50"}, {withMisses, "#ffb300"}, {withShowMe, "#e57373"}};
    for (const auto &[count, colour] : parts) {
        // Widths are rounded down, so the parts never run past 120 pixels but may fall short: 1, 3
        // and 3 give 17, 51 and 51, which is 119. A share under one pixel is not drawn.
        const int width = count * kWidth / total;
        if (width > 0)
            svg += "<rect x=\"" + std::to_string(x) + "\" width=\"" + std::to_string(width) +
                   "\" height=\"" + std::to_string(kHeight) + "\" fill=\"" + colour + "\"/>";
        x += width;
    }
    return svg + "</svg>";
}

} // namespace

namespace {

// How each sync tool names the copy it makes when two machines changed a
// file at once, for "Anna@pc.jsonl"; group 1 is the name the copy is of.
struct ConflictName {
    const char *tool;
    std::regex pattern;
    bool onlyBesideTheOriginal; // the name could also be a file of its own
};

const std::vector<ConflictName> &ConflictNames() {
    // Built at the first call and kept, so the patterns are not compiled again for each file name.
    static const std::vector<ConflictName> names = [] {
        const auto rule = [](const char *tool, const char *pattern, bool beside) {
            return ConflictName{tool, std::regex(pattern, std::regex::ECMAScript), beside};
        };
        return std::vector<ConflictName>{
            // "Anna@pc (Anna's conflicted copy 2026-12-15).jsonl"
            rule("Dropbox", R"(^(.+) \([^()]*'s conflicted copy.*\)(\.jsonl)?$)", false),
            // "Anna@pc (conflicted copy 2026-12-15 141516).jsonl"
            rule("Nextcloud, ownCloud", R"(^(.+) \(conflicted copy.*\)(\.jsonl)?$)", false),
            // "Anna@pc_conflict-20261215-141516.jsonl"
            rule("ownCloud", R"(^(.+)_conflict-\d{8}-\d{6}(\.jsonl)?$)", false),
            // "Anna@pc.sync-conflict-20261215-141516-ABCDEFG.jsonl"
            rule("Syncthing", R"(^(.+)\.sync-conflict-\d{8}-\d{6}(-[A-Za-z0-9]+)?(\.jsonl)?$)",
                 false),
            // "Anna@pc (SFConflict anna@example.org 2026-12-15-14-15-16).jsonl"
            rule("Seafile", R"(^(.+) \(SFConflict .*\)(\.jsonl)?$)", false),
            // "Anna@pc (Conflict 2026-12-15).jsonl", "(conflict 1)"
            rule("a sync tool", R"(^(.+) \([Cc]onflict.*\)(\.jsonl)?$)", false),
            // "Anna@pc (1).jsonl": a copy made again
            rule("a copy", R"(^(.+) \(\d+\)(\.jsonl)?$)", true),
            // "Anna@pc-DESKTOP-7Q2.jsonl": OneDrive adds the other machine's name
            rule("OneDrive", R"(^(.+)-[A-Za-z0-9][A-Za-z0-9-]*(\.jsonl)?$)", true),
        };
    }();
    return names;
}

} // namespace

bool IsConflictCopy(const std::string &fileName, const std::vector<std::string> &inFolder) {
    for (const ConflictName &name : ConflictNames()) {
        if (!name.onlyBesideTheOriginal) {
            if (std::regex_match(fileName, name.pattern))
                return true;
            continue;
        }
        // The copy's original, cut at each place the pattern allows
        // ("Anna@pc-DESKTOP-7Q2" is of "Anna@pc" or of "Anna@pc-DESKTOP").
        const std::string stem =
            fileName.size() > 6 && fileName.compare(fileName.size() - 6, 6, ".jsonl") == 0
                ? fileName.substr(0, fileName.size() - 6)
                : fileName;
        // Runs from the last character down to index 1; index 0 is left out because the original's
        // name would be empty. An empty stem never enters the loop.
        for (std::size_t cut = stem.size(); cut-- > 1;) {
            // Only a hyphen or a blank can come right before what the two patterns of this sort
            // add to a name.
            if (stem[cut] != '-' && stem[cut] != ' ')
                continue;
            const std::string original = stem.substr(0, cut) + ".jsonl";
            if (original != fileName &&
                std::find(inFolder.begin(), inFolder.end(), original) != inFolder.end() &&
                std::regex_match(fileName, name.pattern))
                return true;
        }
    }
    return false;
}

// Makes a file name fit for a terminal or a message: control bytes and broken UTF-8 become \x and
// two hex digits, so an escape byte shows as \x1b. Whole letters such as "é" stay readable.
std::string PrintableName(const std::string &name) {
    std::string out;
    const auto escape = [&out](unsigned char byte) {
        static const char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    };
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // Doubled so that a name that really holds the characters \x1b cannot be taken for an
        // escaped byte.
        if (byte == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
            ++i;
            continue;
        }
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        // A whole UTF-8 letter is kept, but not the C1 controls (U+0080 to
        // U+009F, which some terminals obey); anything else is escaped.
        const std::size_t length = byte >= 0xF0 && byte <= 0xF4   ? 4
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xC2 && byte <= 0xDF ? 2
                                                                  : 0;
        // The length is tested first, so a letter cut off at the end of the name is never read
        // past the end.
        bool whole = length > 0 && i + length <= name.size();
        // Each following byte of a UTF-8 letter must have 10 as its top two bits.
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        // The bytes C2 80 to C2 9F are U+0080 to U+009F; reading name[i + 1] is in range because
        // whole is still true.
        if (whole && byte == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0)
            whole = false;
        // Only the first byte is escaped and the next one is judged anew. For C2 9B that gives
        // \xc2, then \x9b, since 9B cannot start a letter.
        if (!whole) {
            escape(byte);
            ++i;
            continue;
        }
        out.append(name, i, length);
        i += length;
    }
    return out;
}

// Failures are reported in problems instead of being thrown by the folder calls: a folder that
// cannot be opened gives one problem and no children, and a file that cannot be used is left out
// while the rest are read.
ClassReport ReadClassFolder(const std::string &folder, int utcOffsetMinutes) {
    ClassReport report;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        report.problems.push_back(PrintableName(folder) + ": cannot be read (" + error.message() +
                                  ")");
        return report;
    }
    // All names are gathered before any file is judged, because a copy may be listed ahead of its
    // original.
    std::vector<fs::path> files;
    std::vector<std::string> names;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error)
            break;
        files.push_back(entries->path());
        names.push_back(entries->path().filename().string());
    }
    // A failed increment also ends the loop, so the error is looked at here, after it. The files
    // listed up to then are still read.
    if (error)
        report.problems.push_back(PrintableName(folder) + ": stopped reading the folder (" +
                                  error.message() + ")");
    // A folder is listed in no fixed order; sorting keeps the order of problems and of each
    // child's files the same from run to run.
    std::sort(files.begin(), files.end());

    struct Gathered {
        std::vector<std::string> files;
        std::vector<std::vector<JournalRecord>> journals; // one per file, read whole
        int skippedLines = 0;
    };
    std::map<std::string, Gathered> byChild;
    for (const fs::path &path : files) {
        const std::string fileName = path.filename().string();
        const bool conflict = IsConflictCopy(fileName, names);
        // A name that is a copy's only beside its original ("Anna@pc-2") is
        // a machine's own file when its lines say they were written under it.
        const bool maybeOwn = conflict && !IsConflictCopy(fileName);
        // Other files are passed over without a word, but a conflict copy is let through even if
        // its name no longer ends in .jsonl, so that it gets reported.
        if (path.extension() != ".jsonl" && !conflict)
            continue;
        // Every name the report prints is safe to print.
        const std::string name = PrintableName(fileName);
        const std::string conflictProblem = name + ": a sync tool's conflict copy, left out";
        if (conflict && !maybeOwn) {
            report.problems.push_back(conflictProblem);
            continue;
        }
        std::error_code sizeError;
        // Catches a folder with a journal's name, and also a failed query, for which
        // is_regular_file returns false.
        if (!fs::is_regular_file(path, sizeError)) {
            report.problems.push_back(name + ": not a file, left out");
            continue;
        }
        // Looked at before reading, so that a huge file is never loaded into memory.
        const std::uintmax_t size = fs::file_size(path, sizeError);
        if (sizeError || size > kLargestJournalBytes) {
            report.problems.push_back(
                name + (sizeError ? ": cannot be read, left out" : ": far too large, left out"));
            continue;
        }
        JournalContents contents = ReadJournal(path.string());
        if (!contents.opened) {
            report.problems.push_back(name + ": cannot be read, left out");
            continue;
        }
        // Comes before the "not a journal" test so that such a file gets the more exact reason. A
        // file that also has readable records goes on with those.
        if (contents.records.empty() && contents.newerVersion > 0) {
            report.problems.push_back(name + ": written by a newer Zorbly Chess, left out");
            continue;
        }
        if (maybeOwn && WrittenAs(contents.records) != fileName) {
            report.problems.push_back(conflictProblem);
            continue;
        }
        // Needs skipped lines as well: a file with no records and nothing skipped is kept, and its
        // child is then named from the file name.
        if (contents.records.empty() && contents.skipped() > 0) {
            report.problems.push_back(name + ": not a journal, left out");
            continue;
        }
        // Files that lead to the same name share one entry, so a child who plays on two machines
        // gets one row. The name and the skipped lines are taken before the records are moved
        // away. The map also puts the children in order of name.
        Gathered &child = byChild[ChildName(contents.records, path)];
        child.files.push_back(fileName);
        child.skippedLines += contents.skipped();
        child.journals.push_back(std::move(contents.records));
    }
    for (auto &[name, gathered] : byChild) {
        ChildInClass child;
        child.name = name;
        child.files = std::move(gathered.files);
        child.skippedLines = gathered.skippedLines;
        // These pointers lead into gathered.journals, which must stay unchanged until
        // SummariseJournal has returned; only then are the journals released, child by child.
        std::vector<const JournalRecord *> records;
        for (const std::vector<JournalRecord> &journal : gathered.journals)
            for (const JournalRecord &record : journal)
                records.push_back(&record);
        child.summary = SummariseJournal(std::move(records), utcOffsetMinutes);
        gathered.journals = {};
        report.children.push_back(std::move(child));
    }
    return report;
}

// Builds the whole page as one string, with its style and drawings inside, so it needs no other
// file. The current time is passed in, so "today" in the charts and the date in the heading come
// from the same moment.
std::string ClassReportHtml(const ClassReport &report, std::int64_t nowMs, int utcOffsetMinutes) {
    const int today = Today(nowMs, utcOffsetMinutes);
    std::string html = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Zorbly Chess: class report</title>
<style>
body { font-family: sans-serif; margin: 2em; color: #223; }
table { border-collapse: collapse; }
th, td { border: 1px solid #ccd; padding: 4px 8px; text-align: right; vertical-align: middle; }
th:first-child, td:first-child { text-align: left; }
thead th { background: #dde8f6; }
.key span { display: inline-block; width: 1em; height: 1em; vertical-align: middle; }
footer { margin-top: 2em; font-size: 90%; color: #556; }
</style>
</head>
<body>
<h1>Zorbly Chess: class report</h1>
)";
    html += "<p>Made " +
            FormatUtcTime(nowMs + std::int64_t{utcOffsetMinutes} * 60'000).substr(0, 10) +
            " from the journals of " + std::to_string(report.children.size()) +
            (report.children.size() == 1 ? " child" : " children") + ".</p>\n";
    html += R"(<p class="key"><span style="background:#4caf50"></span> at the first try
<span style="background:#ffb300"></span> after a miss
<span style="background:#e57373"></span> with Show Me</p>
<table>
<thead><tr><th>Child</th><th>Machines</th><th>Days played</th><th>Time played</th><th>Puzzles done</th><th>First try</th><th>After a miss</th><th>With Show Me</th><th>Still open</th><th>How they went</th><th>Kinds of mate</th><th>Last played</th><th>Puzzles a day, last 4 weeks</th></tr></thead>
<tbody>
)";
    for (const ChildInClass &child : report.children) {
        // The row adds up all books of the child. "Puzzles done" is the sum of the first three
        // counts; open puzzles are shown apart and not included.
        int firstTry = 0, withMisses = 0, withShowMe = 0, open = 0;
        for (const auto &[book, figures] : child.summary.Books()) {
            firstTry += figures.firstTry;
            withMisses += figures.withMisses;
            withShowMe += figures.withShowMe;
            open += figures.open;
        }
        // Takes the last entry as the latest day, so days must be in rising order. The 0 for a
        // child without days is never shown, as the row prints "-" then.
        const int lastDay = child.summary.days.empty() ? 0 : child.summary.days.back().day;
        html += "<tr><td>" + HtmlText(child.name) + "</td><td>" +
                std::to_string(child.files.size()) + "</td><td>" +
                std::to_string(child.summary.days.size()) + "</td><td>" +
                Duration(child.summary.SecondsPlayed()) + "</td><td>" +
                std::to_string(firstTry + withMisses + withShowMe) + "</td><td>" +
                std::to_string(firstTry) + "</td><td>" + std::to_string(withMisses) + "</td><td>" +
                std::to_string(withShowMe) + "</td><td>" + std::to_string(open) + "</td><td>" +
                OutcomeChart(firstTry, withMisses, withShowMe) + "</td><td>" +
                KindsText(child.summary) + "</td><td>" +
                (child.summary.days.empty() ? std::string("-") : DateOfDay(lastDay)) + "</td><td>" +
                DaysChart(child.summary, today) + "</td></tr>\n";
    }
    html += "</tbody>\n</table>\n";
    // The order matters here: the report's problems come first as plain text, then the children's
    // notes, which are already escaped. The two loops below part them at problems.size(), so that
    // each is escaped exactly once.
    std::vector<std::string> notes = report.problems;
    for (const ChildInClass &child : report.children)
        if (child.skippedLines > 0)
            notes.push_back(HtmlText(child.name) + ": " + std::to_string(child.skippedLines) +
                            (child.skippedLines == 1 ? " line" : " lines") +
                            " of the journal could not be read and were left out");
    if (!notes.empty()) {
        html += "<footer><p>Left out:</p>\n<ul>\n";
        for (std::size_t i = 0; i < report.problems.size(); ++i)
            html += "<li>" + HtmlText(report.problems[i]) + "</li>\n";
        for (std::size_t i = report.problems.size(); i < notes.size(); ++i)
            html += "<li>" + notes[i] + "</li>\n";
        html += "</ul></footer>\n";
    }
    return html + "</body>\n</html>\n";
}

// Writes one row for each child and book; a child without books gets none, and the report's
// problems are not included. The mark and the heading are two literals because the "c" of "child"
// is a hex digit and would be read as part of \xBF.
std::string ClassReportCsv(const ClassReport &report) {
    // The byte-order mark tells spreadsheets the file is UTF-8.
    std::string csv = "\xEF\xBB\xBF"
                      "child,file,book,first_try,after_a_miss,with_show_me,still_open,seconds\r\n";
    for (const ChildInClass &child : report.children) {
        // Adds up the time by file and book number, the same pair Books() uses as its key, so the
        // lookup below finds the matching sum, or 0 where there is none.
        std::map<std::pair<std::string, int>, double> seconds;
        for (const auto &[key, effort] : child.summary.puzzles)
            seconds[{key.file, key.book}] += effort.seconds;
        for (const auto &[book, figures] : child.summary.Books()) {
            char time[32];
            // Whole seconds only, so no decimal comma can split the cell, whatever the locale.
            std::snprintf(time, sizeof time, "%.0f", seconds[book]);
            // Just the child and the file are free text and need CsvCell; the other cells are
            // numbers made here.
            csv += CsvCell(child.name) + "," + CsvCell(book.first) + "," +
                   std::to_string(book.second) + "," + std::to_string(figures.firstTry) + "," +
                   std::to_string(figures.withMisses) + "," + std::to_string(figures.withShowMe) +
                   "," + std::to_string(figures.open) + "," + time + "\r\n";
        }
    }
    return csv;
}

} // namespace zorbly
