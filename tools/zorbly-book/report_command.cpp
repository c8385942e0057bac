// zorbly-book report FOLDER: a page and a table of a class's journals.
#include "tool_command.h"

#include "class_report.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace zorbly {
namespace {

// tm_gmtoff counts seconds east of UTC, so 19800 becomes 330 minutes and zones west come out
// negative. If the local time cannot be had, 0 makes the report use UTC.
int LocalUtcOffsetMinutes(std::time_t now) {
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

int RunReport(const Args &args) {
    if (args.positional.size() != 1)
        return UsageError("report needs one class folder");
    const std::string folder = args.positional[0];
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "zorbly-book: not a folder: " << PrintableName(folder) << "\n";
        return kUsage;
    }
    // The clock is read once, and the offset and the page's time both come from that reading, so
    // they cannot disagree around a clock change.
    const auto now = std::chrono::system_clock::now();
    const int offset = LocalUtcOffsetMinutes(std::chrono::system_clock::to_time_t(now));
    const std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const ClassReport report = ReadClassFolder(folder, offset);
    // Problems in the folder are told on standard error but do not stop the report or change its
    // exit status; the closing line counts them as files left out.
    for (const std::string &problem : report.problems)
        std::cerr << "zorbly-book: " << problem << "\n";
    const std::string html = args.value("--html", "class-report.html");
    const std::string csv = args.value("--csv", "class-report.csv");
    std::string error;
    // The page is written first. If that fails the table is not tried, but if the table fails the
    // page has already been replaced.
    if (!WriteWhole(html, ClassReportHtml(report, nowMs, offset), error) ||
        !WriteWhole(csv, ClassReportCsv(report), error)) {
        std::cerr << "zorbly-book: " << PrintableName(error) << "\n";
        return kUsage;
    }
    const std::size_t children = report.children.size();
    std::cout << PrintableName(html) << ", " << PrintableName(csv) << ": " << children
              << (children == 1 ? " child" : " children")
              << (report.problems.empty()
                      ? ""
                      : ", " + Plural(static_cast<long>(report.problems.size()), "file") +
                            " left out")
              << "\n";
    return kOk;
}

} // namespace

// judgesPictures is left at its default of false, as this command draws no boards.
const Command kReportCommand{{"report"}, {{"--html", true}, {"--csv", true}}, RunReport};

} // namespace zorbly
