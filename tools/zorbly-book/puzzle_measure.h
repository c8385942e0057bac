#pragma once
// What the tool can count about a puzzle: how hard it looks to a child, what
// the Black pieces do in it, and where the winning piece ends. The composer
// uses these to pick and order puzzles for a level; "zorbly-book report"
// prints them for any book, so that a level's figures can be measured again.
#include "puzzle_line.h"
#include "rules/chess_rules.h"

#include <string>
#include <vector>

namespace zorbly {

// The difficulty of a puzzle from its start, White to move. score adds the
// counts up: a puzzle with more pieces, more checks to try, more moves to
// choose from, a quiet first move and a longer search is harder.
struct Difficulty {
    int pieces = 0;      // on the board, both sides, kings included
    int checks = 0;      // White moves at the start that give check
    int candidates = 0;  // White's legal moves at the start
    bool quiet = false;  // the first winning move gives no check
    int engineDepth = 0; // the engine's depth to find the mate; 0 when not asked
    int score = 0;
};

// engine may hold no engine: then engineDepth stays 0 and adds nothing.
Difficulty MeasureDifficulty(const rules::Position &start,
                             const std::vector<rules::ChessMove> &line,
                             const EngineSettings &engine);

// What a Black piece (the cheese aside) does in the final mate, found by
// taking it off the board before White's last move:
// - captured: the last White move takes it (or an earlier White move did);
// - blocks:   without it the last move is no checkmate: it stands on a
//             square its own king needs;
// - guards:   without it White has another mate: it covers a square or
//             stands in a White line that would otherwise also win.
struct BlackRoles {
    int captured = 0;
    int blocks = 0;
    int guards = 0;
    int idle = 0; // on the board at the end and none of the above
};

// start and line in the orientation of the rules; the line ends with White's
// mate.
BlackRoles FindBlackRoles(const rules::Position &start, const std::vector<rules::ChessMove> &line);

// Whether every White piece besides the king and the mating piece is needed
// for the final mate: without any one of them the last move no longer mates.
// False when the mating piece is White's only piece besides the king.
bool PiecesWorkTogether(const rules::Position &start, const std::vector<rules::ChessMove> &line);

// Whether the last White move ends below the window's top rank, where the
// winning figure is seen whole.
bool EndsBelowTop(const std::vector<rules::ChessMove> &line, const BookLayout &layout);

// Why a position is drawn badly by the play window, or the empty text: a
// White figure on the top rank (its head is cut off) or one standing right
// above another White figure (the head of the one in front hides it).
std::string FigureProblem(const rules::Position &position, const BookLayout &layout,
                          bool topRankToo);

// The first such problem of a puzzle's line, with when it is met: the top
// rank counts at the start only (the winning piece may end there), a figure
// above another at the start and after every move. Squares are named as the
// book has them, also for a line checked mirrored. Empty when none.
std::string LineFigureProblem(const ChessLine &line, const BookLayout &layout);

} // namespace zorbly
