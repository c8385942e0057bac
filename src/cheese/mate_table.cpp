/*
 * Computes, for each placing of two kings and one White piece on the play board, how many White
 * moves mate takes, and answers questions from the result. The constructor runs build(), which
 * numbers the positions with IndexOf, stores their moves as indices, and then spreads distances
 * outwards from the mates in alternating White and Black passes. Both sides share one byte array,
 * White to move in the first half and Black in the second. After that lookup and counts only read
 * it, turning the special byte values back into outcomes.
 */
#include "mate_table.h"

#include <algorithm>

namespace zorbly::cheese {
namespace {

using rules::Position;
using rules::Side;

constexpr rules::BoardArea kArea = rules::BoardArea::PlayBoard();
constexpr int kSquares = 30;
// 27,000 placings for each side to move, so the indices of both sides run to 53,999 and fit the
// 16-bit entries of the move list in build().
constexpr int kPerSide = kSquares * kSquares * kSquares;
// Used while the table is built: a legal position not yet known.
constexpr std::uint8_t kUnknown = 253;

// Counts along a rank first, six squares to each: the first square is 0, the second square of the
// second rank is 1 * 6 + 1 = 7, and the last is 29.
int SquareIndex(int square) {
    if (!kArea.contains(square))
        return -1;
    return (rules::RankOf(square) - kArea.firstRank) * 6 + (rules::FileOf(square) - 1);
}

} // namespace

char WhitePieceOf(Ending ending) {
    return ending == Ending::Queen ? 'Q' : 'R';
}

const std::vector<int> &MateTable::Squares() {
    static const std::vector<int> squares = [] {
        std::vector<int> all;
        for (int rank = kArea.firstRank; rank <= kArea.lastRank; ++rank)
            for (int file = kArea.firstFile; file <= kArea.lastFile; ++file)
                all.push_back(rules::SquareOf(rank, file));
        return all;
    }();
    return squares;
}

int MateTable::IndexOf(int whiteKing, int whitePiece, int blackKing, Side toMove) {
    const int k = SquareIndex(whiteKing), p = SquareIndex(whitePiece), b = SquareIndex(blackKing);
    if (k < 0 || p < 0 || b < 0)
        return -1;
    // The side is the highest digit of a base-30 number and the Black king the lowest. Squares 0,
    // 1 and 29 give 1 * 30 + 29 = 59 with White to move, and 27,059 with Black.
    return (((toMove == Side::White ? 0 : 1) * kSquares + k) * kSquares + p) * kSquares + b;
}

std::optional<Position> TablePosition(Ending ending, int whiteKing, int whitePiece, int blackKing,
                                      Side toMove) {
    // Only shared squares are refused here. The position returned may still be illegal, such as
    // one with touching kings, so build() also asks problem().
    if (whiteKing == whitePiece || whiteKing == blackKing || whitePiece == blackKing)
        return std::nullopt;
    Position position;
    position.setArea(kArea);
    position.set(whiteKing, 'K');
    position.set(whitePiece, WhitePieceOf(ending));
    position.set(blackKing, 'k');
    position.setSideToMove(toMove);
    return position;
}

MateTable::MateTable(Ending ending) : m_ending(ending) {
    build();
}

void MateTable::build() {
    const std::vector<int> &squares = Squares();
    // Everything starts as not legal, and only positions that pass the checks below are changed,
    // so illegal ones keep kNone.
    m_distance.assign(2 * kPerSide, kNone);
    // The moves of every legal position, as the indices they lead to, one
    // list after another. A capture of the White piece leads out of the
    // table and is kept apart.
    std::vector<std::uint32_t> firstMove(2 * kPerSide + 1, 0);
    std::vector<std::uint16_t> moves;
    std::vector<bool> canEat(2 * kPerSide, false);
    moves.reserve(250'000); // about 232,000 (queen) and 247,000 (rook)
    for (int side = 0; side < 2; ++side) {
        const Side toMove = side == 0 ? Side::White : Side::Black;
        for (int k : squares)
            for (int p : squares)
                for (int b : squares) {
                    const int index = IndexOf(k, p, b, toMove);
                    // Set before the legality check, so a skipped position gets an empty list. The
                    // nested loops visit the indices in rising order, which lets each list end
                    // where the next one begins.
                    firstMove[static_cast<std::size_t>(index)] =
                        static_cast<std::uint32_t>(moves.size());
                    const std::optional<Position> position =
                        TablePosition(m_ending, k, p, b, toMove);
                    if (!position || !position->problem().empty())
                        continue;
                    m_distance[static_cast<std::size_t>(index)] = kUnknown;
                    const std::vector<rules::ChessMove> legal = position->legalMoves();
                    // White without a move stays kUnknown: its empty list can never match in the
                    // passes below, and it ends as a draw.
                    if (legal.empty()) {
                        // Mated, or stalemated (a draw).
                        if (toMove == Side::Black)
                            m_distance[static_cast<std::size_t>(index)] =
                                position->inCheck() ? 0 : kDrawn;
                        continue;
                    }
                    for (const rules::ChessMove &move : legal) {
                        int nk = k, np = p, nb = b;
                        if (toMove == Side::Black) {
                            // The lone king can only take the White piece, and the position after
                            // that has no index, so the move is noted but not stored.
                            if (move.to == p) {
                                canEat[static_cast<std::size_t>(index)] = true;
                                continue;
                            }
                            nb = move.to;
                        } else if (move.from == k) {
                            nk = move.to;
                        } else {
                            np = move.to;
                        }
                        moves.push_back(
                            static_cast<std::uint16_t>(IndexOf(nk, np, nb, Other(toMove))));
                    }
                }
    }
    // One entry past the last position, so that its list has an end as well.
    firstMove[2 * kPerSide] = static_cast<std::uint32_t>(moves.size());

    // The cheese that can eat the piece draws whatever else it could do.
    for (int index = kPerSide; index < 2 * kPerSide; ++index)
        if (canEat[static_cast<std::size_t>(index)])
            m_distance[static_cast<std::size_t>(index)] = kDrawn;

    // Mates in n: White has a move to a position that is mate in n - 1
    // after it; then the cheese's positions all of whose moves lead to
    // positions now known.
    for (int n = 1;; ++n) {
        bool changed = false;
        for (int index = 0; index < kPerSide; ++index) {
            std::uint8_t &distance = m_distance[static_cast<std::size_t>(index)];
            if (distance != kUnknown)
                continue;
            // Since n rises by one each round, the first match is White's shortest mate. The pass
            // reads only Black's entries and writes only White's, so the order of positions within
            // it does not matter.
            for (std::uint32_t m = firstMove[static_cast<std::size_t>(index)];
                 m < firstMove[static_cast<std::size_t>(index) + 1]; ++m)
                if (m_distance[moves[m]] == n - 1) {
                    distance = static_cast<std::uint8_t>(n);
                    changed = true;
                    break;
                }
        }
        for (int index = kPerSide; index < 2 * kPerSide; ++index) {
            std::uint8_t &distance = m_distance[static_cast<std::size_t>(index)];
            if (distance != kUnknown)
                continue;
            bool allKnown = true;
            // The cheese takes its longest defence. With moves to White positions at 1 and 2,
            // round 1 fails because the second is still unknown, and round 2 stores 2. kUnknown
            // and kDrawn lie above any n reached, so one such move keeps the position open.
            for (std::uint32_t m = firstMove[static_cast<std::size_t>(index)];
                 allKnown && m < firstMove[static_cast<std::size_t>(index) + 1]; ++m)
                allKnown = m_distance[moves[m]] <= n;
            if (allKnown) {
                distance = static_cast<std::uint8_t>(n);
                changed = true;
            }
        }
        // A round that adds nothing leaves no position at n for the next round to build on, so
        // later rounds could not add anything either.
        if (!changed)
            break;
    }
    // Whatever no round reached cannot be forced to mate. After this kUnknown no longer occurs,
    // and lookup and counts need not know of it.
    std::replace(m_distance.begin(), m_distance.end(), kUnknown, kDrawn);
    m_distance.shrink_to_fit();
}

Outcome MateTable::lookup(const Position &position) const {
    if (position.area() != kArea)
        return {};
    int whiteKing = -1, whitePiece = -1, blackKing = -1;
    for (int square = 0; square < 64; ++square) {
        const char piece = position.at(square);
        if (piece == rules::kNoPiece)
            continue;
        int *slot = piece == 'K'                      ? &whiteKing
                    : piece == WhitePieceOf(m_ending) ? &whitePiece
                    : piece == 'k'                    ? &blackKing
                                                      : nullptr;
        // A piece foreign to this table, or a second one of the same kind, puts the position
        // outside it.
        if (!slot || *slot >= 0)
            return {};
        *slot = square;
    }
    // A piece that was not found is still -1, which is no square of the board, so IndexOf returns
    // -1 for it as well.
    const int index = IndexOf(whiteKing, whitePiece, blackKing, position.sideToMove());
    if (index < 0)
        return {};
    const std::uint8_t distance = m_distance[static_cast<std::size_t>(index)];
    // Legality is not worked out again here; build() left kNone on every illegal placing.
    if (distance == kNone)
        return {};
    if (distance == kDrawn)
        return {Outcome::Kind::Drawn, 0};
    // A distance of 0 is also Won: the cheese is to move and already mated.
    return {Outcome::Kind::Won, distance};
}

TableCounts MateTable::counts(Side toMove) const {
    TableCounts counts;
    // The two halves of the array are the two sides to move, so one run of kPerSide entries covers
    // the side asked for.
    const int first = toMove == Side::White ? 0 : kPerSide;
    for (int index = first; index < first + kPerSide; ++index) {
        const std::uint8_t distance = m_distance[static_cast<std::size_t>(index)];
        if (distance == kNone)
            continue;
        ++counts.positions;
        if (distance == kDrawn) {
            ++counts.drawn;
        } else {
            ++counts.won;
            counts.longest = std::max(counts.longest, static_cast<int>(distance));
        }
    }
    return counts;
}

std::size_t MateTable::memoryBytes() const {
    // Uses capacity rather than size, since shrink_to_fit is only a request. The move lists were
    // local to build() and are gone by now.
    return sizeof(*this) + m_distance.capacity() * sizeof(std::uint8_t);
}

} // namespace zorbly::cheese
