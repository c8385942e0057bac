#pragma once
// One stored move played on a board, as the steps a window shows: the piece
// the slot names glides from its square to the target square, over whatever
// stood there; a pawn reaching the last rank becomes a queen; a king's
// castling code also glides the rook. The move player animates these steps
// and the book tool checks lines with them, so both play a line alike.
#include "core/board.h"
#include "core/moves.h"

#include <vector>

namespace zorbly {

enum class Side { White, Black };

struct MoveStep {
    enum class Kind {
        Move,         // the code on the from square glides to the to square
        CastlingRook, // the rook's half of a castling king move, after the king
        Promotion,    // the code on the to square (a pawn) becomes `piece`
    };
    Kind kind = Kind::Move;
    // The code that glides (Move, CastlingRook), or the code the pawn becomes.
    char piece = kEmpty;
    int fromRank = 0, fromFile = 0; // a Promotion's square is its to square
    int toRank = 0, toFile = 0;
    // The code the glide lands on and removes; 0 when the square held no
    // piece (or when the move lands on its own square).
    char captured = 0;

    bool operator==(const MoveStep &) const = default;
};

struct StoredMovePlay {
    std::vector<MoveStep> steps; // in the order they are shown
    Board after;                 // the board once every step is taken
    bool castles = false;        // the slot after the move holds the rook's and is skipped
};

// Plays one stored move of `side` on `before`. The rules are the board's,
// not chess's:
// - whatever code stands on the from square moves (even an empty one); the
//   from square is then empty, so a move onto its own square leaves that
//   square empty;
// - White's pawn "p" becomes the queen "q" on rank 8; Black's "P" becomes
//   "Q" on rank 1, and on rank 8 as well;
// - the side's king ("c" or "C") making one of the side's castling codes
//   (WhiteCastlingRook, BlackCastlingRook) moves the side's rook code to its
//   square as well, whatever stood on the rook's square;
// - any other code making a castling code is an ordinary move.
// A move with a digit outside 1 to 8 takes no step and changes nothing.
StoredMovePlay PlayStoredMove(const Board &before, const Move &move, Side side);

} // namespace zorbly
