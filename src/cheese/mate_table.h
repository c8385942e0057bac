#pragma once
// The distance to mate of every position of White's king and one piece (a
// queen or a rook) against the lone Black king, the cheese, on the play
// board (files a-f, ranks 4-8), for either side to move. The table is worked
// out backwards from the mates with the program's own rules: the moves of
// every position are generated once by the rules library, then the mates in
// one are found, then the mates in two, and so on until nothing changes.
// What is left over is a draw: the cheese is stalemated, or it eats the
// White piece, or it can always reach one of those.
//
// Distances count White's moves: a position with White to move that White
// mates at once is 1; a position with the cheese to move is the number of
// White moves still needed after the cheese's best reply (0 when the cheese
// is mated).
#include "rules/chess_rules.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zorbly::cheese {

// Which White piece stands beside the White king.
enum class Ending { Queen, Rook };

// 'Q' or 'R'.
char WhitePieceOf(Ending ending);

// What the table knows of one position.
struct Outcome {
    enum class Kind { NotInTable, Drawn, Won };
    Kind kind = Kind::NotInTable;
    int moves = 0; // White's moves to mate, when Won

    bool won() const { return kind == Kind::Won; }
    bool operator==(const Outcome &) const = default;
};

// The positions of a table with one side to move, counted.
struct TableCounts {
    int positions = 0; // legal positions
    int won = 0;
    int drawn = 0;
    int longest = 0; // the most White moves to mate of a won position
};

class MateTable {
public:
    explicit MateTable(Ending ending);

    Ending ending() const { return m_ending; }

    // The position's outcome. NotInTable unless it holds exactly a White
    // king, this table's White piece and the Black king, all on the play
    // board, with the play board as its area, and is legal (kings apart,
    // the side not to move not in check).
    Outcome lookup(const rules::Position &position) const;

    TableCounts counts(rules::Side toMove) const;

    // The bytes the finished table keeps.
    std::size_t memoryBytes() const;

    // The play board's 30 squares, in index order (a4 ... f8).
    static const std::vector<int> &Squares();

private:
    static constexpr std::uint8_t kNone = 255;  // not a legal position
    static constexpr std::uint8_t kDrawn = 254; // a legal position that is not won

    // The index of a position given by its three squares and the side to
    // move; -1 when a square is off the play board.
    static int IndexOf(int whiteKing, int whitePiece, int blackKing, rules::Side toMove);
    void build();

    Ending m_ending;
    std::vector<std::uint8_t> m_distance; // by IndexOf
};

// The position a table index stands for (tests and tools walk the table
// with it). nullopt for an index with two pieces on one square.
std::optional<rules::Position> TablePosition(Ending ending, int whiteKing, int whitePiece,
                                             int blackKing, rules::Side toMove);

} // namespace zorbly::cheese
