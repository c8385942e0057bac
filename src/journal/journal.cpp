/*
 * Turns play events into single-line JSON records and back, and appends and reads files of such
 * lines. Writing runs from JournalWriter::Append through FormatJournalLine and LineWriter to a
 * descriptor opened on first use. Reading runs from ReadJournal or ParseJournal through TakeLine
 * to ParseInto, where ObjectReader splits the line into key and value pairs that the Get helpers
 * check by type. A line that cannot be read is counted by its fault and reading goes on, while a
 * failure to open or read the file gives no records at all. The pairs hold views into the line or
 * into the reader's own storage, so both must outlive them.
 */
#include "journal/journal.h"

#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <variant>

namespace zorbly {
namespace {

struct EventName {
    JournalEvent event;
    std::string_view name;
};

// Serves both directions, EventNamed for reading and JournalEventName for writing. An event
// without a row here would be written as "unknown", and such a line counts as UnknownEvent when it
// is read back.
constexpr std::array<EventName, 7> kEventNames{{
    {JournalEvent::SessionStart, "session_start"},
    {JournalEvent::SessionEnd, "session_end"},
    {JournalEvent::Shown, "shown"},
    {JournalEvent::Click, "click"},
    {JournalEvent::ShowMe, "show_me"},
    {JournalEvent::Finished, "finished"},
    {JournalEvent::Reset, "reset"},
}};

std::optional<JournalEvent> EventNamed(std::string_view name) {
    for (const EventName &known : kEventNames)
        if (known.name == name)
            return known.event;
    return std::nullopt;
}

// ---- writing -------------------------------------------------------------

void AppendJsonString(std::string &out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Plain char may be signed, so a UTF-8 byte such as 0xC3 could compare as less than 0x20;
        // the unsigned copy keeps it out of the control character branch.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        // Line feeds must be escaped: the readers split the file at every '\n' before they look at
        // the JSON, so a raw one would tear a record in two.
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += c; // UTF-8 passes through as it is
            }
        }
    }
    out += '"';
}

// Builds one flat object by appending, so fields appear in the order of the calls and a key
// written twice is not noticed. Finish ends the line and moves the text out, so a writer serves
// for one line only.
class LineWriter {
public:
    void Text(std::string_view key, std::string_view value) {
        Key(key);
        AppendJsonString(m_out, value);
    }
    void Int(std::string_view key, std::int64_t value) {
        Key(key);
        m_out += std::to_string(value);
    }
    void Bool(std::string_view key, bool value) {
        Key(key);
        m_out += value ? "true" : "false";
    }
    void Number(std::string_view key, double value) {
        Key(key);
        // JSON has no infinity or NaN, and ReadNumber refuses what is not finite; writing one
        // would cost the whole line on reading.
        if (!std::isfinite(value))
            value = 0;
        char digits[32];
        // Gives the shortest digits that read back as the same double, with a point whatever the
        // locale. The longest such text has 24 characters, so the buffer suffices.
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_out.append(digits, end);
    }
    std::string Finish() {
        m_out += "}\n";
        return std::move(m_out);
    }

private:
    void Key(std::string_view key) {
        // The opening brace comes with the first key, so at least one field has to be written
        // before Finish.
        m_out += m_first ? "{" : ",";
        m_first = false;
        AppendJsonString(m_out, key);
        m_out += ':';
    }

    std::string m_out;
    bool m_first = true;
};

// ---- reading -------------------------------------------------------------

// Texts point into the line itself; only a text with escapes in it is
// decoded into storage the reader keeps (most lines have none, and reading
// a year of journals then makes almost no copies).
using JsonValue = std::variant<std::monostate, std::string_view, double, bool>;

// A reader for one flat JSON object. Values that are arrays or objects are
// skipped (kept as null), so fields a later program adds never stop a read.
class ObjectReader {
public:
    explicit ObjectReader(std::string_view text) : m_text(text) {}

