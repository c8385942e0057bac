#pragma once
// What every command of zorbly-book shares: the parsed command line, the
// options a command takes, the exit statuses, and the helpers that read
// numbers, the book kind and the chess engine from the options. Each command
// is a file of its own (check_command.cpp ...) with its Command: its names,
// the options it takes and its Run function. main.cpp reads the line for
// the command named on it, and an option the command does not take is an
// error that names it.
#include "puzzle_line.h"
#include "uci_engine.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zorbly {

inline constexpr int kOk = 0;
inline constexpr int kProblems = 1;
inline constexpr int kUsage = 2;
// How long a writer waits for the program (or another tool) to finish a save.
inline constexpr double kToolLockWaitSeconds = 10.0;

// The line as the command's options read it.
struct Args {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;

    bool has(const std::string &name) const { return values.count(name) > 0; }
    std::string value(const std::string &name, const std::string &fallback = {}) const {
        const auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
    bool flag(const std::string &name) const { return flags.count(name) > 0; }
};

struct CommandOption {
    std::string name; // "--kind"
    bool takesValue = false;
};
using CommandOptions = std::vector<CommandOption>;

// --kind, and the engine's options (--engine, --depth, --timeout).
CommandOptions KindOptions();
CommandOptions EngineOptions();
CommandOptions operator+(CommandOptions a, const CommandOptions &b);

struct Command {
    std::vector<std::string> names; // the first is its name, the rest other names
    CommandOptions options;
    int (*run)(const Args &);
    // Whether the pictures of the play window are judged (the painter is
    // installed first).
    bool judgesPictures = false;
};

extern const Command kCheckCommand;
extern const Command kShowCommand;
extern const Command kImportCommand;
extern const Command kComposeCommand;
extern const Command kMeasureCommand;
extern const Command kResetCommand;
extern const Command kReportCommand;
extern const Command kCheeseCommand;
extern const Command kLessonsCommand;

bool ParseInt(const std::string &text, long long low, long long high, long long &out);
// Says the message on standard error with a pointer to --help; kUsage.
int UsageError(const std::string &message);
// Reads an integer option into out; false (and a message) when it is not one.
bool IntOption(const Args &args, const std::string &name, long long low, long long high,
               long long &out);
// --kind: nullopt when not given; bad when it is neither play nor hub.
std::optional<BookKind> KindOption(const Args &args, bool &bad);
// A file's whole text, or standard input's for "-".
std::string ReadAll(const std::string &path, bool &ok);
// "1 puzzle", "2 puzzles", "3 tries".
std::string Plural(long n, const std::string &word);

// The engine, when one is found; notices say what happens without it.
struct EngineChoice {
    std::unique_ptr<UciEngine> engine;
    std::string notice;
    bool failed = false; // an engine named on the command line could not start
    EngineSettings settings;
};
EngineChoice OpenEngine(const Args &args);
// Why forced mates went unjudged: no engine, or one that stopped on the way.
std::string EngineNotice(const EngineChoice &choice);

// Writes text to path through a temporary file beside it, so that a page a
// teacher has open is replaced whole or not at all.
bool WriteWhole(const std::string &path, const std::string &text, std::string &error);

} // namespace zorbly
