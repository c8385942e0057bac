#pragma once
// The two questions the program answers on the command line before any
// window is made (so with no display as well): what it takes, and which
// version it is. Everything else on the line is left to Qt.
#include <optional>
#include <string>
#include <vector>

namespace zorbly {

struct CommandLineAnswer {
    std::string text; // printed on the standard output
    int exitCode = 0;
};

// "-h", "--help" or "-?" give the usage; "-v" or "--version" give
// "zorbly-chess 2.0.0". Nothing when neither is asked for: the program starts.
std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string> &arguments);

} // namespace zorbly