    // Pairs are added in line order, repeats included, and those read before an error stay in
    // fields, so the caller must not use them after false. After the closing brace only blanks may
    // follow: two objects on one line are refused, while "{}" is accepted with no fields.
    bool Read(std::vector<std::pair<std::string_view, JsonValue>> &fields) {
        SkipBlanks();
        if (!Take('{'))
            return false;
        SkipBlanks();
        if (Take('}'))
            return AtEnd();
        for (;;) {
            SkipBlanks();
            std::string_view key;
            if (!ReadString(key))
                return false;
            SkipBlanks();
            if (!Take(':'))
                return false;
            SkipBlanks();
            JsonValue value;
            if (!ReadValue(value, 0))
                return false;
            fields.emplace_back(std::move(key), std::move(value));
            SkipBlanks();
            if (Take(','))
                continue;
            if (Take('}'))
                return AtEnd();
            return false;
        }
    }

private:
    // SkipNested and ReadValue call each other, so without a limit a damaged line full of "["
    // could use up the stack. A field's own array has depth 0, so 33 levels pass and the 34th
    // fails the line.
    static constexpr int kDeepest = 32;

    bool AtEnd() {
        SkipBlanks();
        return m_at == m_text.size();
    }
    void SkipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\r' || m_text[m_at] == '\n'))
            ++m_at;
    }
    bool Take(char c) {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // What follows the word is not looked at here: "trueish" is taken as true, and the object then
    // fails because neither a comma nor a closing brace comes next.
    bool TakeWord(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // Writes one code point as one to four bytes. For example 0xE9 lies below 0x800: its top bits
    // give 0xC0 | 3 = 0xC3 and its low six bits 0x80 | 0x29 = 0xA9.
    static void AppendUtf8(std::string &out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool ReadHex4(std::uint32_t &code) {
        if (m_text.size() - m_at < 4)
            return false;
        const auto *first = m_text.data() + m_at;
        // The conversion stops quietly at the first character that is no hex digit, so the end
        // position is compared too: "00g1" is refused rather than read as 0.
        const auto result = std::from_chars(first, first + 4, code, 16);
        if (result.ec != std::errc() || result.ptr != first + 4)
            return false;
        m_at += 4;
        return true;
    }

    // Tries the cheap way first: scan for the closing quote and hand out a view of the line. A
    // backslash, a control character or the end of the line stops the scan. As m_at has not moved
    // by then, DecodeString starts again from the opening quote and decides whether the text is
    // valid.
    bool ReadString(std::string_view &out) {
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return false;
        // Plain text up to the closing quote: the line's own bytes.
        const std::size_t start = m_at + 1;
        std::size_t end = start;
        while (end < m_text.size() && m_text[end] != '"' && m_text[end] != '\\' &&
               static_cast<unsigned char>(m_text[end]) >= 0x20)
            ++end;
        if (end < m_text.size() && m_text[end] == '"') {
            out = m_text.substr(start, end - start);
            m_at = end + 1;
            return true;
        }
        // Each decoded text gets a string of its own, since earlier views must stay valid. Adding
        // at the end of a deque leaves its elements where they are; a vector would move them, and
        // with them the bytes of short strings.
        std::string &decoded = m_decoded.emplace_back();
        if (!DecodeString(decoded))
            return false;
        out = decoded;
        return true;
    }

    bool DecodeString(std::string &out) {
        if (!Take('"'))
            return false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            // A raw control character is not allowed inside a JSON string; AppendJsonString writes
            // it as an escape.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                return false;
            const char escaped = m_text[m_at++];
            switch (escaped) {
            case '"':
            case '\\':
            case '/':
                out += escaped;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!ReadHex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00) {
                    std::uint32_t low = 0;
                    if (!TakeWord("\\u") || !ReadHex4(low) || low < 0xDC00 || low >= 0xE000)
                        return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code < 0xE000) {
                    return false;
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        return false; // the line ended inside the string
    }

    // Collects every character that can occur in a number, then requires the conversion to use all
    // of them: "1-2" is collected whole but converts only as far as "1", so it is refused.
    bool ReadNumber(double &value) {
        const std::size_t start = m_at;
        while (m_at < m_text.size() &&
               std::string_view("+-0123456789.eE").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
        if (m_at == start)
            return false;
        const auto *first = m_text.data() + start;
        const auto *last = m_text.data() + m_at;
        const auto result = std::from_chars(first, last, value);
        return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
    }

    // Expects m_at on the opening bracket. The contents are parsed properly rather than searched
    // for the closing bracket, because a bracket may also stand inside a string or belong to a
    // deeper level.
    bool SkipNested(int depth) {
        if (depth > kDeepest)
            return false;
        const char close = m_text[m_at] == '{' ? '}' : ']';
        const bool isObject = close == '}';
        ++m_at;
        SkipBlanks();
        if (Take(close))
            return true;
        for (;;) {
            SkipBlanks();
            if (isObject) {
                std::string_view key;
                if (!ReadString(key))
                    return false;
                SkipBlanks();
                if (!Take(':'))
                    return false;
                SkipBlanks();
            }
            JsonValue ignored;
            if (!ReadValue(ignored, depth + 1))
                return false;
            SkipBlanks();
            if (Take(','))
                continue;
            return Take(close);
        }
    }

    bool ReadValue(JsonValue &value, int depth) {
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '"') {
            std::string_view text;
            if (!ReadString(text))
                return false;
            value = text;
            return true;
        }
        if (c == '{' || c == '[') {
            // The value stays null, so Get treats an array or object like a field that is not
            // there, whatever type is asked for.
            value = std::monostate{};
            return SkipNested(depth);
        }
        // Words come before numbers: whatever is none of the three words has to be a number, or
        // the line fails.
        if (TakeWord("true")) {
            value = true;
            return true;
        }
        if (TakeWord("false")) {
            value = false;
            return true;
        }
        if (TakeWord("null")) {
            value = std::monostate{};
            return true;
        }
        double number = 0;
        if (!ReadNumber(number))
            return false;
        value = number;
        return true;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::deque<std::string> m_decoded; // texts with escapes, decoded; never moved
};

// A line has about ten fields: looking them up one after another beats a map.
// A key given twice counts as its last value, as in most JSON readers.
using Fields = std::vector<std::pair<std::string_view, JsonValue>>;

const JsonValue *Find(const Fields &fields, std::string_view key) {
    // Searching from the back finds the last of several equal keys first.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->first == key)
            return &it->second;
    return nullptr;
}

// The value of key when it is there and of type T (a text, a number or a
// truth value).
template <typename T> bool Get(const Fields &fields, std::string_view key, T &out) {
    // A missing key, a null and a value of another type all give false and leave out as it was, so
    // a record keeps its default for an optional field.
    const JsonValue *found = Find(fields, key);
    if (!found || !std::holds_alternative<T>(*found))
        return false;
    out = std::get<T>(*found);
    return true;
}

bool GetText(const Fields &fields, std::string_view key, std::string &out) {
    std::string_view view;
    if (!Get(fields, key, view))
        return false;
    out = view;
    return true;
}

bool GetInt(const Fields &fields, std::string_view key, int &out) {
    double number = 0;
    // JSON numbers arrive as doubles: 3.0 is accepted as 3, while 2.5, -1 and anything above the
    // largest int are refused. The range check must come before the cast, which is undefined for a
    // value that does not fit.
    if (!Get(fields, key, number) || number != std::floor(number) || number < 0 ||
        number > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(number);
    return true;
}

bool GetPuzzle(const Fields &fields, JournalRecord &record) {
    // Stops at the first field that fails, so the record may be half filled; ParseInto then
    // reports MissingFields and its callers drop the record.
    return GetText(fields, "file", record.file) && GetInt(fields, "book", record.book) &&
           GetInt(fields, "puzzle", record.puzzle);
}

} // namespace

std::string_view JournalEventName(JournalEvent event) {
    for (const EventName &known : kEventNames)
        if (known.event == event)
            return known.name;
    return "unknown";
}

std::string FormatUtcTime(std::int64_t timeMs) {
    using namespace std::chrono;
    const sys_time<milliseconds> when{milliseconds(timeMs)};
    // Rounds towards the past, not towards zero, so that the time of day is never negative: -1 ms
    // becomes 1969-12-31T23:59:59.999Z.
    const sys_days day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock{when - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(clock.hours().count()),
                  static_cast<long long>(clock.minutes().count()),
                  static_cast<long long>(clock.seconds().count()),
                  static_cast<long long>(clock.subseconds().count()));
    return text;
}

std::optional<std::int64_t> ParseUtcTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS[.fff]Z
    auto number = [&](std::size_t at, std::size_t width, int &out) {
        // Reads exactly width characters or fails; a shorter run of digits, as in "1:", leaves the
        // end position short and is refused.
        if (at + width > text.size())
            return false;
        const auto *first = text.data() + at;
        const auto result = std::from_chars(first, first + width, out);
        return result.ec == std::errc() && result.ptr == first + width;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    // Twenty characters is the form without a fraction. The length is tested first, which makes
    // the fixed positions below, up to text[19], valid to read.
    if (text.size() < 20 || !number(0, 4, y) || text[4] != '-' || !number(5, 2, mo) ||
        text[7] != '-' || !number(8, 2, d) || text[10] != 'T' || !number(11, 2, h) ||
        text[13] != ':' || !number(14, 2, mi) || text[16] != ':' || !number(17, 2, s))
        return std::nullopt;
    std::size_t at = 19;
    // A fraction must have exactly three digits. With it, at moves from 19 to 23, where the "Z"
    // has to be the last of 24 characters; without it the "Z" stands at 19.
    if (text[at] == '.') {
        if (!number(at + 1, 3, ms))
            return std::nullopt;
        at += 4;
    }
    if (at + 1 != text.size() || text[at] != 'Z')
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)),
                              day(static_cast<unsigned>(d))};
    // The converter accepts a minus sign, so "-1" can get this far and the lower limits are
    // needed. The date check refuses days such as 30 February. A leap second 60 is let through and
    // rolls over: 23:59:60 becomes 00:00:00 of the next day.
    if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60 || ms < 0)
        return std::nullopt;
    const auto when = sys_days(date) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
    return duration_cast<milliseconds>(when.time_since_epoch()).count();
}

