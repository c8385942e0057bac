/*
 * Holds the helpers the commands share for reading options, text and numbers, for starting the
 * engine and for writing output. Failures come back as a false result or a flag, and the command
 * turns them into its exit status. Some helpers print their own message, as IntOption does, while
 * others, such as KindOption and ReadAll, leave the wording to the caller.
 */
#include "tool_command.h"

#include "files/safe_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace zorbly {

CommandOptions KindOptions() {
    return {{"--kind", true}};
}

CommandOptions EngineOptions() {
    return {{"--engine", true}, {"--depth", true}, {"--timeout", true}};
}

// a is taken by value, so the joined list is built in the copy and neither operand changes.
CommandOptions operator+(CommandOptions a, const CommandOptions &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool ParseInt(const std::string &text, long long low, long long high, long long &out) {
    if (text.empty())
        return false;
    std::size_t used = 0;
    // stoll throws both for text that is no number and for one too large for long long; either way
    // the answer is false.
    try {
        out = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    // stoll stops at the first character it cannot use, so "12x" gives used 2 against a size of 3
    // and is refused. A number out of range is also refused, but out has been set by then, so it
    // should be read only after true.
    return used == text.size() && out >= low && out <= high;
}

int UsageError(const std::string &message) {
    std::cerr << "zorbly-book: " << message << "\n(zorbly-book --help for the options)\n";
    return kUsage;
}

// A missing option counts as success and leaves out untouched, which makes the caller's starting
// value the default.
bool IntOption(const Args &args, const std::string &name, long long low, long long high,
               long long &out) {
    if (!args.has(name))
        return true;
    if (ParseInt(args.value(name), low, high, out))
        return true;
    std::cerr << "zorbly-book: " << name << " must be a whole number from " << low << " to " << high
              << "\n";
    return false;
}

std::optional<BookKind> KindOption(const Args &args, bool &bad) {
    bad = false;
    if (!args.has("--kind"))
        return std::nullopt;
    const std::string kind = args.value("--kind");
    if (kind == "play")
        return BookKind::Play;
    if (kind == "hub")
        return BookKind::Hub;
    bad = true;
    return std::nullopt;
}

std::string ReadAll(const std::string &path, bool &ok) {
    ok = true;
    if (path == "-") {
        std::ostringstream text;
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(path, std::ios::binary);
    // Opening a folder for reading can succeed on Linux, so that case is tested separately. An
    // empty file is no failure: it gives an empty text with ok still true.
    if (!in || std::filesystem::is_directory(path)) {
        ok = false;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ends in one of three ways: a running engine, no engine with a notice saying why, or failed,
// where the message has already been printed and the command should stop.
EngineChoice OpenEngine(const Args &args) {
    EngineChoice choice;
    long long depth = 0;
    if (args.has("--depth") && !ParseInt(args.value("--depth"), 1, 60, depth)) {
        std::cerr << "zorbly-book: --depth must be a whole number from 1 to 60\n";
        choice.failed = true;
        return choice;
    }
    // Depth is still 0 here when --depth was not given, since the accepted values start at 1.
    choice.settings.depth = static_cast<int>(depth);
    const std::string wanted = args.value("--engine");
    if (wanted == "none") {
        choice.notice = "no chess engine (--engine none)";
        return choice;
    }
    const std::string path = wanted.empty() ? UciEngine::Find() : wanted;
    if (path.empty()) {
        choice.notice = "no chess engine found (looked for stockfish on PATH and in /usr/games)";
        return choice;
    }
    auto engine = std::make_unique<UciEngine>();
    long long timeout = 0;
    if (args.has("--timeout") && ParseInt(args.value("--timeout"), 1, 86400, timeout))
        engine->setTimeout(static_cast<int>(timeout));
    std::string error;
    if (!engine->start(path, &error)) {
        // An engine the user named must start, or the command fails. One that was merely found is
        // optional, so its failure becomes a notice and the work goes on without it.
        if (!wanted.empty()) {
            std::cerr << "zorbly-book: cannot start the chess engine: " << error << "\n";
            choice.failed = true;
            return choice;
        }
        choice.notice = "the chess engine " + path + " did not start (" + error + ")";
        return choice;
    }
    choice.engine = std::move(engine);
    // A plain pointer to the object choice.engine owns. Moving the EngineChoice keeps it valid, as
    // the engine itself stays in place, but the settings must not be used after the choice is
    // gone.
    choice.settings.engine = choice.engine.get();
    return choice;
}

std::string EngineNotice(const EngineChoice &choice) {
    // The engine is asked at the time of the call, so calling this after the work also catches one
    // that stopped on the way. That reason comes before the notice from the start.
    if (choice.engine && !choice.engine->usable())
        return "the chess engine " + choice.engine->path() + " stopped working";
    return choice.notice;
}

std::string Plural(long n, const std::string &word) {
    if (n == 1)
        return "1 " + word;
    // "try" loses its y and becomes "2 tries", while "puzzle" simply gains an s. Zero takes the
    // plural form too.
    if (word.size() > 1 && word.back() == 'y')
        return std::to_string(n) + " " + word.substr(0, word.size() - 1) + "ies";
    return std::to_string(n) + " " + word + "s";
}

// No class report comes near this; a page this large is not written.
constexpr std::uintmax_t kLargestOutputBytes = 256u * 1024 * 1024;

// Writes text to path through the programs' one safe writer: a temporary
// file nobody can plant a link at, flushed and renamed over the page, so that
// a page a teacher has open is replaced whole or not at all. A FIFO, folder
// or link under the name is left alone.
bool WriteWhole(const std::string &path, const std::string &text, std::string &error) {
    UpdateOptions options;
    // The same limit goes to the writer and to the error text, so that a message about size can
    // name the limit really applied.
    options.maxBytes = kLargestOutputBytes;
    const FileOutcome written = ReplaceFile(path, text, options);
    if (!written.ok()) {
        error = "cannot write " + path + " (" + written.text(kLargestOutputBytes) + ")";
        return false;
    }
    return true;
}

} // namespace zorbly
