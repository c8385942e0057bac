#include "app/command_line.h"

namespace zorbly {

namespace {
std::string versionNumbers() {
    return std::to_string(ZORBLY_VERSION_MAJOR) + "." + std::to_string(ZORBLY_VERSION_MINOR) + "." +
           std::to_string(ZORBLY_VERSION_PATCH);
}

const char *const kUsage =
    "Usage: zorbly-chess [options]\n"
    "\n"
    "Zorbly Chess, a chess tutor for children from four to eight: the child clicks\n"
    "the White piece that eats the cheese.\n"
    "\n"
    "It plays the books Zorbly.txt and boards.txt of the folder it is started in\n"
    "when they are there, and otherwise those in ~/.local/share/zorbly-chess/, where\n"
    "the child's progress is kept. `zorbly-book --help` tells how to make books.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this text and end\n"
    "  -v, --version  show the version and end\n"
    "  --cartoon-black\n"
    "                 draw Black's queen, rook, bishop, knight and pawn as cartoon\n"
    "                 figures instead of small symbols (also the cartoonblack setting)\n"
    "Qt's own options (-platform, -display ...) are taken as well.\n";
} // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string> &arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &a = arguments[i];
        if (a == "-h" || a == "--help" || a == "-?")
            return CommandLineAnswer{kUsage, 0};
        if (a == "-v" || a == "--version")
            return CommandLineAnswer{"zorbly-chess " + versionNumbers() + "\n", 0};
    }
    return std::nullopt;
}

} // namespace zorbly
