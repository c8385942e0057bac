#pragma once
// Helpers shared by the zorbly-book tests: a throw-away folder, running the
// built tool as a process, and making boards and move texts from chess
// notation.
#include "build_paths.h"
#include "core/board.h"
#include "puzzle_line.h"
#include "rules/chess_rules.h"
#include "uci_engine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

namespace zorbly::testing {

inline std::string DataPath(const std::string &name) {
    return std::string(ZORBLY_TEST_DATA) + "/zorbly-book/" + name;
}

inline std::string ReadText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::string &path, const std::string &content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zorbly-book-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string file(const std::string &name) const { return m_path + "/" + name; }
    std::string write(const std::string &name, const std::string &content) const {
        WriteText(file(name), content);
        return file(name);
    }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string &text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the built zorbly-book with the arguments; stdout and stderr apart.
inline RunResult RunTool(const std::vector<std::string> &args, const std::string &input = "") {
    TempDir io;
    std::string command = ShellQuote(ZORBLY_BOOK_TOOL);
    for (const std::string &arg : args)
        command += " " + ShellQuote(arg);
    if (!input.empty())
        command += " < " + ShellQuote(io.write("in", input));
    else
        command += " < /dev/null";
    command += " > " + ShellQuote(io.file("out")) + " 2> " + ShellQuote(io.file("err"));
    RunResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadText(io.file("out"));
    result.err = ReadText(io.file("err"));
    return result;
}

// A UCI engine stand-in: a shell script in dir with the given lines.
inline std::string WriteFakeEngine(const TempDir &dir, const std::string &name,
                                   const std::string &script) {
    const std::string path = dir.write(name, "#!/bin/sh\n" + script);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

inline Board BoardFromFen(const std::string &fen) {
    return rules::BoardFromPosition(*rules::Position::FromFen(fen));
}

// The 64-character board text of a FEN, rank 1 first.
inline std::string BoardTextFromFen(const std::string &fen) {
    const Board board = BoardFromFen(fen);
    std::string text;
    for (int rank = 1; rank <= 8; ++rank)
        for (int file = 1; file <= 8; ++file)
            text += board.at(rank, file);
    return text;
}

// Slots from codes: {"2545", "7675"} -> "2545 7675 ".
inline std::string Slots(const std::vector<std::string> &codes) {
    std::string text;
    for (const std::string &code : codes)
        text += code + " ";
    return text;
}

// A layout that shows the whole board and takes no clicks (as the hub), to
// test the rules apart from what a window can show.
inline BookLayout WholeBoard() {
    BookLayout layout = BookLayout::Of(BookKind::Hub);
    layout.shown = {.firstFile = 1, .lastFile = 8, .firstRank = 1, .lastRank = 8};
    return layout;
}

inline bool HaveStockfish() {
    return !UciEngine::Find().empty();
}

} // namespace zorbly::testing
