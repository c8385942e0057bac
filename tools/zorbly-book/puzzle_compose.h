#pragma once
// Making new puzzles for the shipped books: a few pieces dropped at random
// on the squares the child can see, kept only when White has a mate in one
// (or in two, with Black's reply) that exactly one White piece delivers, and
// every piece stays on the visible board while the line is played. Each
// kept puzzle is then judged by CheckRecord like any book record, so what
// the composer prints always passes "zorbly-book check".
#include "puzzle_line.h"
#include "puzzle_measure.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zorbly {

struct ComposeOptions {
    BookLayout layout = BookLayout::Of(BookKind::Play);
    int mateIn = 1; // 1 or 2
    int count = 10;
    std::uint64_t seed = 1;
    // White's pieces besides the king, as letters Q R B N P ("QR": a queen
    // and a rook). Empty: a new mix for every try. Alternatives separated by
    // commas ("Q,R,QR"): one of them for every try.
    std::string white;
    // Black's pieces besides the cheese ("P", "PN"); "-" for none. Empty: a
    // new mix for every try, often none. Alternatives as for white ("-,P,N").
    std::string black;
    // The kinds the winning piece (the one making the last move) may be, as
    // letters ("QR"); empty: any.
    std::string winner;
    // What at least one Black piece must do in the final mate: any of
    // "capture", "block", "guard" (see BlackRoles), separated by commas.
    // Empty: nothing asked; "any": one of the three.
    std::string blackRoles;
    // Every White piece besides the king takes part in the final mate.
    bool together = false;
    // At least this share (in percent) of the puzzles ends with the winning
    // piece below the window's top rank.
    int belowTopPercent = 0;
    // No White figure on the top rank at the start, and never one right
    // above another White figure: the play window draws both badly.
    bool wholeFigures = false;
    // At most this many White moves at the start give check; -1: any number.
    int maxChecks = -1;
    // The puzzles sorted by their difficulty score, the easiest first.
    bool easyFirst = false;
    bool whiteMayBeInCheck = false;
    // Mates in two whose first move gives check: easier for a young child to
    // find than a quiet move.
    bool firstMoveChecks = false;
    long maxTries = 3'000'000;
    EngineSettings engine;
};

struct ComposedPuzzle {
    Board start;
    std::string moveText;
    std::string line; // "1. Qd7#"
    int whiteMoves = 0;
    std::string fen; // the start as a FEN, for other tools
    Difficulty difficulty;
    BlackRoles roles;
    bool belowTop = false; // the last White move ends below the top rank
};

struct ComposeResult {
    std::vector<ComposedPuzzle> puzzles;
    long tries = 0;
    long refusedByCheck = 0; // kept by the search, refused by the record check
    long notChecked = 0;     // kept by the search, but the engine gave no answer in time
    bool forcingSkipped = false;
};

// Checks the letters of a piece list ("QR", "-", "Q,RN"); the empty text on
// success.
std::string PieceListProblem(const std::string &pieces, bool white);

// Checks a list of Black roles ("capture,guard", "any"); empty on success.
std::string BlackRolesProblem(const std::string &roles);

// avoid: board texts that are taken already (a book being added to).
ComposeResult ComposePuzzles(const ComposeOptions &options,
                             const std::set<std::string> &avoid = {});

} // namespace zorbly
