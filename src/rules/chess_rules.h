#pragma once
// The rules of chess, small and plain, with no Qt: legal moves, check, mate
// and stalemate, castling, en passant and promotion. The book tool judges
// books with them; lessons, the help that explains a miss and games are
// played by them.
//
// A position may be played on part of the board only (BoardArea: the play
// window's board is files a-f, ranks 4-8). Squares outside the area do not
// exist for the rules: no move leaves the area and no line runs through it;
// castling, the pawn's double step, en passant and promotion happen only
// where the squares they need are inside.
//
// A star ('x') is a lesson's blocker: it stands in lines like a piece of
// neither side, and any piece but a king may take (collect) it, a pawn
// diagonally as it takes a piece. A star gives no check.
//
// Pieces are held as in FEN: upper case White "KQRBNP", lower case Black,
// '.' empty, 'x' a star. The book's codes are the other way round (lower case
// White, "c" king, "k" knight); PieceFromBookCode and BookCodeFromPiece
// translate.
//
// Squares are numbered 0 to 63 in the order of a board text: a1, b1, ... h1,
// a2, ... h8, so square s is character s + 1 of a board text.
#include "core/board.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbly::rules {

enum class Side { White, Black };

inline Side Other(Side side) {
    return side == Side::White ? Side::Black : Side::White;
}

constexpr int SquareOf(int rank, int file) {
    return (rank - 1) * 8 + (file - 1);
}
constexpr int RankOf(int square) {
    return square / 8 + 1;
}
constexpr int FileOf(int square) {
    return square % 8 + 1;
}

// "e4"; "-" for a square outside the board.
std::string SquareName(int square);
// -1 when the text is not a square name.
int ParseSquare(std::string_view name);

inline constexpr char kNoPiece = '.';
inline constexpr char kStar = 'x';

// The rectangle of the board a position is played on, inclusive, in ranks
// and files 1 to 8.
struct BoardArea {
    int firstFile = 1, lastFile = 8;
    int firstRank = 1, lastRank = 8;

    static constexpr BoardArea Whole() { return {}; }
    // The play window's board: files a-f, ranks 4-8.
    static constexpr BoardArea PlayBoard() { return {1, 6, 4, 8}; }

    constexpr bool contains(int rank, int file) const {
        return rank >= firstRank && rank <= lastRank && file >= firstFile && file <= lastFile;
    }
    constexpr bool contains(int square) const {
        return square >= 0 && square < 64 && contains(RankOf(square), FileOf(square));
    }
    bool operator==(const BoardArea &) const = default;
};

bool IsWhitePiece(char piece);
bool IsBlackPiece(char piece);
// Lower-case type letter: 'k', 'q', 'r', 'b', 'n' or 'p'; 0 for no piece.
char PieceType(char piece);
// "king", "queen", ... for a piece of either side.
std::string PieceName(char piece);

// A move as UCI writes it. promotion is 0 or the lower-case letter of the
// piece a pawn becomes.
struct ChessMove {
    int from = -1;
    int to = -1;
    char promotion = 0;

    bool operator==(const ChessMove &) const = default;
    std::string uci() const; // "e2e4", "e7e8q"
};

inline constexpr int kWhiteShort = 1;
inline constexpr int kWhiteLong = 2;
inline constexpr int kBlackShort = 4;
inline constexpr int kBlackLong = 8;

class Position {
public:
    Position(); // an empty board, White to move, no castling, no en passant

    static Position Start();
    // Six fields; the two move counters may be left out. 'x' in the
    // placement is a star.
    static std::optional<Position> FromFen(std::string_view fen, std::string *error = nullptr);
    std::string fen() const;

    char at(int square) const { return m_board[static_cast<std::size_t>(square)]; }
    void set(int square, char piece) { m_board[static_cast<std::size_t>(square)] = piece; }