std::string FormatJournalLine(const JournalRecord &record) {
    LineWriter line;
    line.Int("v", record.version);
    line.Text("t", FormatUtcTime(record.timeMs));
    line.Text("ev", JournalEventName(record.event));
    // The fields written here and those ParseInto asks for must agree: a field it requires but
    // that is not written makes each line of that event count as MissingFields.
    if (record.event == JournalEvent::SessionStart) {
        line.Text("player", record.player);
        line.Text("machine", record.machine);
        if (!record.account.empty())
            line.Text("account", record.account);
    } else if (record.event != JournalEvent::SessionEnd) {
        // Every other event is about one puzzle.
        line.Text("file", record.file);
        line.Int("book", record.book);
        line.Int("puzzle", record.puzzle);
    }
    if (record.event == JournalEvent::Click) {
        line.Text("square", record.square);
        line.Bool("right", record.right);
        // Written even when empty, which stands for an empty square.
        line.Text("piece", record.piece);
    } else if (record.event == JournalEvent::Finished) {
        line.Text("mark", record.mark);
        line.Int("tries", record.tries);
        line.Int("misses", record.misses);
        line.Bool("show_me", record.showedMe);
        line.Number("seconds", record.seconds);
        // Added within version 1: older readers pass over them.
        if (record.percent >= 0)
            line.Int("percent", record.percent);
        if (record.grade >= 0)
            line.Number("grade", record.grade);
        if (!record.kind.empty())
            line.Text("kind", record.kind);
    }
    return line.Finish();
}

