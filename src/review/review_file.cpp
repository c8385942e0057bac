/*
 * Turns a review plan into tab-separated text and back, and keeps that text in step with one file
 * on disk. Load reads the file, parses it line by line and settles the result for today; Save
 * formats the plan in memory and hands it to UpdateFile through a callback that may decline to
 * write. Both share m_known, the text last read or written, and m_kept, which bars writing over a
 * file that could not be read or understood. Load belongs before the first Save, since m_known is
 * what spares Save from parsing the file again.
 */
#include "review/review_file.h"

#include "files/safe_file.h"

#include <charconv>

namespace zorbly {

namespace {

constexpr std::string_view kFirstLine = "zorbly review plan 1";

// The next tab-separated field of line, from at. Past the last field, at
// is beyond the line and the field is empty.
std::string_view NextField(std::string_view line, std::size_t &at) {
    // Setting at to size + 1 after the last field tells "no field left" from "an empty field after
    // a trailing tab", where at equals the size.
    if (at > line.size())
        return {};
    const std::size_t tab = line.find('\t', at);
    const std::string_view field =
        line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at);
    at = tab == std::string_view::npos ? line.size() + 1 : tab + 1;
    return field;
}

// The first character must be a digit because from_chars would also take a minus sign. Text after
// the digits fails on the end check, and a number too large for int fails on error; value may
// already be changed when "12x" is refused.
bool Number(std::string_view field, int &value) {
    if (field.empty() || field[0] < '0' || field[0] > '9')
        return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

// "puzzle<TAB>gap<TAB>day<TAB>book<TAB>puzzle<TAB>file name" or
// "level<TAB>gap<TAB>day<TAB>unit<TAB>stage<TAB>level"; false with why.
bool ParseLine(std::string_view line, ReviewPlan &plan, std::string &why) {
    std::size_t at = 0;
    const std::string_view kind = NextField(line, at);
    if (kind != "puzzle" && kind != "level") {
        why = "neither a puzzle nor a level";
        return false;
    }
    int gap = 0;
    if (!Number(NextField(line, at), gap)) {
        why = "no gap in days";
        return false;
    }
    // The file holds the gap in days, the plan holds its index: a gap of 3 is found at step 1, and
    // a gap of 2 runs the loop to kReviewSteps and is refused.
    int step = 0;
    while (step < kReviewSteps && kReviewGaps[step] != gap)
        ++step;
    if (step == kReviewSteps) {
        why = "a gap of " + std::to_string(gap) + " days, which is none of 1, 3 or 7";
        return false;
    }
    const std::optional<Day> due = DayFromText(NextField(line, at));
    if (!due) {
        why = "no date (YYYY-MM-DD)";
        return false;
    }
    int first = 0, second = 0;
    // The || runs left to right, so the two calls take the fourth and fifth fields in that order.
    if (!Number(NextField(line, at), first) || !Number(NextField(line, at), second)) {
        why = "a number missing";
        return false;
    }
    const std::string_view last = NextField(line, at);
    // After a sixth and last field at is size + 1. Anything smaller means another tab followed,
    // even one with nothing behind it.
    if (at <= line.size()) {
        why = "more fields than six";
        return false;
    }
    ReviewKey key;
    if (kind == "puzzle") {
        key = ReviewKey::Puzzle(std::string(last), first, second);
    } else {
        int third = 0;
        if (!Number(last, third)) {
            why = "a number missing";
            return false;
        }
        key = ReviewKey::Level(first, second, third);
    }
    // Add checks the ranges through ReviewKey::valid(), so a missing file name, read as an empty
    // field, is refused here. A repeated key is no error; Add settles which entry stays.
    if (!plan.Add(key, ReviewEntry{step, *due})) {
        why = kind == "puzzle" ? "no puzzle (numbers from 1 and a book file's name)"
                               : "no lesson level (numbers from 1)";
        return false;
    }
    return true;
}

} // namespace

std::string FormatReviewPlan(const ReviewPlan &plan) {
    std::string text;
    text.reserve(64 + plan.size() * 48);
    text.append(kFirstLine).append("\n");
    auto field = [&text](int number, char after) {
        char digits[16];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        text.append(digits, end).push_back(after);
    };
    for (const auto &[key, entry] : plan.entries()) {
        const bool puzzle = key.kind == ReviewKey::Kind::Puzzle;
        text.append(puzzle ? "puzzle\t" : "level\t");
        // The step indexes the table unchecked, so it must lie within 0 to kReviewSteps - 1. Add
        // refuses other steps and Record stores none outside that range.
        field(kReviewGaps[entry.step], '\t');
        text.append(DayText(entry.due)).push_back('\t');
        if (puzzle) {
            field(key.book, '\t');
            field(key.puzzle, '\t');
            // The file name goes last and unescaped. That works because valid() refuses names with
            // a tab or a line break, which would split the line when read back.
            text.append(key.file).push_back('\n');
        } else {
            field(key.unit, '\t');
            field(key.stage, '\t');
            field(key.level, '\n');
        }
    }
    return text;
}

bool ParseReviewPlan(std::string_view text, ReviewPlan &plan, std::string &why) {
    plan = ReviewPlan();
    std::size_t lineNumber = 0;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break; end is then npos and the rest of the text is used
        // up, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Files saved with CRLF line ends are accepted; without this the first line would not
        // match kFirstLine.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string fault;
        if (first) {
            first = false;
            if (line == kFirstLine)
                continue;
            fault = "not the first line of a review plan";
        } else if (line.empty() || line[0] == '#') {
            continue;
        } else if (ParseLine(line, plan, fault)) {
            continue;
        }
        why = "line " + std::to_string(lineNumber) + ": " + fault;
        // Lines before the faulty one are already in plan, so it is emptied again: callers get a
        // whole plan or none.
        plan = ReviewPlan();
        return false;
    }
    // Still true only when the loop never ran, since any line at all clears it.
    if (first) {
        why = "the file is empty";
        return false;
    }
    return true;
}

