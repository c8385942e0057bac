// The manual page says what the tool's own --help says: every command with
// the arguments it takes, and the defaults it names.
#include "tool_support.h"

#include <gtest/gtest.h>

#include <regex>

namespace zorbly {
namespace {

using testing::ReadText;
using testing::RunTool;

TEST(ManPage, SaysWhatTheToolsHelpSays) {
    const std::string page =
        ReadText(std::string(ZORBLY_SOURCE_DIR) + "/packaging/man/zorbly-book.1");
    const testing::RunResult help = RunTool({"--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    const std::string usage = help.out + help.err;

    // "  report FOLDER            Read ..." under Commands.
    const std::size_t commands = usage.find("Commands:");
    ASSERT_NE(commands, std::string::npos) << usage;
    const std::string list = usage.substr(commands, usage.find("\n\n", commands) - commands);
    const std::regex line(R"(\n  ([a-z]+)((?: [A-Z][A-Z.]*)*)\s{2,})");
    int seen = 0;
    for (std::sregex_iterator it(list.begin(), list.end(), line), end; it != end; ++it) {
        ++seen;
        const std::string command = (*it)[1];
        std::string arguments = (*it)[2];
        SCOPED_TRACE(command + arguments);
        // The synopsis: ".B zorbly-book report" and then its arguments on
        // the next line, "FILE..." written as " FILE" ...
        const std::size_t at = page.find(".B zorbly-book " + command + "\n");
        if (at == std::string::npos) {
            ADD_FAILURE() << "not in the synopsis";
            continue;
        }
        const std::string next = page.substr(at, page.find(".br", at) - at);
        const std::regex words(R"( ([A-Z]+)(\.\.\.)?)");
        for (std::sregex_iterator w(arguments.begin(), arguments.end(), words), stop; w != stop;
             ++w) {
            const std::string word = (*w)[1];
            EXPECT_NE(next.find(word), std::string::npos) << next;
            if ((*w)[2].matched) {
                EXPECT_NE(next.find(word + "\" ..."), std::string::npos) << next;
            }
        }
    }
    EXPECT_GE(seen, 7);

    // The grade line's default, as the help gives it.
    std::smatch grade;
    ASSERT_TRUE(std::regex_search(usage, grade, std::regex(R"(--grade TEXT[^(]*\(default (\d+))")));
    EXPECT_TRUE(std::regex_search(
        page, std::regex(R"(The grade line of a new file \(default )" + grade[1].str() + "[:)]")))
        << "the help's default grade is " << grade[1];
}

} // namespace
} // namespace zorbly
