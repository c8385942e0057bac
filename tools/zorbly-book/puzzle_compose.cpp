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

    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1, without the bias of a plain modulo.
    int below(int n) {
        const std::uint64_t bound = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t value;
        do
            value = next();
        while (value >= limit);
        return static_cast<int>(value % bound);
    }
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

class Composer {
public:
    Composer(const ComposeOptions &options, const std::set<std::string> &avoid)
        : m_options(options), m_dice(options.seed), m_seen(avoid) {
        for (int rank = 1; rank <= 8; ++rank)
            for (int file = 1; file <= 8; ++file)
                if (options.layout.shows(rank, file))
                    m_visible.push_back(rules::SquareOf(rank, file));
    }

    ComposeResult run();

private:
    std::optional<Position> place();
    bool shows(int square) const {
        return m_options.layout.shows(rules::RankOf(square), rules::FileOf(square));
    }
    // The play window also takes a click on the square above a piece, so the
    // piece to move needs that square empty to be the only right answer.
    bool clickable(const Position &pos, int square) const {
        if (m_options.layout.kind != BookKind::Play || rules::RankOf(square) == 8)
            return true;
        return pos.at(square + 8) == rules::kNoPiece;
    }
    std::optional<std::vector<ChessMove>> mateInOne(const Position &pos);
    std::optional<std::vector<ChessMove>> mateInTwo(const Position &pos);
    // A move of the one right piece whose target the child can see.
    std::optional<ChessMove> visibleMate(const Position &pos);

    const ComposeOptions &m_options;
    Dice m_dice;
    std::set<std::string> m_seen;
    std::vector<int> m_visible;
};

std::optional<Position> Composer::place() {
    const std::string white = m_options.white.empty() ? Pick(kWhiteMixes, m_dice) : m_options.white;
    std::string black = m_options.black.empty() ? Pick(kBlackMixes, m_dice) : m_options.black;
    if (black == "-")
        black.clear();

    Position pos;
    std::vector<int> free = m_visible;
    m_dice.shuffle(free);
    auto put = [&](char piece) {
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
    if (!put('K') || !put('k'))
        return std::nullopt;
    for (char c : white)
        if (!put(c))
            return std::nullopt;
    for (char c : black)
        if (!put(static_cast<char>(c - 'A' + 'a')))
            return std::nullopt;
    if (!pos.problem().empty())
        return std::nullopt;
    if (!m_options.whiteMayBeInCheck && pos.inCheck())
        return std::nullopt;
    return pos;
}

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
    rules::MateSearch search(200'000);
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
        if (shows(move.to))
            forcing.push_back(move);
    }
    if (piece >= 0 && !clickable(pos, piece))
        return std::nullopt;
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
        std::stable_partition(replies.begin(), replies.end(), [&](const ChessMove &reply) {
            return rules::PieceType(afterFirst.at(reply.from)) == 'k';
        });
        for (const ChessMove &reply : replies) {
            const std::optional<ChessMove> mate = visibleMate(afterFirst.after(reply));
            if (mate)
                return std::vector<ChessMove>{first, reply, *mate};
        }
    }
    return std::nullopt;
}

ComposeResult Composer::run() {
    ComposeResult result;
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
        m_seen.insert(board);

        ComposedPuzzle puzzle;
        puzzle.moveText = MoveTextFromLine(*pos, *line, false);
        puzzle.start = rules::BoardFromPosition(*pos);
        const RecordVerdict verdict = CheckRecord(MakeRecord(1, 1, puzzle.start, puzzle.moveText),
                                                  m_options.layout, m_options.engine);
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
        puzzle.whiteMoves = static_cast<int>(line->size() + 1) / 2;
        puzzle.fen = pos->fen();
        result.puzzles.push_back(std::move(puzzle));
    }
    return result;
}

} // namespace

std::string PieceListProblem(const std::string &pieces, bool white) {
    if (pieces == "-" || pieces.empty())
        return {};
    for (char c : pieces) {
        if (c != 'Q' && c != 'R' && c != 'B' && c != 'N' && c != 'P')
            return std::string("\"") + c + "\" is not one of Q R B N P (" +
                   (white ? "White's" : "Black's") + " king is always there)";
    }
    if (pieces.size() > 8)
        return "at most 8 pieces a side";
    return {};
}

ComposeResult ComposePuzzles(const ComposeOptions &options, const std::set<std::string> &avoid) {
    return Composer(options, avoid).run();
}

} // namespace zorbly
