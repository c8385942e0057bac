/*
 * Makes chess puzzles by trial: each try drops pieces at random on shown squares, looks for a mate
 * that one White piece alone delivers, and keeps the position only if later tests pass. The
 * composer's run method drives this, from placement through the mate search and the wishes in the
 * options to the same record check that book puzzles get. One seeded generator feeds every random
 * choice, so the order of the draws is part of the result: an added, dropped or moved draw changes
 * what a seed gives. Boards taken already are remembered as texts and passed over.
 */
#include "puzzle_compose.h"

#include <algorithm>
#include <map>

namespace zorbly {

using rules::ChessMove;
using rules::Position;

namespace {

// A small generator of our own: the standard distributions may differ from
// one library to the next, and a seed must give the same puzzles anywhere.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : m_state(seed) {}

    // One step of SplitMix64: the state advances by a fixed odd number and a copy of it is mixed
    // for the result. The arithmetic relies on unsigned 64-bit wrap-around, so the types must not
    // become signed or narrower.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1, without the bias of a plain modulo.
    int below(int n) {
        // n must be at least 1, as it is used as a divisor. The limit is the largest multiple of n
        // that fits, and values from there up are drawn again. For n = 10 the maximum leaves a
        // remainder of 5, so only those last few values are thrown away and each digit stays
        // equally likely.
        const std::uint64_t bound = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t value;
        do
            value = next();
        while (value >= limit);
        return static_cast<int>(value % bound);
    }
    // Swaps each place, from the back, with a random one at or before it. Lists of no or one item
    // use up no draw.
    template <typename T> void shuffle(std::vector<T> &items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[static_cast<std::size_t>(i)],
                      items[static_cast<std::size_t>(below(i + 1))]);
    }

private:
    std::uint64_t m_state;
};

struct Weighted {
    const char *pieces;
    int weight;
};

// Mixes that give children clear mates; the lone minor pieces need Black's
// own men to box the cheese in, so they come with Black pawns or not at all.
constexpr Weighted kWhiteMixes[] = {
    {"Q", 6},  {"R", 5},  {"RR", 3}, {"QR", 2}, {"RB", 2}, {"RN", 2}, {"QN", 1}, {"QB", 1},
    {"BN", 1}, {"BB", 1}, {"RP", 1}, {"QP", 1}, {"P", 1},  {"N", 1},  {"B", 1},
};
constexpr Weighted kBlackMixes[] = {
    {"", 8}, {"P", 5}, {"PP", 2}, {"N", 1}, {"B", 1}, {"R", 1}, {"PN", 1},
};

// Walks down the weights until the roll falls inside one. White's weights add up to 29: a roll of
// 7 is not below Q's 6, becomes 1, and is below R's 5, so it gives "R". The last return is not
// reached while the weights are positive, since the roll stays below their sum.
template <std::size_t N> std::string Pick(const Weighted (&mixes)[N], Dice &dice) {
    int total = 0;
    for (const Weighted &mix : mixes)
        total += mix.weight;
    int roll = dice.below(total);
    for (const Weighted &mix : mixes) {
        if (roll < mix.weight)
            return mix.pieces;
        roll -= mix.weight;
    }
    return mixes[0].pieces;
}

