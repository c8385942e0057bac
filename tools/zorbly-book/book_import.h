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
// The child always plays White. A puzzle that Black solves is turned into the
// same puzzle for White by swapping the colours and the ranks (Black's pawns
// then walk up the board as White's), and any puzzle may be mirrored (files a
// and h swapped) to fit the window's squares. The line must end in
// checkmate.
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
    bool swapColours = true; // turn puzzles Black solves into White's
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
    bool coloursSwapped = false; // Black solved it as it was given
    std::string line;            // "1. Qd2#"
    int whiteMoves = 0;
    bool forcingSkipped = false;
};

ImportedPuzzle ImportPuzzle(const ImportItem &item, const ImportOptions &options);

// The same position with the colours and the ranks swapped: White's pieces
// become Black's one rank from the other side, the side to move changes,
// and so do the castling rights and the en passant square. "8/8/8/8/8/8/
// 4P3/K6k w - - 0 1" becomes "K6k/4p3/8/8/8/8/8/8 b - - 0 1" with cases
// swapped. Empty when the FEN has not six fields.
std::string SwapColoursFen(std::string_view fen);

// A UCI move with its ranks swapped: "e2e4" -> "e7e5"; a promotion keeps its letter.
std::string SwapRanksUci(std::string_view uci);

} // namespace zorbly