namespace {

// Reads text into record (a fresh one), or says why it cannot.
JournalLineFault ParseInto(std::string_view text, JournalRecord &record) {
    Fields fields;
    fields.reserve(12);
    ObjectReader reader(text); // holds the decoded texts fields points to
    if (!reader.Read(fields)) {
        return JournalLineFault::NotJson;
    }
    double version = 0;
    std::string_view time, event;
    // The version has to be a whole number from 1 up; 1.5 or "1" as a text counts as
    // MissingFields.
    if (!Get(fields, "v", version) || version < 1 || version != std::floor(version)) {
        return JournalLineFault::MissingFields;
    }
    // Checked before any other field, since a newer version may have changed what they mean or
    // left them out.
    if (version > kJournalVersion) {
        return JournalLineFault::NewerVersion;
    }
    record.version = static_cast<int>(version);
    if (!Get(fields, "t", time) || !Get(fields, "ev", event)) {
        return JournalLineFault::MissingFields;
    }
    const auto when = ParseUtcTime(time);
    const auto kind = EventNamed(event);
    // The time is judged before the event, so a line with both a bad time and an unknown event
    // counts as MissingFields.
    if (!when) {
        return JournalLineFault::MissingFields;
    }
    if (!kind) {
        return JournalLineFault::UnknownEvent;
    }
    record.timeMs = *when;
    record.event = *kind;
    bool complete = true;
    // Only what feeds complete can fail the line. The results of the other calls are ignored, and
    // those fields keep their defaults when absent.
    switch (record.event) {
    case JournalEvent::SessionStart:
        GetText(fields, "player", record.player);
        GetText(fields, "machine", record.machine);
        GetText(fields, "account", record.account);
        break;
    case JournalEvent::SessionEnd:
        break;
    case JournalEvent::Shown:
    case JournalEvent::ShowMe:
    case JournalEvent::Reset:
        complete = GetPuzzle(fields, record);
        break;
    case JournalEvent::Click:
        complete = GetPuzzle(fields, record) && GetText(fields, "square", record.square) &&
                   Get(fields, "right", record.right);
        // Optional: without it the piece stays empty, just like a click on an empty square.
        GetText(fields, "piece", record.piece);
        break;
    case JournalEvent::Finished:
        complete = GetPuzzle(fields, record) && GetText(fields, "mark", record.mark) &&
                   GetInt(fields, "tries", record.tries) &&
                   GetInt(fields, "misses", record.misses) &&
                   Get(fields, "seconds", record.seconds);
        Get(fields, "show_me", record.showedMe);
        // A negative or fractional percentage is refused by GetInt and ends up as -1, the same as
        // one that was not written.
        if (!GetInt(fields, "percent", record.percent))
            record.percent = -1;
        if (!Get(fields, "grade", record.grade))
            record.grade = -1;
        GetText(fields, "kind", record.kind);
        break;
    }
    if (!complete) {
        return JournalLineFault::MissingFields;
    }
    return JournalLineFault::None;
}

} // namespace

