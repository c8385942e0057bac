/*
 * Rates a solved chess line and explains its final position: how hard it is to find, what each
 * Black piece contributes to the mate, whether White's pieces depend on each other, and whether
 * the figures can be drawn without hiding one another. The role and teamwork checks replay the
 * line to just before its last move, lift one piece off a copy of the board and look at how the
 * mates change. Lines are read as alternating moves that begin and end with White's. Only the
 * difficulty measure asks the engine, and it still gives a score without one.
 */
#include "puzzle_measure.h"

#include "uci_engine.h"

#include <algorithm>

namespace zorbly {

using rules::ChessMove;
using rules::Position;

namespace {

// The deepest search asked for when measuring: a mate the engine has not
// found by then counts as one depth deeper.
int DeepestFor(int whiteMoves) {
    // A mate in 2 is searched to depth 10, so one never found counts as 11.
    return 2 * whiteMoves + 6;
}

// Returns the first depth at which the engine sees a mate no longer than the line's and starts it
// with the right piece. Only the from square is compared, so another destination for that piece
// also counts.
int EngineDepth(const Position &start, const std::vector<ChessMove> &line,
                const EngineSettings &engine) {
    if (!engine.engine || !engine.engine->usable() || line.empty())
        return 0;
    // Three stored moves (White, Black, White) give (3 + 1) / 2 = 2 White moves.
    const int whiteMoves = static_cast<int>(line.size() + 1) / 2;
    const std::string fen = start.fen();
    for (int depth = 1; depth <= DeepestFor(whiteMoves); ++depth) {
        const UciEngine::Result result = engine.engine->search(fen, depth);
        // A failed search gives 0, as having no engine does, so the score simply loses its engine
        // part.
        if (!result.ok)
            return 0;
        const std::optional<ChessMove> best = start.findMove(result.bestMove);
        if (result.mate && result.mateIn > 0 && result.mateIn <= whiteMoves && best &&
            best->from == line.front().from)
            return depth;
    }
    return DeepestFor(whiteMoves) + 1;
}

// The position before White's last move.
Position BeforeLastMove(const Position &start, const std::vector<ChessMove> &line) {
    Position pos = start;
    // Writing i + 1 < size() instead of subtracting from the unsigned size keeps an empty line
    // from wrapping around; it returns start unchanged.
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        pos = pos.after(line[i]);
    return pos;
}

// Legality is tested first because lifting a piece off can expose White's own king and rule the
// move out.
bool MatesAfter(const Position &pos, const ChessMove &move) {
    return pos.isLegal(move) && pos.after(move).isCheckmate();
}

} // namespace

Difficulty MeasureDifficulty(const Position &start, const std::vector<ChessMove> &line,
                             const EngineSettings &engine) {
    Difficulty d;
    for (int s = 0; s < 64; ++s)
        if (start.at(s) != rules::kNoPiece)
            ++d.pieces;
    const std::vector<ChessMove> moves = start.legalMoves();
    d.candidates = static_cast<int>(moves.size());
    for (const ChessMove &move : moves)
        if (start.after(move).inCheck())
            ++d.checks;
    d.quiet = !line.empty() && !start.after(line.front()).inCheck();
    d.engineDepth = EngineDepth(start, line, engine);
    // With 8 pieces, 2 checks, 21 candidates, a quiet first move and depth 3 this is 8 + 4 + 5 + 4
    // + 6 = 27; the division drops the remainder.
    d.score = d.pieces + 2 * d.checks + d.candidates / 4 + (d.quiet ? 4 : 0) + 2 * d.engineDepth;
    return d;
}

// Each Black piece left before the mate, king aside, gets exactly one role, tested in the order
// captured, guards, blocks, idle.
BlackRoles FindBlackRoles(const Position &start, const std::vector<ChessMove> &line) {
    BlackRoles roles;
    if (line.empty())
        return roles;
    // Pieces taken on the way count as captured too.
    Position pos = start;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        // Even indexes are White's moves. The target must be read before the move is played, while
        // the captured piece still stands there.
        if (i % 2 == 0 && rules::IsBlackPiece(pos.at(line[i].to)))
            ++roles.captured;
        pos = pos.after(line[i]);
    }
    const Position before = BeforeLastMove(start, line);
    const ChessMove &mate = line.back();
    const std::vector<ChessMove> mates = MatingMoves(before);
    for (int s = 0; s < 64; ++s) {
        const char piece = before.at(s);
        if (!rules::IsBlackPiece(piece) || rules::PieceType(piece) == 'k')
            continue;
        if (s == mate.to) {
            ++roles.captured;
            continue;
        }
        Position without = before;
        without.set(s, rules::kNoPiece);
        // Taking it off shows a White line onto the cheese: it blocks a check.
        bool guards =
            without.sideToMove() == rules::Side::White &&
            without.isAttacked(without.kingSquare(rules::Side::Black), rules::Side::White);
        // With the king already attacked on White's turn the position is not a legal one, so its
        // mating moves are not consulted.
        if (!guards) {
            for (const ChessMove &other : MatingMoves(without)) {
                // Only a mate that did not exist before shows that the piece was preventing
                // something.
                const bool known = std::any_of(mates.begin(), mates.end(), [&](const ChessMove &m) {
                    return m.from == other.from && m.to == other.to;
                });
                if (!known) {
                    guards = true;
                    break;
                }
            }
        }
        if (guards)
            ++roles.guards;
        else if (!MatesAfter(without, mate))
            ++roles.blocks;
        else
            ++roles.idle;
    }
    return roles;
}

