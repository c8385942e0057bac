// The journal reader on arbitrary bytes: a class folder holds journals from
// many machines and sync tools, so any bytes may arrive. Every line read is
// written back to a line that reads as the same record, and nothing is
// counted twice.
#include "fuzz_support.h"
#include "journal/journal.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace zorbly::fuzz {
namespace {

void checkJournal(std::string_view text) {
    const JournalContents contents = ParseJournal(text);
    FUZZ_CHECK(contents.opened);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_CHECK(contents.records.size() + static_cast<std::size_t>(contents.skipped()) <= lines);
    FUZZ_CHECK(contents.cutShort <= 1);
    for (const JournalRecord &record : contents.records) {
        FUZZ_CHECK(record.version >= 1 && record.version <= kJournalVersion);
        std::string line = FormatJournalLine(record);
        FUZZ_CHECK(!line.empty() && line.back() == '\n');
        line.pop_back();
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        const ParsedJournalLine again = ParseJournalLine(line);
        FUZZ_CHECK(again.record.has_value());
        FUZZ_CHECK(*again.record == record);
    }
}

} // namespace
} // namespace zorbly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    zorbly::fuzz::checkJournal(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
