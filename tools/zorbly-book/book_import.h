#pragma once
// Turning chess puzzles written the usual way (a FEN and UCI moves) into
// book records. Two inputs are read:
//
// - A CSV file with a header line. With the lichess puzzle columns
//   (PuzzleId,FEN,Moves,...) the FEN is the position before the opponent's
//   move and the first move is that move; the solver's moves follow. With
//   the columns fen_white_to_move and uci_line the solution starts at once.
// - Plain lines "FEN;moves" or "FEN,moves", optionally followed by ";name".
//   If the FEN has Black to move, the first move sets the puzzle up (as in
//   the lichess file); with White to move the solution starts at once.
//   Blank lines and lines starting with # are skipped.
//
// The child always plays White, so only puzzles with White to move after
// the set-up are taken, and the line must end in checkmate.
#include "puzzle_line.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorbly {

struct ImportItem {
    std::string source; // file name, for messages
    int line = 0;
    std::string id; // the puzzle's name in its source, may be empty
    std::string fen;
    std::string moves; // UCI moves separated by blanks
    bool firstMoveSetsUp = false;

    std::string where() const; // "mate1.csv, line 7 (00T85)"
};

struct ImportInput {
    std::string format; // "lichess CSV", "CSV", "lines"
    std::vector<ImportItem> items;
    std::vector<std::string> errors; // lines that could not be read
};

ImportInput ReadImportText(std::string_view content, const std::string &sourceName);

enum class MirrorMode { Auto, Never, Always };

struct ImportOptions {
    BookLayout layout = BookLayout::Of(BookKind::Play);
    MirrorMode mirror = MirrorMode::Auto;
    EngineSettings engine;
    int maxWhiteMoves = 0; // 0: any length
};

struct ImportedPuzzle {
    bool ok = false;
    std::string category; // why not, in a word or two, for the summary
    std::string reason;   // why not, in full
    Board start;
    std::string moveText;
    bool mirrored = false;
    std::string line; // "1. Qd2#"
    int whiteMoves = 0;
    bool forcingSkipped = false;
};

ImportedPuzzle ImportPuzzle(const ImportItem &item, const ImportOptions &options);

} // namespace zorbly