// An empty folder gives the bare file name, relative to the working directory; "a/b" and "a/b/"
// both give "a/b/review.txt".
ReviewFile::ReviewFile(const std::string &folder)
    : m_path((folder.empty() || folder.back() == '/' ? folder : folder + "/") + kReviewFileName) {}

// Each call starts afresh, dropping the plan in memory, the last problem and the m_kept mark
// before the file is read.
bool ReviewFile::Load(Day today) {
    m_plan = ReviewPlan();
    m_problem.clear();
    m_known.clear();
    m_kept = false;
    FileOutcome outcome;
    const std::optional<std::string> text = ReadRegularFile(m_path, kLargestReviewBytes, outcome);
    if (!text && outcome.fault == FileFault::Missing)
        return true;
    std::string why;
    if (!text)
        why = "cannot be read (" + outcome.text(kLargestReviewBytes) + ")";
    else if (!ParseReviewPlan(*text, m_plan, why))
        why = "cannot be understood (" + why + ")";
    // Kept even when the text did not parse; m_kept is then set below, so Save returns before it
    // could take this text for a good one.
    if (text)
        m_known = *text;
    if (!why.empty()) {
        m_kept = true;
        m_problem = "The review plan " + m_path + " " + why +
                    "; it is left as it is, and nothing comes back for review this time.";
        return false;
    }
    m_plan.Settle(today);
    return true;
}

bool ReviewFile::Save() {
    // m_problem still holds the reason given when m_kept was set, so problem() stays meaningful
    // after this return.
    if (m_kept)
        return false;
    const std::string content = FormatReviewPlan(m_plan);
    const bool nothing = m_plan.empty();
    UpdateOptions options;
    options.maxBytes = kLargestReviewBytes;
    options.waitSeconds = 2.0;
    // The callback decides on the file's content as UpdateFile passes it, not as Load saw it. It
    // returns the new text, or nullopt to leave the file alone, and fills why only when it objects
    // to what it found.
    const FileOutcome outcome = UpdateFile(
        m_path,
        [&](std::string_view current, bool exists, std::string &why) -> std::optional<std::string> {
            if (!exists && nothing)
                return std::nullopt; // no file needed for an empty plan
            if (current == content)
                return std::nullopt;
            // What was read or written last is known to be good; anything
            // else is read first.
            ReviewPlan there;
            std::string fault;
            // The parsed plan is used only to learn whether the text can be understood; its
            // entries are not merged into m_plan.
            if (exists && current != m_known && !ParseReviewPlan(current, there, fault)) {
                why =
                    "it has been changed into something that cannot be understood (" + fault + ")";
                return std::nullopt;
            }
            return content;
        },
        options);
    if (outcome.ok()) {
        m_known = content;
        return true;
    }
    m_problem = "The review plan " + m_path + " was not written (" +
                outcome.text(kLargestReviewBytes) + "); it is left as it is.";
    // A refusal lasts: later Saves return at once. After other failures m_kept stays false, so the
    // next Save tries again.
    if (outcome.fault == FileFault::Refused)
        m_kept = true;
    return false;
}

} // namespace zorbly
