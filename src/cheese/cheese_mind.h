#pragma once
// The cheese's choice of reply in the game, and what the game's guards ask
// of a White move, both read from the mate table.
//
// Levels: the sleepy cheese moves at random among its legal moves; the
// running cheese at random among its three moves that keep mate furthest
// away (moves as good as the third are drawn among at random); the clever
// cheese always plays a move that keeps mate furthest away (at random among
// equally good ones). A move that eats the White piece keeps mate furthest
// away of all: the cheese eats whatever it can. The random source is handed
// in, so that a seed gives the same game again.
#include "mate_table.h"
#include "rules/chess_rules.h"

#include <optional>
#include <random>
#include <vector>

namespace zorbly::cheese {

enum class Level { Sleepy = 1, Running = 2, Clever = 3 };

// A whole number below count (count > 0) from the random source; the same
// on every machine for the same seed.
std::size_t RandomBelow(std::mt19937 &random, std::size_t count);

struct CheeseReply {
    rules::ChessMove move;
    bool eats = false; // takes the White piece
    Outcome after;     // the table's word on the position after it, White to move
};

// Every legal move of the cheese (Black to move in a position of the
// table), in the rules' order, each with what follows it. Empty when the
// cheese cannot move or the position is not in the table.
std::vector<CheeseReply> CheeseReplies(const MateTable &table, const rules::Position &position);

// The cheese's reply at this level; nullopt when it has no move (mated or
// stalemated) or the position is not the cheese's in this table.
std::optional<CheeseReply> ChooseCheeseMove(const MateTable &table, const rules::Position &position,
                                            Level level, std::mt19937 &random);

// What a legal White move does, for the guards: whether the cheese could
// then eat the White piece, whether the cheese is left without a move
// (stalemate) or mated, and the distances to mate before and after.
struct WhiteMoveCheck {
    bool letsCheeseEat = false;
    bool stalemates = false;
    bool mates = false;
    Outcome before; // White to move
    Outcome after;  // the cheese to move: White moves still needed after its best reply

    // The move keeps the game won and shortens the way to mate: after it,
    // fewer White moves are needed than before it.
    bool bringsMateNearer() const {
        return before.won() && after.won() && after.moves < before.moves;
    }
};
WhiteMoveCheck CheckWhiteMove(const MateTable &table, const rules::Position &position,
                              const rules::ChessMove &move);

// White's moves that bring mate nearest (the help shows one); empty when
// the position is not won for White to move.
std::vector<rules::ChessMove> BestWhiteMoves(const MateTable &table,
                                             const rules::Position &position);

} // namespace zorbly::cheese