std::vector<std::string> Alternatives(const std::string &text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // At the last part comma is npos, and the huge count that results makes substr take the
        // rest of the text. An empty text gives one empty part, so the result has at least one
        // entry, and "Q,,R" gives an empty one in the middle.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

class Composer {
public:
    Composer(const ComposeOptions &options, const std::set<std::string> &avoid)
        : m_options(options), m_dice(options.seed), m_seen(avoid) {
        for (int rank = 1; rank <= 8; ++rank)
            for (int file = 1; file <= 8; ++file)
                if (options.layout.shows(rank, file))
                    m_visible.push_back(rules::SquareOf(rank, file));
        m_whites = Alternatives(options.white);
        m_blacks = Alternatives(options.black);
        for (const std::string &role : Alternatives(options.blackRoles))
            m_roles.insert(role);
        if (m_roles.count("any"))
            m_roles = {"capture", "block", "guard"};
        // With no roles asked, splitting the empty text has put an empty role in the set. It must
        // go, because wanted() reads an empty set as "nothing asked".
        m_roles.erase("");
    }

    ComposeResult run();

private:
    std::optional<Position> place();
    std::string pickFrom(const std::vector<std::string> &alternatives) {
        // A single choice uses up no draw, so the generator goes straight on to the placement.
        if (alternatives.size() == 1)
            return alternatives.front();
        return alternatives[static_cast<std::size_t>(
            m_dice.below(static_cast<int>(alternatives.size())))];
    }
    // Whether a found line gives what was asked of its pieces and its picture.
    bool wanted(const Position &start, const std::vector<ChessMove> &line, BlackRoles &roles) const;
    bool shows(int square) const {
        return m_options.layout.shows(rules::RankOf(square), rules::FileOf(square));
    }
    // The play window also takes a click on the square above a piece, so the
    // piece to move needs that square empty to be the only right answer.
    bool clickable(const Position &pos, int square) const {
        if (m_options.layout.kind != BookKind::Play || rules::RankOf(square) == 8)
            return true;
        // Squares are numbered rank by rank, so adding 8 stays on the file and goes one rank up.
        // The top rank has returned already, which keeps the index on the board.
        return pos.at(square + 8) == rules::kNoPiece;
    }
    std::optional<std::vector<ChessMove>> mateInOne(const Position &pos);
    std::optional<std::vector<ChessMove>> mateInTwo(const Position &pos);
    // A move of the one right piece whose target the child can see.
    std::optional<ChessMove> visibleMate(const Position &pos);

    // Held by reference: the caller's options must live until run() has returned.
    const ComposeOptions &m_options;
    Dice m_dice;
    std::set<std::string> m_seen;
    std::vector<int> m_visible;
    std::vector<std::string> m_whites, m_blacks;
    std::set<std::string> m_roles;
};

// Builds one random start position, or gives nothing, which costs the caller one try. The shown
// squares are shuffled once and each piece then takes the first one it may stand on.
std::optional<Position> Composer::place() {
    const std::string white =
        m_options.white.empty() ? Pick(kWhiteMixes, m_dice) : pickFrom(m_whites);
    std::string black = m_options.black.empty() ? Pick(kBlackMixes, m_dice) : pickFrom(m_blacks);
    if (black == "-")
        black.clear();

    Position pos;
    std::vector<int> free = m_visible;
    m_dice.shuffle(free);
    auto put = [&](char piece) {
        // A square that this piece may not use stays in the list for a later one: a pawn skips a
        // shown square on rank 1, and a queen placed after it can still take it. Falling out of
        // the loop means that no usable square is left.
        for (std::size_t i = 0; i < free.size(); ++i) {
            const int rank = rules::RankOf(free[i]);
            if (rules::PieceType(piece) == 'p' && (rank == 1 || rank == 8))
                continue;
            // The play window draws Black's symbols one square up: on the top
            // rank they fall off the picture (the cheese's black square stays).
            if (m_options.layout.kind == BookKind::Play && rank == 8 && piece != 'k' &&
                rules::IsBlackPiece(piece))
                continue;
            pos.set(free[i], piece);
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    };
    // The kings go first, so they choose from the whole shuffled list before other pieces use up
    // squares.
    if (!put('K') || !put('k'))
        return std::nullopt;
    for (char c : white)
        if (!put(c))
            return std::nullopt;
    // Piece lists are written in capitals for both sides, while a Position tells Black's pieces by
    // small letters.
    for (char c : black)
        if (!put(static_cast<char>(c - 'A' + 'a')))
            return std::nullopt;
    if (!pos.problem().empty())
        return std::nullopt;
    if (!m_options.whiteMayBeInCheck && pos.inCheck())
        return std::nullopt;
    if (m_options.wholeFigures && !FigureProblem(pos, m_options.layout, true).empty())
        return std::nullopt;
    return pos;
}

bool Composer::wanted(const Position &start, const std::vector<ChessMove> &line,
                      BlackRoles &roles) const {
    Position pos = start;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i + 1 == line.size() && !m_options.winner.empty()) {
            // The kind is read before the move is made, so a pawn that mates by promoting counts
            // as P, not Q.
            const char kind = static_cast<char>(rules::PieceType(pos.at(line[i].from)) - 'a' + 'A');
            if (m_options.winner.find(kind) == std::string::npos)
                return false;
        }
        pos = pos.after(line[i]);
        // Run after each move of the line, Black's reply included. The start itself was tested in
        // place(), with the flag set to true.
        if (m_options.wholeFigures && !FigureProblem(pos, m_options.layout, false).empty())
            return false;
    }
    // Counts White's checking moves at the start position only, not later in the line. Zero is a
    // real limit, meaning no checks at all; negative values switch the test off.
    if (m_options.maxChecks >= 0) {
        int checks = 0;
        for (const ChessMove &move : start.legalMoves())
            checks += start.after(move).inCheck() ? 1 : 0;
        if (checks > m_options.maxChecks)
            return false;
    }
    if (m_options.together && !PiecesWorkTogether(start, line))
        return false;
    roles = FindBlackRoles(start, line);
    if (!m_roles.empty()) {
        const bool found = (m_roles.count("capture") && roles.captured > 0) ||
                           (m_roles.count("block") && roles.blocks > 0) ||
                           (m_roles.count("guard") && roles.guards > 0);
        if (!found)
            return false;
    }
    return true;
}

