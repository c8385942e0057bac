#include "class_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace zorbly {
namespace {

namespace fs = std::filesystem;

constexpr int kChartDays = 28;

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

// A spreadsheet takes a cell starting with = + - @ as a formula: a name like
// that is kept as text.
std::string CsvCell(const std::string &text) {
    std::string cell = text;
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
        cell.insert(cell.begin(), '\'');
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string Duration(double seconds) {
    const long minutes = std::lround(seconds / 60);
    char text[32];
    if (minutes < 60)
        std::snprintf(text, sizeof text, "%ld min", minutes);
    else
        std::snprintf(text, sizeof text, "%ld h %02ld min", minutes / 60, minutes % 60);
    return text;
}

std::string DateOfDay(int day) {
    return FormatUtcTime(std::int64_t{day} * 86'400'000).substr(0, 10);
}

int Today(std::int64_t nowMs, int utcOffsetMinutes) {
    const std::int64_t local = nowMs + std::int64_t{utcOffsetMinutes} * 60'000;
    return static_cast<int>(local / 86'400'000 - (local % 86'400'000 < 0 ? 1 : 0));
}

// The name a journal's own lines give, else the file's name before its
// machine part ("Ada@kitchen.jsonl").
std::string ChildName(const std::vector<JournalRecord> &records, const fs::path &file) {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->event == JournalEvent::SessionStart && !it->player.empty())
            return it->player;
    const std::string stem = file.stem().string();
    const std::size_t at = stem.rfind('@');
    return at == std::string::npos || at == 0 ? stem : stem.substr(0, at);
}

// Finished puzzles per day over the last weeks, as bars.
std::string DaysChart(const JournalSummary &summary, int today) {
    std::map<int, int> perDay;
    int most = 1;
    for (const DayFigures &day : summary.days) {
        if (day.day > today - kChartDays && day.day <= today) {
            perDay[day.day] = day.puzzlesFinished;
            most = std::max(most, day.puzzlesFinished);
        }
    }
    constexpr int kBar = 5, kHeight = 30;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kChartDays * kBar) + "\" height=\"" + std::to_string(kHeight) +
                      "\" role=\"img\" aria-label=\"puzzles a day\">";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#eef4fb\"/>";
    for (const auto &[day, count] : perDay) {
        const int height = std::max(1, count * kHeight / most);
        const int x = (kChartDays - 1 - (today - day)) * kBar;
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kHeight - height) +
               "\" width=\"" + std::to_string(kBar - 1) + "\" height=\"" + std::to_string(height) +
               "\" fill=\"#3a7bd5\"><title>" + DateOfDay(day) + ": " + std::to_string(count) +
               "</title></rect>";
    }
    return svg + "</svg>";
}

// First try, misses, Show Me as one bar split in three.
std::string OutcomeChart(int firstTry, int withMisses, int withShowMe) {
    const int total = firstTry + withMisses + withShowMe;
    constexpr int kWidth = 120, kHeight = 14;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) + "\">";
    if (total == 0)
        return svg + "</svg>";
    int x = 0;
    const std::pair<int, const char *> parts[] = {
        {firstTry, "#4caf50"}, {withMisses, "#ffb300"}, {withShowMe, "#e57373"}};
    for (const auto &[count, colour] : parts) {
        const int width = count * kWidth / total;
        if (width > 0)
            svg += "<rect x=\"" + std::to_string(x) + "\" width=\"" + std::to_string(width) +
                   "\" height=\"" + std::to_string(kHeight) + "\" fill=\"" + colour + "\"/>";
        x += width;
    }
    return svg + "</svg>";
}

} // namespace

bool IsConflictCopy(const std::string &fileName) {
    return fileName.find(".sync-conflict-") != std::string::npos ||
           fileName.find(" (conflicted copy") != std::string::npos ||
           fileName.find(" (Conflict") != std::string::npos ||
           fileName.find(" (conflict") != std::string::npos;
}