// True only if taking away any single White helper, pawns included, spoils the final move. The
// king and the mating piece are not tested, and a mating piece with no helpers gives false.
bool PiecesWorkTogether(const Position &start, const std::vector<ChessMove> &line) {
    if (line.empty())
        return false;
    const Position before = BeforeLastMove(start, line);
    const ChessMove &mate = line.back();
    int helpers = 0;
    for (int s = 0; s < 64; ++s) {
        const char piece = before.at(s);
        if (!rules::IsWhitePiece(piece) || rules::PieceType(piece) == 'k' || s == mate.from)
            continue;
        ++helpers;
        Position without = before;
        without.set(s, rules::kNoPiece);
        if (MatesAfter(without, mate))
            return false;
    }
    return helpers > 0;
}

bool EndsBelowTop(const std::vector<ChessMove> &line, const BookLayout &layout) {
    return !line.empty() && rules::RankOf(line.back().to) < layout.shown.lastRank;
}

// Returns the first problem in square order, or an empty text when there is none or the layout is
// not the play window.
std::string FigureProblem(const Position &position, const BookLayout &layout, bool topRankToo) {
    if (layout.kind != BookKind::Play)
        return {};
    for (int s = 0; s < 64; ++s) {
        if (!rules::IsWhitePiece(position.at(s)))
            continue;
        const int rank = rules::RankOf(s);
        if (topRankToo && rank == layout.shown.lastRank)
            return "a White figure on the top rank (" + rules::SquareName(s) +
                   "): its head is cut off";
        // s + 8 is the same file one rank up; the rank test keeps it on the board.
        if (rank < 8 && rules::IsWhitePiece(position.at(s + 8)))
            return "a White figure right above another (" + rules::SquareName(s + 8) + " over " +
                   rules::SquareName(s) + "): the one in front hides it";
    }
    return {};
}

std::string LineFigureProblem(const ChessLine &line, const BookLayout &layout) {
    // The moves are replayed in the rules' orientation, but a mirrored line is swapped back for
    // judging so that the squares named in the text match the book.
    auto asBooked = [&](const Position &p) { return line.mirrored ? p.mirrored() : p; };
    Position pos = line.start;
    if (std::string problem = FigureProblem(asBooked(pos), layout, true); !problem.empty())
        return problem + " at the start";
    // The top rank is refused only at the start; later positions are checked just for stacked
    // figures.
    for (std::size_t i = 0; i < line.moves.size(); ++i) {
        pos = pos.after(line.moves[i]);
        if (std::string problem = FigureProblem(asBooked(pos), layout, false); !problem.empty())
            return problem + " after " +
                   (i < line.san.size() ? line.san[i] : "move " + std::to_string(i + 1));
    }
    return {};
}

} // namespace zorbly