ParsedJournalLine ParseJournalLine(std::string_view text) {
    ParsedJournalLine parsed;
    JournalRecord record;
    parsed.fault = ParseInto(text, record);
    // The record is handed out only when it is complete; after a fault the caller gets nullopt and
    // the reason.
    if (parsed.fault == JournalLineFault::None)
        parsed.record = std::move(record);
    return parsed;
}

namespace {

// Takes lines one at a time into contents.
void TakeLine(std::string_view line, bool ended, JournalContents &contents) {
    // Lines are split at '\n' alone, so a file saved with Windows line ends leaves a '\r' here.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Blank lines count neither as records nor as skipped. Append can leave one behind when only
    // the line end it puts in front got written before a failure.
    if (line.find_first_not_of(" \t") == std::string_view::npos)
        return;
    // Read straight into its place in the list: a year is many records.
    JournalRecord &record = contents.records.emplace_back();
    const JournalLineFault fault = ParseInto(line, record);
    if (fault == JournalLineFault::None)
        return;
    // ParseInto may have filled part of the record before it failed, so the place is given back.
    contents.records.pop_back();
    // Without a line end the likely cause is a write cut off, so the fault itself does not matter
    // and the line is counted once, under cutShort. A last line that lacks only its line end still
    // parses and is kept as a record.
    if (!ended) {
        ++contents.cutShort;
        return;
    }
    switch (fault) {
    case JournalLineFault::NotJson:
        ++contents.notJson;
        break;
    case JournalLineFault::NewerVersion:
        ++contents.newerVersion;
        break;
    case JournalLineFault::MissingFields:
        ++contents.missingFields;
        break;
    case JournalLineFault::UnknownEvent:
        ++contents.unknownEvent;
        break;
    case JournalLineFault::None:
        break;
    }
}

// Every whole line of text into contents; what follows the last line end
// is left in text for the next block.
void TakeLines(std::string &text, JournalContents &contents) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break;
        TakeLine(std::string_view(text).substr(start, end - start), true, contents);
        start = end + 1;
    }
    // Erased once after the loop rather than after each line, so the remaining text is moved only
    // one time per block. This must come last, as the views given to TakeLine point into text.
    text.erase(0, start);
}

} // namespace