ClassReport ReadClassFolder(const std::string &folder, int utcOffsetMinutes) {
    ClassReport report;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        report.problems.push_back(folder + ": cannot be read (" + error.message() + ")");
        return report;
    }
    std::vector<fs::path> files;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error)
            break;
        const fs::path path = entries->path();
        if (path.extension() != ".jsonl" && !IsConflictCopy(path.filename().string()))
            continue;
        files.push_back(path);
    }
    if (error)
        report.problems.push_back(folder + ": stopped reading the folder (" + error.message() +
                                  ")");
    std::sort(files.begin(), files.end());

    struct Gathered {
        std::vector<std::string> files;
        std::vector<std::vector<JournalRecord>> journals; // one per file, read whole
        int skippedLines = 0;
    };
    std::map<std::string, Gathered> byChild;
    for (const fs::path &path : files) {
        const std::string name = path.filename().string();
        if (IsConflictCopy(name)) {
            report.problems.push_back(name + ": a sync tool's conflict copy, left out");
            continue;
        }
        std::error_code sizeError;
        if (!fs::is_regular_file(path, sizeError)) {
            report.problems.push_back(name + ": not a file, left out");
            continue;
        }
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
        if (contents.records.empty() && contents.newerVersion > 0) {
            report.problems.push_back(name + ": written by a newer Zorbly Chess, left out");
            continue;
        }
        if (contents.records.empty() && contents.skipped() > 0) {
            report.problems.push_back(name + ": not a journal, left out");
            continue;
        }
        Gathered &child = byChild[ChildName(contents.records, path)];
        child.files.push_back(name);
        child.skippedLines += contents.skipped();
        child.journals.push_back(std::move(contents.records));
    }
    for (auto &[name, gathered] : byChild) {
        ChildInClass child;
        child.name = name;
        child.files = std::move(gathered.files);
        child.skippedLines = gathered.skippedLines;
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
<thead><tr><th>Child</th><th>Machines</th><th>Days played</th><th>Time played</th><th>Puzzles done</th><th>First try</th><th>After a miss</th><th>With Show Me</th><th>How they went</th><th>Last played</th><th>Puzzles a day, last 4 weeks</th></tr></thead>
<tbody>
)";
    for (const ChildInClass &child : report.children) {
        int firstTry = 0, withMisses = 0, withShowMe = 0;
        for (const auto &[book, figures] : child.summary.Books()) {
            firstTry += figures.firstTry;
            withMisses += figures.withMisses;
            withShowMe += figures.withShowMe;
        }
        const int lastDay = child.summary.days.empty() ? 0 : child.summary.days.back().day;
        html += "<tr><td>" + HtmlText(child.name) + "</td><td>" +
                std::to_string(child.files.size()) + "</td><td>" +
                std::to_string(child.summary.days.size()) + "</td><td>" +
                Duration(child.summary.SecondsPlayed()) + "</td><td>" +
                std::to_string(firstTry + withMisses + withShowMe) + "</td><td>" +
                std::to_string(firstTry) + "</td><td>" + std::to_string(withMisses) + "</td><td>" +
                std::to_string(withShowMe) + "</td><td>" +
                OutcomeChart(firstTry, withMisses, withShowMe) + "</td><td>" +
                (child.summary.days.empty() ? std::string("-") : DateOfDay(lastDay)) + "</td><td>" +
                DaysChart(child.summary, today) + "</td></tr>\n";
    }
    html += "</tbody>\n</table>\n";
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

std::string ClassReportCsv(const ClassReport &report) {
    std::string csv =
        "child,file,book,first_try,after_a_miss,with_show_me,started_not_done,seconds\r\n";
    for (const ChildInClass &child : report.children) {
        std::map<std::pair<std::string, int>, double> seconds;
        for (const auto &[key, effort] : child.summary.puzzles)
            seconds[{key.file, key.book}] += effort.seconds;
        for (const auto &[book, figures] : child.summary.Books()) {
            char time[32];
            std::snprintf(time, sizeof time, "%.0f", seconds[book]);
            csv += CsvCell(child.name) + "," + CsvCell(book.first) + "," +
                   std::to_string(book.second) + "," + std::to_string(figures.firstTry) + "," +
                   std::to_string(figures.withMisses) + "," + std::to_string(figures.withShowMe) +
                   "," + std::to_string(figures.started) + "," + time + "\r\n";
        }
    }
    return csv;
}

} // namespace zorbly