// Picks a mating move for the final White turn, or nothing if the answer would be unfair or
// unseen. A mate by a second piece rejects the position even when its target square is hidden,
// because that piece would still be a right answer.
std::optional<ChessMove> Composer::visibleMate(const Position &pos) {
    const std::vector<ChessMove> mates = MatingMoves(pos);
    if (mates.empty())
        return std::nullopt;
    const int piece = mates.front().from;
    if (!clickable(pos, piece))
        return std::nullopt;
    std::vector<ChessMove> shown;
    for (const ChessMove &move : mates) {
        if (move.from != piece)
            return std::nullopt; // a second right piece
        if (shows(move.to))
            shown.push_back(move);
    }
    if (shown.empty())
        return std::nullopt;
    // When finishes below the top rank are wanted, the mate is taken there
    // whenever the piece has one.
    if (m_options.belowTopPercent > 0 &&
        std::any_of(shown.begin(), shown.end(), [&](const ChessMove &move) {
            return rules::RankOf(move.to) < m_options.layout.shown.lastRank;
        }))
        std::erase_if(shown, [&](const ChessMove &move) {
            return rules::RankOf(move.to) >= m_options.layout.shown.lastRank;
        });
    return shown[static_cast<std::size_t>(m_dice.below(static_cast<int>(shown.size())))];
}

std::optional<std::vector<ChessMove>> Composer::mateInOne(const Position &pos) {
    const std::optional<ChessMove> mate = visibleMate(pos);
    if (!mate)
        return std::nullopt;
    return std::vector<ChessMove>{*mate};
}