JournalContents ParseJournal(std::string_view text) {
    JournalContents contents;
    contents.opened = true;
    // One place per line end and one for a last line without it, so the list never has to grow
    // while it is filled.
    contents.records.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                             1);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const bool ended = end != std::string_view::npos;
        const std::string_view line =
            text.substr(start, ended ? end - start : std::string_view::npos);
        start = ended ? end + 1 : text.size();
        TakeLine(line, ended, contents);
    }
    return contents;
}

JournalContents ReadJournal(const std::string &path) {
    JournalContents contents;
    FileOutcome opened;
    Descriptor fd(OpenRegularFile(path, O_RDONLY, kLargestJournalBytes, false, opened));
    if (fd.get() < 0) {
        // A missing file is marked apart from the other reasons, but problem is filled from the
        // outcome in both cases, so a caller should look at missing first.
        contents.missing = opened.fault == FileFault::Missing;
        contents.problem = opened.text(kLargestJournalBytes);
        return contents;
    }
    // A block at a time: only the records stay, never the whole text.
    std::string pending;
    // Counted again while reading, because the limit given to OpenRegularFile cannot cover what
    // another program appends afterwards.
    std::uintmax_t total = 0;
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // A fresh result drops the records read so far, so that part of a journal is never
            // taken for the whole; opened stays false.
            JournalContents failed;
            failed.problem = std::strerror(errno);
            return failed;
        }
        if (n == 0)
            break;
        total += static_cast<std::uintmax_t>(n);
        if (total > kLargestJournalBytes) {
            // It grew past the limit while it was read.
            FileOutcome tooLarge;
            tooLarge.fault = FileFault::TooLarge;
            tooLarge.size = total;
            JournalContents failed;
            failed.problem = tooLarge.text(kLargestJournalBytes);
            return failed;
        }
        pending.append(block, static_cast<std::size_t>(n));
        TakeLines(pending, contents);
    }
    // What is left after the last block has no line end, hence false for ended.
    if (!pending.empty())
        TakeLine(pending, false, contents);
    contents.opened = true;
    return contents;
}

JournalWriter::JournalWriter(std::string path) : m_path(std::move(path)) {}

JournalWriter::~JournalWriter() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool JournalWriter::Open() {
    // Opens once and keeps the descriptor for the writer's lifetime. After a failure m_fd stays
    // negative, so the next Append tries again.
    if (m_fd >= 0)
        return true;
    // Never blocks: a FIFO under the journal's name is refused at once.
    FileOutcome opened;
    // Reading is needed as well as writing, for the look at the last byte below. O_APPEND makes
    // each write go to the current end of the file, even if it has grown since.
    m_fd = OpenRegularFile(m_path, O_RDWR | O_APPEND | O_CREAT, UINTMAX_MAX, false, opened);
    if (m_fd < 0)
        return false;
    // A program killed in the middle of a line left it without its line end.
    struct stat info {};
    // Starting from a line end means that an empty file, or one whose last byte cannot be read,
    // gets no extra line end in front.
    char last = '\n';
    if (::fstat(m_fd, &info) == 0 && info.st_size > 0 &&
        ::pread(m_fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
        m_startOnNewLine = true;
    return true;
}

bool JournalWriter::Append(const JournalRecord &record) {
    if (!Open())
        return false;
    std::string line = FormatJournalLine(record);
    // The line end goes in the same write as the record. It closes the cut line, which then counts
    // as a fault of its own and does not spoil this record.
    if (m_startOnNewLine)
        line.insert(line.begin(), '\n');
    std::size_t written = 0;
    // A write may take only part of the line, for instance when the disk is nearly full; the loop
    // goes on with the rest.
    while (written < line.size()) {
        const ssize_t n = ::write(m_fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A line cut off here ends the file without its line end; the
            // next one starts on a line of its own.
            if (written > 0)
                m_startOnNewLine = true;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // Cleared only after the whole line is out. If nothing could be written, the flag keeps its
    // value and the next call puts the line end in front again.
    m_startOnNewLine = false;
    return true;
}

} // namespace zorbly
