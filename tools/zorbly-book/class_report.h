#pragma once
// The class report: every child's journals in a class folder, read together
// into one HTML page (a table of the class with small charts drawn as SVG, no
// script, nothing fetched) and one CSV file with a row per child per book.
//
// A class folder is any folder many machines see (a network share, a synced
// folder, a USB stick). Each machine copies its own journals there, one file
// per child per machine, so no two machines ever write the same file. Files
// that cannot be read, that come from a newer version or that a sync tool left
// as a conflict copy are passed over, each with one line in `problems`.
#include "journal/journal_summary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zorbly {

struct ChildInClass {
    std::string name;
    std::vector<std::string> files; // the journal files read, one per machine
    JournalSummary summary;         // all of them joined by time
    int skippedLines = 0;
};

struct ClassReport {
    std::vector<ChildInClass> children; // by name
    std::vector<std::string> problems;  // one line for each file passed over
};

// A sync tool's copy of a file it could not merge, by the tools' own ways of
// naming one (Dropbox, Nextcloud and ownCloud, Syncthing, Seafile, OneDrive,
// and a " (1)" of a copy made twice). Names that could also be a machine's
// own ("x@pc-DESKTOP-7Q2.jsonl", "x@pc (1).jsonl") count as copies only
// when the file they copy is there (inFolder: every name in the folder).
bool IsConflictCopy(const std::string &fileName, const std::vector<std::string> &inFolder = {});

// name with every control character (ESC, BEL, C1 codes, bytes that are no
// UTF-8) written as \xNN and a backslash as \\, so that a name printed to a
// terminal cannot move its cursor or change its title.
std::string PrintableName(const std::string &name);

// Reads every journal (*.jsonl) in folder. utcOffsetMinutes as for
// SummariseJournal.
ClassReport ReadClassFolder(const std::string &folder, int utcOffsetMinutes = 0);

// nowMs fixes "today" for the charts of the last weeks.
std::string ClassReportHtml(const ClassReport &report, std::int64_t nowMs,
                            int utcOffsetMinutes = 0);
// Starts with a UTF-8 byte-order mark, so that spreadsheets read names like
// "Zoë"; a cell a spreadsheet could take for a formula, under any
// separator, is kept as text.
std::string ClassReportCsv(const ClassReport &report);

} // namespace zorbly
