/*
 * Holds a chess position and answers what can be played from it and whether mate can be forced. A
 * Position is read from a FEN or a book board; pseudoLegalMoves collects moves piece by piece, and
 * legalMoves plays each one on a copy with after and keeps those that leave the mover's own king
 * unattacked. Check, mate, SAN, Perft and the mate search rest on those two steps and on
 * isAttacked. A move never changes the Position it is played from, so the searches need no undo.
 * Move and attack code tests squares against the position's area, which may be smaller than the
 * board.
 */
#include "rules/chess_rules.h"

#include <cctype>
#include <sstream>

namespace zorbly::rules {

namespace {

// Each pair is a rank change, then a file change. The order within a table decides the order in
// which addStepMoves lists the moves.
constexpr int kKnightSteps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                    {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr int kKingSteps[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                  {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr int kLines[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Tests the whole 8 by 8 board, for reading square names. Position::onBoard is the other test,
// against the area in play; move generation must use that one.
bool OnBoard(int rank, int file) {
    return rank >= 1 && rank <= 8 && file >= 1 && file <= 8;
}

bool IsSide(char piece, Side side) {
    return side == Side::White ? IsWhitePiece(piece) : IsBlackPiece(piece);
}

// Expects a lower-case type letter. Black pieces are lower case already, so only White needs a
// change: 'n' gives 'N' for White and stays 'n' for Black.
char OfSide(char type, Side side) {
    return side == Side::White ? static_cast<char>(std::toupper(static_cast<unsigned char>(type)))
                               : type;
}

} // namespace

std::string SquareName(int square) {
    if (square < 0 || square > 63)
        return "-";
    // Square 28 is rank 28 / 8 + 1 = 4 and file 28 % 8 + 1 = 5, so it reads "e4".
    return {static_cast<char>('a' + FileOf(square) - 1), static_cast<char>('0' + RankOf(square))};
}

int ParseSquare(std::string_view name) {
    if (name.size() != 2)
        return -1;
    const int file = name[0] - 'a' + 1;
    const int rank = name[1] - '0';
    // "e4" gives file 5 and rank 4, so (4 - 1) * 8 + (5 - 1) = 28. An upper-case "E4" gives a
    // negative file and is refused, as any letter or digit outside a-h and 1-8 is.
    return OnBoard(rank, file) ? SquareOf(rank, file) : -1;
}

bool IsWhitePiece(char piece) {
    return piece == 'K' || piece == 'Q' || piece == 'R' || piece == 'B' || piece == 'N' ||
           piece == 'P';
}

// The letters are spelled out because a star is a lower-case 'x' too: a plain case test would take
// it for a Black piece.
bool IsBlackPiece(char piece) {
    return piece == 'k' || piece == 'q' || piece == 'r' || piece == 'b' || piece == 'n' ||
           piece == 'p';
}

char PieceType(char piece) {
    // Empty squares and stars both give 0, so callers can compare the type without first asking
    // whether a piece is there.
    if (!IsWhitePiece(piece) && !IsBlackPiece(piece))
        return 0;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(piece)));
}

std::string PieceName(char piece) {
    switch (PieceType(piece)) {
    case 'k':
        return "king";
    case 'q':
        return "queen";
    case 'r':
        return "rook";
    case 'b':
        return "bishop";
    case 'n':
        return "knight";
    case 'p':
        return "pawn";
    default:
        return "nothing";
    }
}

std::string ChessMove::uci() const {
    std::string text = SquareName(from) + SquareName(to);
    if (promotion)
        text += promotion;
    return text;
}

Position::Position() {
    m_board.fill(kNoPiece);
}

Position Position::Start() {
    // The text is a complete, well-formed FEN, so FromFen returns a value here and the dereference
    // needs no test.
    return *FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

// Reads the fields from left to right and stops at the first fault, with the reason in error when
// the caller passed one. It checks the form of the text only; whether the position makes sense for
// a puzzle is what problem answers. The area stays the whole board.
std::optional<Position> Position::FromFen(std::string_view fen, std::string *error) {
    auto fail = [&](const std::string &why) -> std::optional<Position> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    std::istringstream in{std::string(fen)};
    std::string placement, side, castling = "-", enPassant = "-";
    int halfmoves = 0, fullmoves = 1;
    // Only these two fields are required. When the text ends early, the later reads leave castling
    // and enPassant at their "-" defaults.
    if (!(in >> placement >> side))
        return fail("a FEN needs at least the placement and the side");
    in >> castling >> enPassant;
    // A failed number read can store 0 in its variable, so the default is set again by hand. Once
    // one read has failed the stream stays failed, so a bad halfmove field also puts the fullmove
    // number back to 1.
    if (!(in >> halfmoves))
        halfmoves = 0;
    if (!(in >> fullmoves))
        fullmoves = 1;

    Position pos;
    // FEN starts at a8, so ranks count down while files count up. file is the next square to fill,
    // and 9 means the rank is full.
    int rank = 8, file = 1;
    for (char c : placement) {
        if (c == '/') {
            // A rank may end only when full. "pp5/" reaches 1 + 1 + 1 + 5 = 8, which is one square
            // short, and is refused.
            if (file != 9)
                return fail("rank " + std::to_string(rank) + " does not have 8 squares");
            --rank;
            file = 1;
            if (rank < 1)
                return fail("more than 8 ranks");
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            // Exactly 9 is allowed, as the digit may fill the rank to its end: "44" goes 1, 5, 9.
            if (file > 9)
                return fail("rank " + std::to_string(rank) + " has more than 8 squares");
        } else if (IsWhitePiece(c) || IsBlackPiece(c) || c == kStar) {
            // Must come before set: with file 9 SquareOf would give a square of the next rank, or
            // 64, past the end of the array.
            if (file > 8)
                return fail("rank " + std::to_string(rank) + " has more than 8 squares");
            pos.set(SquareOf(rank, file), c);
            ++file;
        } else {
            return fail(std::string("unexpected character '") + c + "' in the placement");
        }
    }
    // Catches a text that ends too early, which the checks at each '/' cannot see because no '/'
    // follows the last rank.
    if (rank != 1 || file != 9)
        return fail("the placement does not cover 8 ranks of 8 squares");

    if (side == "w")
        pos.m_side = Side::White;
    else if (side == "b")
        pos.m_side = Side::Black;
    else
        return fail("the side to move must be w or b");

    if (castling != "-") {
        for (char c : castling) {
            switch (c) {
            case 'K':
                pos.m_castling |= kWhiteShort;
                break;
            case 'Q':
                pos.m_castling |= kWhiteLong;
                break;
            case 'k':
                pos.m_castling |= kBlackShort;
                break;
            case 'q':
                pos.m_castling |= kBlackLong;
                break;
            default:
                return fail(std::string("unexpected castling letter '") + c + "'");
            }
        }
    }
    if (enPassant != "-") {
        pos.m_enPassant = ParseSquare(enPassant);
        if (pos.m_enPassant < 0)
            return fail("bad en passant square '" + enPassant + "'");
    }
    pos.m_halfmoves = halfmoves;
    pos.m_fullmoves = fullmoves;
    return pos;
}

// Writes the six fields in the order FromFen reads them. The area is not part of the text, so a
// position played on part of the board comes back with the whole board unless the caller sets the
// area again.
std::string Position::fen() const {
    std::string out;
    for (int rank = 8; rank >= 1; --rank) {
        int empty = 0;
        for (int file = 1; file <= 8; ++file) {
            const char piece = at(SquareOf(rank, file));
            if (piece == kNoPiece) {
                ++empty;
                continue;
            }
            // A run of empty squares is written only when a piece or the end of the rank closes
            // it: a lone pawn on e2 makes that rank "4P3".
            if (empty)
                out += static_cast<char>('0' + empty);
            empty = 0;
            out += piece;
        }
        if (empty)
            out += static_cast<char>('0' + empty);
        if (rank > 1)
            out += '/';
    }
    out += m_side == Side::White ? " w " : " b ";
    std::string rights;
    if (m_castling & kWhiteShort)
        rights += 'K';
    if (m_castling & kWhiteLong)
        rights += 'Q';
    if (m_castling & kBlackShort)
        rights += 'k';
    if (m_castling & kBlackLong)
        rights += 'q';
    out += rights.empty() ? "-" : rights;
    out += ' ';
    out += m_enPassant >= 0 ? SquareName(m_enPassant) : "-";
    out += ' ' + std::to_string(m_halfmoves) + ' ' + std::to_string(m_fullmoves);
    return out;
}

// Looks at all 64 squares, whatever the area, and gives the lowest-numbered king if there are
// several. Callers must handle -1 before using the result as a square.
int Position::kingSquare(Side side) const {
    const char king = side == Side::White ? 'K' : 'k';
    for (int s = 0; s < 64; ++s)
        if (at(s) == king)
            return s;
    return -1;
}

// Looks outward from the square for a piece that could reach it, instead of generating the other
// side's moves. What stands on the square itself does not matter, so empty squares can be asked
// about, as castling does. Pins are ignored, since a pinned piece still gives check. Attackers
// outside the area do not count.
bool Position::isAttacked(int square, Side by) const {
    const int rank = RankOf(square), file = FileOf(square);
    // A pawn attacks diagonally forward, so look one rank behind the square.
    const int pawnRank = by == Side::White ? rank - 1 : rank + 1;
    // For e4 attacked by White, pawnRank is 3, so the squares looked at are d3 and f3.
    for (int df : {-1, 1}) {
        if (onBoard(pawnRank, file + df) && at(SquareOf(pawnRank, file + df)) == OfSide('p', by))
            return true;
    }
    for (const auto &step : kKnightSteps) {
        const int r = rank + step[0], f = file + step[1];
        if (onBoard(r, f) && at(SquareOf(r, f)) == OfSide('n', by))
            return true;
    }
    // Counting the king as an attacker is what keeps two kings from standing next to each other in
    // legalMoves.
    for (const auto &step : kKingSteps) {
        const int r = rank + step[0], f = file + step[1];
        if (onBoard(r, f) && at(SquareOf(r, f)) == OfSide('k', by))
            return true;
    }
    // Walks each line to the first occupied square. A queen counts on both sets of lines, so it
    // needs no walk of its own. Anything else, a star included, blocks what stands behind it.
    auto slides = [&](const int(*steps)[2], char piece) {
        for (int i = 0; i < 4; ++i) {
            int r = rank + steps[i][0], f = file + steps[i][1];
            while (onBoard(r, f)) {
                const char here = at(SquareOf(r, f));
                if (here != kNoPiece) {
                    if (here == OfSide(piece, by) || here == OfSide('q', by))
                        return true;
                    break;
                }
                r += steps[i][0];
                f += steps[i][1];
            }
        }
        return false;
    };
    return slides(kDiagonals, 'b') || slides(kLines, 'r');
}

bool Position::inCheck() const {
    const int king = kingSquare(m_side);
    // A side without a king is never in check, and so never checkmated either; the test also keeps
    // -1 out of isAttacked.
    return king >= 0 && isAttacked(king, Other(m_side));
}

void Position::addPawnMoves(int from, std::vector<ChessMove> &moves) const {
    const int dir = m_side == Side::White ? 1 : -1;
    const int startRank = m_side == Side::White ? 2 : 7;
    const int lastRank = m_side == Side::White ? 8 : 1;
    const int rank = RankOf(from), file = FileOf(from);
    // A pawn reaching the last rank gives four moves, one per piece it may become, and never a
    // move without a promotion letter. findMove relies on this when it fills in the queen.
    auto add = [&](int to) {
        if (RankOf(to) == lastRank) {
            for (char p : {'q', 'r', 'b', 'n'})
                moves.push_back({from, to, p});
        } else {
            moves.push_back({from, to, 0});
        }
    };
    if (onBoard(rank + dir, file) && at(SquareOf(rank + dir, file)) == kNoPiece) {
        add(SquareOf(rank + dir, file));
        // Nested in the single step, because the square passed over must be empty too. On the play
        // board (ranks 4-8) a Black pawn on 7 can still go to 5, while White's start rank 2 lies
        // outside.
        if (rank == startRank && onBoard(rank + 2 * dir, file) &&
            at(SquareOf(rank + 2 * dir, file)) == kNoPiece)
            moves.push_back({from, SquareOf(rank + 2 * dir, file), 0});
    }
    for (int df : {-1, 1}) {
        if (!onBoard(rank + dir, file + df))
            continue;
        const int to = SquareOf(rank + dir, file + df);
        // With no en passant square m_enPassant is -1, which no square on the board equals.
        if (IsSide(at(to), Other(m_side)) || at(to) == kStar || to == m_enPassant)
            add(to);
    }
}

// Serves all pieces but pawns. With slide it walks on along each line until something stops it;
// without, it tries one square per step. king marks the one piece that may not take a star.
void Position::addStepMoves(int from, const int (*steps)[2], int count, bool slide, bool king,
                            std::vector<ChessMove> &moves) const {
    const int rank = RankOf(from), file = FileOf(from);
    for (int i = 0; i < count; ++i) {
        int r = rank + steps[i][0], f = file + steps[i][1];
        while (onBoard(r, f)) {
            const char here = at(SquareOf(r, f));
            // An own piece stops the line before its square is added. A star does the same for a
            // king only.
            if (IsSide(here, m_side) || (king && here == kStar))
                break;
            moves.push_back({from, SquareOf(r, f), 0});
            // The move onto an enemy piece or a star is added above, then the line ends there, as
            // nothing may pass through it.
            if (here != kNoPiece || !slide)
                break;
            r += steps[i][0];
            f += steps[i][1];
        }
    }
}

void Position::addCastlingMoves(std::vector<ChessMove> &moves) const {
    const bool white = m_side == Side::White;
    const int rank = white ? 1 : 8;
    const char king = white ? 'K' : 'k';
    const char rook = white ? 'R' : 'r';
    const int shortRight = white ? kWhiteShort : kBlackShort;
    const int longRight = white ? kWhiteLong : kBlackLong;
    const int e = SquareOf(rank, 5);
    // A castling right alone is not enough: FromFen and setCastling do not compare rights with the
    // pieces, so king and rook are looked for on their squares.
    if (!onBoard(rank, 5) || at(e) != king || !(m_castling & (shortRight | longRight)))
        return;
    const Side enemy = Other(m_side);
    // A king in check may not castle. The squares it crosses and lands on are tested below.
    if (isAttacked(e, enemy))
        return;
    auto empty = [&](int file) { return at(SquareOf(rank, file)) == kNoPiece; };
    auto safe = [&](int file) { return !isAttacked(SquareOf(rank, file), enemy); };
    // The rook's corner inside the area keeps the squares between inside too.
    if ((m_castling & shortRight) && onBoard(rank, 8) && at(SquareOf(rank, 8)) == rook &&
        empty(6) && empty(7) && safe(6) && safe(7))
        moves.push_back({e, SquareOf(rank, 7), 0});
    // b must be empty for the rook to pass, but it may be attacked, since the king only crosses d
    // and lands on c.
    if ((m_castling & longRight) && onBoard(rank, 1) && at(SquareOf(rank, 1)) == rook && empty(2) &&
        empty(3) && empty(4) && safe(4) && safe(3))
        moves.push_back({e, SquareOf(rank, 3), 0});
}

std::vector<ChessMove> Position::pseudoLegalMoves() const {
    std::vector<ChessMove> moves;
    moves.reserve(64);
    for (int s = 0; s < 64; ++s) {
        const char piece = at(s);
        // Pieces outside the area are skipped here, just as isAttacked does not see them.
        if (!IsSide(piece, m_side) || !m_area.contains(s))
            continue;
        switch (PieceType(piece)) {
        case 'p':
            addPawnMoves(s, moves);
            break;
        case 'n':
            addStepMoves(s, kKnightSteps, 8, false, false, moves);
            break;
        case 'b':
            addStepMoves(s, kDiagonals, 4, true, false, moves);
            break;
        case 'r':
            addStepMoves(s, kLines, 4, true, false, moves);
            break;
        case 'q':
            addStepMoves(s, kDiagonals, 4, true, false, moves);
            addStepMoves(s, kLines, 4, true, false, moves);
            break;
        case 'k':
            addStepMoves(s, kKingSteps, 8, false, true, moves);
            break;
        default:
            break;
        }
    }
    addCastlingMoves(moves);
    return moves;
}

// Plays each move and asks whether the mover's own king is attacked afterwards. Pins, king steps
// into attack and en passant captures that open a line all fall out of this one test. A side
// without a king has no such limit: all its pseudo-legal moves are legal.
std::vector<ChessMove> Position::legalMoves() const {
    std::vector<ChessMove> legal;
    for (const ChessMove &move : pseudoLegalMoves()) {
        const Position next = after(move);
        const int king = next.kingSquare(m_side);
        if (king < 0 || !next.isAttacked(king, Other(m_side)))
            legal.push_back(move);
    }
    return legal;
}

bool Position::isLegal(const ChessMove &move) const {
    for (const ChessMove &m : legalMoves())
        if (m == move)
            return true;
    return false;
}

// Knows castling by its shape. An ordinary king step changes the file by at most one, so from file
// 5 only castling reaches file 3 or 7.
bool Position::isCastling(const ChessMove &move) const {
    return PieceType(at(move.from)) == 'k' && FileOf(move.from) == 5 &&
           RankOf(move.from) == RankOf(move.to) && (FileOf(move.to) == 7 || FileOf(move.to) == 3);
}

bool Position::isEnPassant(const ChessMove &move) const {
    // The target must be empty and on another file: a capture of a piece standing there is an
    // ordinary one, and a straight push is no capture at all.
    return PieceType(at(move.from)) == 'p' && move.to == m_enPassant &&
           FileOf(move.from) != FileOf(move.to) && at(move.to) == kNoPiece;
}

bool Position::isCapture(const ChessMove &move) const {
    // A star counts as taken too, so the move gets an 'x' in SAN and resets the halfmove counter.
    return at(move.to) != kNoPiece || isEnPassant(move);
}

// Does not check the move. The questions about it are asked of this unchanged position, while the
// changes go into the copy.
Position Position::after(const ChessMove &move) const {
    Position next = *this;
    const char piece = at(move.from);
    const char type = PieceType(piece);
    const bool capture = isCapture(move);
    if (isEnPassant(move)) {
        // The pawn taken stands beside the mover, not on the target square: after e5-d6 it is d5
        // that is cleared.
        next.set(SquareOf(RankOf(move.from), FileOf(move.to)), kNoPiece);
    }
    if (isCastling(move)) {
        const int rank = RankOf(move.from);
        const bool kingSide = FileOf(move.to) == 7;
        const int rookFrom = SquareOf(rank, kingSide ? 8 : 1);
        const int rookTo = SquareOf(rank, kingSide ? 6 : 4);
        next.set(rookTo, next.at(rookFrom));
        next.set(rookFrom, kNoPiece);
    }
    // m_side is still the mover here, which gives the promoted piece its colour. The target is
    // written before the start square is cleared.
    next.set(move.to, move.promotion ? OfSide(move.promotion, m_side) : piece);
    next.set(move.from, kNoPiece);

    if (type == 'k')
        next.m_castling &=
            m_side == Side::White ? ~(kWhiteShort | kWhiteLong) : ~(kBlackShort | kBlackLong);
    // Both ends are tested: a rook leaving its corner loses the right, and so does a rook taken on
    // it. Rook takes rook from a1 to a8 drops both long rights.
    for (int corner : {move.from, move.to}) {
        if (corner == SquareOf(1, 1))
            next.m_castling &= ~kWhiteLong;
        if (corner == SquareOf(1, 8))
            next.m_castling &= ~kWhiteShort;
        if (corner == SquareOf(8, 1))
            next.m_castling &= ~kBlackLong;
        if (corner == SquareOf(8, 8))
            next.m_castling &= ~kBlackShort;
    }
    // The square came over with the copy and holds for one move only, so it is cleared before a
    // double step may set a new one. From e2 to e4 it is rank (2 + 4) / 2 = 3, so e3. It is set
    // whether or not an enemy pawn could take there.
    next.m_enPassant = -1;
    if (type == 'p' &&
        (RankOf(move.to) - RankOf(move.from) == 2 || RankOf(move.from) - RankOf(move.to) == 2))
        next.m_enPassant = SquareOf((RankOf(move.from) + RankOf(move.to)) / 2, FileOf(move.from));
    next.m_halfmoves = (type == 'p' || capture) ? 0 : m_halfmoves + 1;
    if (m_side == Side::Black)
        ++next.m_fullmoves;
    next.m_side = Other(m_side);
    return next;
}

bool Position::isCheckmate() const {
    // inCheck comes first because it is cheap; the legal moves are generated only when it holds.
    return inCheck() && legalMoves().empty();
}

bool Position::isStalemate() const {
    return !inCheck() && legalMoves().empty();
}

// Looks the text up among the legal moves, so anything returned can be handed to after and san.
std::optional<ChessMove> Position::findMove(std::string_view uci) const {
    if (uci.size() != 4 && uci.size() != 5)
        return std::nullopt;
    ChessMove wanted{ParseSquare(uci.substr(0, 2)), ParseSquare(uci.substr(2, 2)), 0};
    if (wanted.from < 0 || wanted.to < 0)
        return std::nullopt;
    if (uci.size() == 5) {
        // An upper-case letter is accepted as well, so "e7e8Q" finds the same move as "e7e8q". A
        // letter on a move that does not promote matches nothing.
        wanted.promotion = static_cast<char>(std::tolower(static_cast<unsigned char>(uci[4])));
    } else if (PieceType(at(wanted.from)) == 'p' &&
               (RankOf(wanted.to) == 8 || RankOf(wanted.to) == 1)) {
        wanted.promotion = 'q';
    }
    for (const ChessMove &move : legalMoves())
        if (move == wanted)
            return move;
    return std::nullopt;
}

std::string Position::san(const ChessMove &move) const {
    std::string text;
    const char type = PieceType(at(move.from));
    if (isCastling(move)) {
        text = FileOf(move.to) == 7 ? "O-O" : "O-O-O";
    } else {
        if (type == 'p') {
            if (isCapture(move))
                text += static_cast<char>('a' + FileOf(move.from) - 1);
        } else {
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(type)));
            bool clash = false, sameFile = false, sameRank = false;
            // Legal moves are used, not pseudo-legal ones, so a pinned piece of the same kind does
            // not force a longer name.
            for (const ChessMove &other : legalMoves()) {
                if (other.to != move.to || other.from == move.from)
                    continue;
                if (PieceType(at(other.from)) != type)
                    continue;
                clash = true;
                sameFile = sameFile || FileOf(other.from) == FileOf(move.from);
                sameRank = sameRank || RankOf(other.from) == RankOf(move.from);
            }
            if (clash) {
                const std::string from = SquareName(move.from);
                // The file is preferred, then the rank, then both. Rooks on a1 and f1 that both
                // reach d1 give "Rad1"; rooks on a1 and a5 that both reach a3 give "R1a3", as the
                // file would not tell them apart.
                if (!sameFile)
                    text += from[0];
                else if (!sameRank)
                    text += from[1];
                else
                    text += from;
            }
        }
        if (isCapture(move))
            text += 'x';
        text += SquareName(move.to);
        if (move.promotion)
            text += std::string("=") +
                    static_cast<char>(std::toupper(static_cast<unsigned char>(move.promotion)));
    }
    // Check and mate concern the side that moves next, so they are asked of the position after the
    // move.
    const Position next = after(move);
    if (next.isCheckmate())
        text += '#';
    else if (next.inCheck())
        text += '+';
    return text;
}

// Returns the first fault found, going through the squares from a1 to h8 before the kings are
// counted.
std::string Position::problem() const {
    int whiteKings = 0, blackKings = 0;
    for (int s = 0; s < 64; ++s) {
        if (at(s) != kNoPiece && !m_area.contains(s))
            return std::string(at(s) == kStar ? "a star" : PieceName(at(s))) + " stands on " +
                   SquareName(s) + ", outside the board";
        if (at(s) == 'K')
            ++whiteKings;
        if (at(s) == 'k')
            ++blackKings;
        if (PieceType(at(s)) == 'p' && (RankOf(s) == 1 || RankOf(s) == 8)) {
            return std::string(IsWhitePiece(at(s)) ? "a White" : "a Black") + " pawn stands on " +
                   SquareName(s) + " (pawns never stand on the first or last rank)";
        }
    }
    if (whiteKings != 1)
        return whiteKings == 0 ? "White has no king" : "White has more than one king";
    if (blackKings != 1)
        return blackKings == 0 ? "Black has no king (the cheese)" : "Black has more than one king";
    const Side waiting = Other(m_side);
    // By now each side is known to have exactly one king, so kingSquare cannot be -1 here. The
    // waiting side in check would mean that the last move left its king attacked.
    if (isAttacked(kingSquare(waiting), m_side))
        return std::string(waiting == Side::White ? "White's" : "Black's") +
               " king is in check while the other side is to move";
    return {};
}

Position Position::mirrored() const {
    Position out = *this;
    // Reads from this position and writes to the copy; swapping in place would overwrite squares
    // not yet read. File 1 goes to 9 - 1 = 8.
    for (int s = 0; s < 64; ++s)
        out.set(SquareOf(RankOf(s), 9 - FileOf(s)), at(s));
    out.m_castling = 0;
    out.m_enPassant = -1;
    // First and last change places: files 1 to 6 become 9 - 6 = 3 to 9 - 1 = 8.
    out.m_area.firstFile = 9 - m_area.lastFile;
    out.m_area.lastFile = 9 - m_area.firstFile;
    return out;
}

std::uint64_t Perft(const Position &position, int depth) {
    if (depth == 0)
        return 1;
    const std::vector<ChessMove> moves = position.legalMoves();
    // At depth 1 the leaves are the legal moves themselves, so they are counted without being
    // played. The start position gives 20 at depth 1 and 400 at depth 2.
    if (depth == 1)
        return moves.size();
    std::uint64_t nodes = 0;
    for (const ChessMove &move : moves)
        nodes += Perft(position.after(move), depth - 1);
    return nodes;
}

std::vector<ChessMove> MatingMoves(const Position &position) {
    std::vector<ChessMove> mates;
    for (const ChessMove &move : position.legalMoves())
        if (position.after(move).isCheckmate())
            mates.push_back(move);
    return mates;
}

// A search cut short counts as no mate found, so Yes holds even when the budget ran out on the
// way. Only a failed search needs m_exhausted, to tell a real No from Unknown.
MateAnswer MateSearch::forcesMate(const Position &position, int moves) {
    m_exhausted = false;
    const bool found = search(position, moves);
    if (found)
        return MateAnswer::Yes;
    return m_exhausted ? MateAnswer::Unknown : MateAnswer::No;
}

MateAnswer MateSearch::moveForcesMate(const Position &position, const ChessMove &move, int moves) {
    m_exhausted = false;
    const Position next = position.after(move);
    bool found;
    if (next.isCheckmate())
        found = true;
    else
        found = moves > 1 && defends(next, moves - 1) == false;
    if (found)
        return MateAnswer::Yes;
    return m_exhausted ? MateAnswer::Unknown : MateAnswer::No;
}

// True when the side to move (the defender) has a reply after which the
// attacker cannot mate within `moves`; a stalemated defender escapes.
bool MateSearch::defends(const Position &afterMove, int moves) {
    const std::vector<ChessMove> replies = afterMove.legalMoves();
    // No replies means mate or stalemate, and only the check tells them apart: in stalemate the
    // defender has escaped.
    if (replies.empty())
        return !afterMove.inCheck();
    for (const ChessMove &reply : replies) {
        // One reply that holds is enough. A search that ran out of nodes returns false as well and
        // so counts as a defence, which leads to Unknown and never to a wrong Yes.
        if (!search(afterMove.after(reply), moves))
            return true;
    }
    return false;
}

bool MateSearch::search(const Position &position, int moves) {
    if (moves <= 0)
        return false;
    // Counts positions with the attacker to move. m_nodes is not reset between questions, so one
    // MateSearch object shares its budget among all of them; use a new object for a full budget.
    if (++m_nodes > m_budget) {
        m_exhausted = true;
        return false;
    }
    const std::vector<ChessMove> candidates = position.legalMoves();
    std::vector<Position> nexts;
    nexts.reserve(candidates.size());
    for (const ChessMove &move : candidates) {
        // Mates at once are looked for among all moves before any goes deeper. The resulting
        // positions are kept, so the deeper pass need not play the moves again.
        Position next = position.after(move);
        if (next.isCheckmate())
            return true;
        nexts.push_back(std::move(next));
    }
    if (moves == 1)
        return false;
    // Checks first: they leave the defender the fewest replies.
    std::vector<const Position *> order;
    // order points into nexts, so nexts must not grow or change from here on.
    for (const Position &next : nexts)
        if (next.inCheck())
            order.push_back(&next);
    for (const Position &next : nexts)
        if (!next.inCheck())
            order.push_back(&next);
    for (const Position *next : order) {
        // Once the budget is gone further moves could prove nothing, so the search unwinds at
        // once.
        if (m_exhausted)
            return false;
        if (!defends(*next, moves - 1))
            return true;
    }
    return false;
}

// An empty square gives '.', which is not 0, so 0 is left to mean an unknown code. Mind the letter
// k: book 'k' is a White knight 'N', while book 'C' is the Black king 'k'.
char PieceFromBookCode(char code) {
    switch (code) {
    case 'c':
        return 'K';
    case 'q':
        return 'Q';
    case 'r':
        return 'R';
    case 'b':
        return 'B';
    case 'k':
        return 'N';
    case 'p':
        return 'P';
    case 'C':
        return 'k';
    case 'Q':
        return 'q';
    case 'R':
        return 'r';
    case 'B':
        return 'b';
    case 'K':
        return 'n';
    case 'P':
        return 'p';
    case '*':
        return kNoPiece;
    default:
        return 0;
    }
}

char BookCodeFromPiece(char piece) {
    switch (piece) {
    case 'K':
        return 'c';
    case 'Q':
        return 'q';
    case 'R':
        return 'r';
    case 'B':
        return 'b';
    case 'N':
        return 'k';
    case 'P':
        return 'p';
    case 'k':
        return 'C';
    case 'q':
        return 'Q';
    case 'r':
        return 'R';
    case 'b':
        return 'B';
    case 'n':
        return 'K';
    case 'p':
        return 'P';
    case kNoPiece:
        return '*';
    default:
        return 0;
    }
}

// Stops at the lowest-numbered square whose code is unknown, and badSquare is written only in that
// case.
std::optional<Position> PositionFromBoard(const Board &board, int *badSquare) {
    Position pos;
    for (int s = 0; s < 64; ++s) {
        const char piece = PieceFromBookCode(board.at(RankOf(s), FileOf(s)));
        if (!piece) {
            if (badSquare)
                *badSquare = s;
            return std::nullopt;
        }
        pos.set(s, piece);
    }
    return pos;
}

// Carries over the pieces only. Side to move, castling rights, en passant square, counters and
// area are lost, so PositionFromBoard gives them back at their defaults.
Board BoardFromPosition(const Position &position) {
    Board board;
    for (int s = 0; s < 64; ++s)
        board.at(RankOf(s), FileOf(s)) = BookCodeFromPiece(position.at(s));
    return board;
}

} // namespace zorbly::rules