std::optional<std::vector<ChessMove>> Composer::mateInTwo(const Position &pos) {
    // A mate at once would be the easier answer, and often by another piece.
    if (!MatingMoves(pos).empty())
        return std::nullopt;
    // The search can answer Unknown. Both loops below then drop the position, since it could no
    // longer be shown that exactly one piece forces the mate.
    rules::MateSearch search(200'000);
    // Most tries have no mate at all: when the first move must check, the
    // checks alone tell that quickly.
    if (m_options.firstMoveChecks) {
        bool any = false;
        for (const ChessMove &move : pos.legalMoves()) {
            if (!pos.after(move).inCheck())
                continue;
            const rules::MateAnswer answer = search.moveForcesMate(pos, move, 2);
            if (answer == rules::MateAnswer::Unknown)
                return std::nullopt;
            if (answer == rules::MateAnswer::Yes) {
                any = true;
                break;
            }
        }
        if (!any)
            return std::nullopt;
    }
    // Tests all legal moves, quiet ones too, even when the first move must check: a quiet forcing
    // move by another piece would still be a second right answer.
    std::vector<ChessMove> forcing;
    int piece = -1;
    for (const ChessMove &move : pos.legalMoves()) {
        const rules::MateAnswer answer = search.moveForcesMate(pos, move, 2);
        if (answer == rules::MateAnswer::Unknown)
            return std::nullopt;
        if (answer == rules::MateAnswer::No)
            continue;
        if (piece >= 0 && move.from != piece)
            return std::nullopt; // two right pieces
        piece = move.from;
        // Hidden targets count for the test above but are not offered as the move to play.
        if (shows(move.to))
            forcing.push_back(move);
    }
    if (piece >= 0 && !clickable(pos, piece))
        return std::nullopt;
    // Must come after the one-piece test; dropping quiet moves earlier would hide a second right
    // piece.
    if (m_options.firstMoveChecks)
        std::erase_if(forcing, [&](const ChessMove &move) { return !pos.after(move).inCheck(); });
    m_dice.shuffle(forcing);
    for (const ChessMove &first : forcing) {
        const Position afterFirst = pos.after(first);
        std::vector<ChessMove> replies;
        for (const ChessMove &reply : afterFirst.legalMoves())
            if (shows(reply.to))
                replies.push_back(reply);
        // The cheese running away reads best for a child; other replies after.
        m_dice.shuffle(replies);
        // The stable partition keeps the shuffled order inside both groups, so the king's moves
        // come first but still vary among themselves.
        std::stable_partition(replies.begin(), replies.end(), [&](const ChessMove &reply) {
            return rules::PieceType(afterFirst.at(reply.from)) == 'k';
        });
        for (const ChessMove &reply : replies) {
            // One reply with a fair, visible mate is enough. If a first move has none, the next
            // forcing move is tried.
            const std::optional<ChessMove> mate = visibleMate(afterFirst.after(reply));
            if (mate)
                return std::vector<ChessMove>{first, reply, *mate};
        }
    }
    return std::nullopt;
}

ComposeResult Composer::run() {
    ComposeResult result;
    // Finishes on the top rank allowed in all for the share asked.
    const int topAllowed =
        m_options.count - (m_options.count * m_options.belowTopPercent + 99) / 100;
    // The share is rounded up in favour of lower finishes: for 10 puzzles and 25 percent, (250 +
    // 99) / 100 is 3, which leaves 7 for the top rank. At 0 percent the whole count may end there.
    int topSoFar = 0;
    while (static_cast<int>(result.puzzles.size()) < m_options.count &&
           result.tries < m_options.maxTries) {
        ++result.tries;
        const std::optional<Position> pos = place();
        if (!pos)
            continue;
        const std::string board = [&] {
            std::string text;
            for (int s = 0; s < 64; ++s)
                text += rules::BookCodeFromPiece(pos->at(s));
            return text;
        }();
        if (m_seen.count(board))
            continue;
        const auto line = m_options.mateIn == 1 ? mateInOne(*pos) : mateInTwo(*pos);
        if (!line)
            continue;
        const bool belowTop = EndsBelowTop(*line, m_options.layout);
        if (!belowTop && topSoFar >= topAllowed)
            continue;
        BlackRoles roles;
        if (!wanted(*pos, *line, roles))
            continue;
        // Entered before the record check, so a board that is refused there is not judged a second
        // time.
        m_seen.insert(board);

        ComposedPuzzle puzzle;
        puzzle.moveText = MoveTextFromLine(*pos, *line, false);
        puzzle.start = rules::BoardFromPosition(*pos);
        // Book 1, puzzle 1 only fill the number cells with values in range; neither number is kept
        // in the result.
        const RecordVerdict verdict = CheckRecord(MakeRecord(1, 1, puzzle.start, puzzle.moveText),
                                                  m_options.layout, m_options.engine);
        // Both tests are needed. A line that MoveTextFromLine refuses comes back as an empty text,
        // which is a problem only in a play window book; elsewhere the missing line is the only
        // sign of it.
        if (!verdict.problems.empty() || !verdict.line) {
            ++result.refusedByCheck;
            continue;
        }
        if (!verdict.unchecked.empty()) {
            ++result.notChecked;
            continue;
        }
        result.forcingSkipped = result.forcingSkipped || verdict.forcingSkipped;
        puzzle.line = NumberedLine(verdict.line->san);
        // White moves first and last, so 1 move gives 1 and 3 moves give 2.
        puzzle.whiteMoves = static_cast<int>(line->size() + 1) / 2;
        puzzle.fen = pos->fen();
        puzzle.difficulty = MeasureDifficulty(*pos, *line, m_options.engine);
        puzzle.roles = roles;
        puzzle.belowTop = belowTop;
        // Counted only once the puzzle is kept, so refused ones do not use up the share of the top
        // rank.
        topSoFar += belowTop ? 0 : 1;
        result.puzzles.push_back(std::move(puzzle));
    }
    if (m_options.easyFirst)
        std::stable_sort(result.puzzles.begin(), result.puzzles.end(),
                         [](const ComposedPuzzle &a, const ComposedPuzzle &b) {
                             return a.difficulty.score < b.difficulty.score;
                         });
    return result;
}

} // namespace

std::string PieceListProblem(const std::string &pieces, bool white) {
    if (pieces == "-" || pieces.empty())
        return {};
    // "-" may stand among Black's alternatives, as in "-,P", but not among White's. The limit of 8
    // holds for each alternative on its own, not for the whole text.
    for (const std::string &mix : Alternatives(pieces)) {
        if (mix == "-" && !white)
            continue;
        if (mix.empty() || mix == "-")
            return "an empty choice between commas";
        for (char c : mix) {
            if (c != 'Q' && c != 'R' && c != 'B' && c != 'N' && c != 'P')
                return std::string("\"") + c + "\" is not one of Q R B N P (" +
                       (white ? "White's" : "Black's") + " king is always there)";
        }
        if (mix.size() > 8)
            return "at most 8 pieces a side";
    }
    return {};
}

std::string BlackRolesProblem(const std::string &roles) {
    if (roles.empty())
        return {};
    // An empty entry, as in "block,,guard", matches none of the names and is refused here.
    for (const std::string &role : Alternatives(roles))
        if (role != "capture" && role != "block" && role != "guard" && role != "any")
            return "\"" + role + "\" is not one of capture, block, guard, any";
    return {};
}

ComposeResult ComposePuzzles(const ComposeOptions &options, const std::set<std::string> &avoid) {
    return Composer(options, avoid).run();
}

} // namespace zorbly