    Side sideToMove() const { return m_side; }
    void setSideToMove(Side side) { m_side = side; }
    int castling() const { return m_castling; }
    void setCastling(int rights) { m_castling = rights; }
    int enPassant() const { return m_enPassant; }
    void setEnPassant(int square) { m_enPassant = square; }
    // The whole board unless set. Pieces outside the area take no part.
    const BoardArea &area() const { return m_area; }
    void setArea(const BoardArea &area) { m_area = area; }

    int kingSquare(Side side) const; // -1 when that side has no king
    bool isAttacked(int square, Side by) const;
    bool inCheck() const; // the side to move

    std::vector<ChessMove> legalMoves() const;
    // Moves by the rules of how pieces move, ignoring whether the own king
    // is left in check.
    std::vector<ChessMove> pseudoLegalMoves() const;
    bool isLegal(const ChessMove &move) const;
    // The position after a move that pseudoLegalMoves would give.
    Position after(const ChessMove &move) const;

    bool isCheckmate() const;
    bool isStalemate() const;
    bool isCastling(const ChessMove &move) const;
    bool isEnPassant(const ChessMove &move) const;
    bool isCapture(const ChessMove &move) const;

    // A legal move by its UCI text; a pawn move to the last rank without a
    // letter is read as a queen promotion.
    std::optional<ChessMove> findMove(std::string_view uci) const;
    // Standard algebraic notation with + and #, for a legal move.
    std::string san(const ChessMove &move) const;

    // Why this is not a position a puzzle can start from (a piece outside
    // the area, not exactly one king a side, a pawn on the first or last
    // rank, the side not to move in check), or the empty text.
    std::string problem() const;

    // Files a and h swapped, the area with them. Castling rights and the en
    // passant square are dropped: they do not survive a mirror.
    Position mirrored() const;

    bool operator==(const Position &) const = default;

private:
    void addPawnMoves(int from, std::vector<ChessMove> &moves) const;
    void addStepMoves(int from, const int (*steps)[2], int count, bool slide, bool king,
                      std::vector<ChessMove> &moves) const;
    void addCastlingMoves(std::vector<ChessMove> &moves) const;
    bool onBoard(int rank, int file) const { return m_area.contains(rank, file); }

    std::array<char, 64> m_board;
    Side m_side = Side::White;
    int m_castling = 0;
    int m_enPassant = -1;
    int m_halfmoves = 0;
    int m_fullmoves = 1;
    BoardArea m_area;
};

// Leaf nodes of the move tree to the given depth: the standard test of a
// move generator.
std::uint64_t Perft(const Position &position, int depth);

// Moves of the side to move that give checkmate at once.
std::vector<ChessMove> MatingMoves(const Position &position);

// Whether the side to move can force checkmate within a number of its own
// moves, by plain search. The node budget keeps large positions from taking
// forever; when it runs out the answer is Unknown.
enum class MateAnswer { Yes, No, Unknown };

class MateSearch {
public:
    explicit MateSearch(long nodeBudget = 5'000'000) : m_budget(nodeBudget) {}

    MateAnswer forcesMate(const Position &position, int moves);
    // Whether this first move forces mate within `moves` moves in all.
    MateAnswer moveForcesMate(const Position &position, const ChessMove &move, int moves);
    long nodes() const { return m_nodes; }

private:
    bool search(const Position &position, int moves);
    bool defends(const Position &afterMove, int moves);

    long m_budget;
    long m_nodes = 0;
    bool m_exhausted = false;
};

// Book codes ("c" White king, "k" White knight, "C" the cheese, "*" empty)
// to pieces and back. 0 for a code outside the table (a star has no code).
char PieceFromBookCode(char code);
char BookCodeFromPiece(char piece);

// The board as a position with White to move, no castling rights and no en
// passant. nullopt (and the square in badSquare) when a square holds a
// character outside the code table.
std::optional<Position> PositionFromBoard(const Board &board, int *badSquare = nullptr);
Board BoardFromPosition(const Position &position);

} // namespace zorbly::rules
