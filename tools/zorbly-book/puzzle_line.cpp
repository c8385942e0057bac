/*
 * Judges book records and turns chess lines into records. CheckRecord tests the cells, lets
 * PlayOutLine move the pieces the way the program does, and hands a line that played through to
 * CheckRules, which replays it under the real chess rules and may ask an engine about rival
 * answers. MoveTextFromLine and MakeRecord go the other way, from a chess line to the stored text.
 * Problems are gathered as readable sentences, and a stage ends early only where the rest would
 * make no sense. The one state shared between calls is the installed picture judge.
 */
#include "puzzle_line.h"

#include "core/stored_move.h"
#include "core/text.h"
#include "uci_engine.h"

#include <algorithm>
#include <map>

namespace zorbly {

using rules::ChessMove;
using rules::Position;

// The layout keeps a pointer to the window's profile, not a copy, so the profile must outlive the
// layouts made from it.
BookLayout BookLayout::Of(BookKind kind) {
    const WindowProfile &window =
        kind == BookKind::Play ? WindowProfile::Play() : WindowProfile::Hub();
    BookLayout layout;
    layout.kind = kind;
    layout.window = &window;
    layout.puzzlesPerBook = window.book.puzzlesPerBook;
    layout.shown = window.display.shownSquares;
    return layout;
}

std::string BookLayout::area() const {
    auto fileLetter = [](int file) { return std::string(1, static_cast<char>('a' + file - 1)); };
    return "files " + fileLetter(shown.firstFile) + "-" + fileLetter(shown.lastFile) + ", ranks " +
           std::to_string(shown.firstRank) + "-" + std::to_string(shown.lastRank);
}

std::string BookLayout::windowName() const {
    return window->name;
}

// The stem must match exactly; anything else gives nullopt rather than a default kind.
std::optional<BookKind> KindFromStem(std::string_view stem) {
    if (stem == WindowProfile::Play().book.stem)
        return BookKind::Play;
    if (stem == WindowProfile::Hub().book.stem)
        return BookKind::Hub;
    return std::nullopt;
}

namespace {

// Small letters are White here, the reverse of rules::Position, where White's king is 'K'. The
// king's code is c, so k is not the king either. Translate with PieceFromBookCode before comparing
// the two.
bool IsWhiteCode(char code) {
    return code == 'c' || code == 'q' || code == 'r' || code == 'b' || code == 'k' || code == 'p';
}

bool IsBlackCode(char code) {
    return code == 'C' || code == 'Q' || code == 'R' || code == 'B' || code == 'K' || code == 'P';
}

bool IsSquareCode(char code) {
    return IsWhiteCode(code) || IsBlackCode(code) || code == kEmpty;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string CodeText(int code) {
    return std::to_string(code);
}

// Refusing 0 and 9 matters beyond the message: the digits are used as ranks and files right
// afterwards, and this keeps them on the board.
bool IsMoveCode(std::string_view text) {
    if (text.size() != 4)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '8'; });
}

// An empty text is not a number, so a blank number cell is refused before its value is looked at.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Slot i (from 1) of a move text: the 4 characters at position 5i - 4.
std::string_view SlotText(std::string_view moveText, int slot) {
    // Counted from 0, slot 1 starts at 0 and slot 3 at 10. Without the test below, substr would
    // throw for a start beyond the end; a text cut inside a slot gives a view shorter than 4.
    const std::size_t start = static_cast<std::size_t>(5 * slot - 5);
    if (start >= moveText.size())
        return {};
    return moveText.substr(start, 4);
}

// Its own inverse, so the same call maps book files to rules files and back: e (5) becomes d (4),
// and d becomes e.
int MirrorFile(int file) {
    return 9 - file;
}

} // namespace

namespace {
PictureJudge &InstalledJudge() {
    // Made on first use and empty until a judge is set, in which case PlayOutLine leaves out the
    // picture test.
    static PictureJudge judge;
    return judge;
}
} // namespace

// Replaces the judge set before. An empty one switches the picture test off again.
void SetPictureJudge(PictureJudge judge) {
    InstalledJudge() = std::move(judge);
}

bool HasPictureJudge() {
    return static_cast<bool>(InstalledJudge());
}

// Takes the rank first but writes the file first: rank 4, file 5 gives "e4".
std::string SquareText(int rank, int file) {
    return {static_cast<char>('a' + file - 1), static_cast<char>('0' + rank)};
}

std::string DescribeCode(char code) {
    if (code == 'C')
        return "the cheese (Black's king)";
    if (code == kEmpty)
        return "an empty square";
    // Zero means that the character is not a piece code. The message then quotes it, so this
    // function can be called on whatever a square holds.
    const char piece = rules::PieceFromBookCode(code);
    if (!piece)
        return "the code " + Quoted(std::string(1, code));
    return std::string(IsWhiteCode(code) ? "White's " : "Black's ") + rules::PieceName(piece);
}

// Plays the stored text as the program would, without asking whether the moves are legal chess.
// After an early return, moves and boards hold what was played up to the fault; boards has one
// entry more than moves, the start. Hidden and crowded pieces go into lists of their own.
PlayOut PlayOutLine(const Board &start, std::string_view moveText, const BookLayout &layout,
                    bool movesRequired) {
    PlayOut out;
    Board board = start;
    out.boards.push_back(board);

    for (int rank = 8; rank >= 1; --rank) {
        for (int file = 1; file <= 8; ++file) {
            const char code = board.at(rank, file);
            if ((IsWhiteCode(code) || IsBlackCode(code)) && !layout.shows(rank, file)) {
                out.hidden.push_back(DescribeCode(code) + " on " + SquareText(rank, file) +
                                     " is off the visible board (" + layout.area() +
                                     ") at the start");
            }
        }
    }

    // What the painter hides, each piece once: at the start, and after
    // every move.
    std::vector<std::string> unseenBefore;
    auto judgePicture = [&](const std::string &when) {
        const PictureJudge &judge = InstalledJudge();
        // Painting is slow; a piece off the window's squares refuses the
        // line already.
        if (!judge || !out.hidden.empty())
            return;
        for (const std::string &text : judge(board, layout)) {
            // Texts that agree up to these words count as one finding, so it is reported with the
            // first move that shows it and not again after each later one. If the words are
            // missing, find gives npos and the whole text is the key.
            const std::string key = text.substr(0, text.find(" cannot be seen"));
            if (std::find(unseenBefore.begin(), unseenBefore.end(), key) != unseenBefore.end())
                continue;
            unseenBefore.push_back(key);
            out.hidden.push_back(when.empty() ? text + " (at the start)"
                                              : "after " + when + ", " + text);
        }
    };
    judgePicture("");

    // Looks only at the square a piece arrives on, as the others were tested at the start or on
    // their own arrival. It reads the current board, so it must be called after the move has been
    // made.
    auto hide = [&](const std::string &when, int rank, int file) {
        if (layout.shows(rank, file))
            return;
        out.hidden.push_back("after " + when + ", " + DescribeCode(board.at(rank, file)) + " on " +
                             SquareText(rank, file) + " is off the visible board (" +
                             layout.area() + ")");
    };

    // Rounded up, since the last slot may lack its blank: 4 or 5 characters make 1 slot, 9 or 10
    // make 2.
    const int lastSlot = static_cast<int>((moveText.size() + 4) / 5);
    // Counts the slots used up, which is not the number of moves: castling takes two.
    int cursor = 0;
    bool whiteTurn = true;
    int endSlot = 0;
    while (true) {
        const int slot = cursor + 1;
        const std::string_view text = SlotText(moveText, slot);
        if (slot > lastSlot || SlotIsEmpty(text)) {
            // White to move here means that Black moved last or that nothing was played at all.
            if (whiteTurn) {
                if (out.moves.empty()) {
                    if (movesRequired)
                        out.problems.push_back("no moves: " + layout.windowName() +
                                               " needs a line to play");
                } else {
                    out.problems.push_back(
                        "the line ends with Black's reply in slot " + std::to_string(slot - 1) +
                        "; it must end with a White move (the program would wait for a click "
                        "with nothing to play)");
                }
            }
            endSlot = slot;
            break;
        }
        const std::string who = whiteTurn ? "White's move" : "Black's reply";
        // No move can be read from this slot, and the later ones depend on the board it would have
        // left, so the play-out stops.
        if (!IsMoveCode(text)) {
            out.problems.push_back("slot " + std::to_string(slot) + " holds " + Quoted(text) +
                                   ", not a move code (four digits 1 to 8)");
            return out;
        }
        // For slot 2 this is character 9, counted from 0: the slot fills 5 to 8 and slot 3 starts
        // at 10. A text that ends right after the digits is accepted. A wrong separator is noted
        // but the move is still readable, so play goes on.
        const std::size_t separator = static_cast<std::size_t>(5 * slot - 1);
        if (separator < moveText.size() && moveText[separator] != ' ') {
            out.problems.push_back("slot " + std::to_string(slot) + ": the character after " +
                                   std::string(text) + " is " +
                                   Quoted(std::string(1, moveText[separator])) + ", not a blank");
        }
        const Move move = ReadMoveSlot(text);
        const char piece = board.at(move.r1, move.f1);
        const std::string what =
            who + " in slot " + std::to_string(slot) + " (" + CodeText(move.code()) + ")";
        if (whiteTurn ? !IsWhiteCode(piece) : !IsBlackCode(piece)) {
            out.problems.push_back(what + " starts from " + SquareText(move.r1, move.f1) +
                                   ", which holds " + DescribeCode(piece) + ", not a " +
                                   (whiteTurn ? "White" : "Black") + " piece");
            return out;
        }
        if (move.r1 == move.r2 && move.f1 == move.f2) {
            out.problems.push_back(what + " does not move: from and to are " +
                                   SquareText(move.r1, move.f1));
            return out;
        }

        // Only White's pieces are clicked, so Black's replies are not tested. The limit on the
        // rank keeps the square above on the board.
        if (whiteTurn && layout.kind == BookKind::Play && move.r1 < 8) {
            const char above = board.at(move.r1 + 1, move.f1);
            if (IsWhiteCode(above) || IsBlackCode(above)) {
                out.crowded.push_back(what + ": " + DescribeCode(above) + " on " +
                                      SquareText(move.r1 + 1, move.f1) +
                                      " stands right above the piece to move, so a click on "
                                      "it is judged right as well");
            }
        }

        PlayedMove played{slot, move, whiteTurn, false, piece};
        const StoredMovePlay play =
            PlayStoredMove(board, move, whiteTurn ? Side::White : Side::Black);
        // The board is about to be overwritten, and the castling test below must see whether the
        // rook stood there before the move.
        const Board before = board;
        board = play.after;
        hide(what, move.r2, move.f2);

        if (play.castles) {
            played.castles = true;
            const MoveStep &rook = play.steps.back();
            // The move player puts the rook down whether one stood there or not.
            if (before.at(rook.fromRank, rook.fromFile) != rook.piece) {
                out.problems.push_back("castling " + CodeText(move.code()) + " in slot " +
                                       std::to_string(slot) + " needs " + DescribeCode(rook.piece) +
                                       " on " + SquareText(rook.fromRank, rook.fromFile));
                return out;
            }
            const Move rookMove{rook.fromRank, rook.fromFile, rook.toRank, rook.toFile};
            // For a king move 1517 the extra slot must hold 1816, the rook going from h1 to f1. A
            // wrong extra slot is noted without stopping, and both slots are skipped so that the
            // next move is read from its proper place.
            const std::string extra = Trim(SlotText(moveText, slot + 1));
            if (extra != CodeText(rookMove.code())) {
                out.problems.push_back("castling " + CodeText(move.code()) + " in slot " +
                                       std::to_string(slot) +
                                       " must be followed by its extra slot holding the rook's "
                                       "move " +
                                       CodeText(rookMove.code()) + " (slot " +
                                       std::to_string(slot + 1) + " holds " + Quoted(extra) + ")");
            }
            hide(what, rook.toRank, rook.toFile);
            cursor += 2;
        } else {
            cursor += 1;
        }
        // Judged only once the whole move stands on the board, the castling rook included.
        judgePicture(what);
        out.moves.push_back(played);
        out.boards.push_back(board);
        whiteTurn = !whiteTurn;
    }

    // Whatever stands after the end is never played; it is a mistake, not data.
    const std::size_t endStart = static_cast<std::size_t>(5 * endSlot - 5);
    for (std::size_t i = endStart; i < moveText.size(); ++i) {
        // The slot that ended the line may be filled with blanks or zeros; after it only blanks
        // pass. With one plain move the end slot is 2, so zeros are allowed at characters 5 to 8
        // but not from 9 on. Only the first leftover is reported.
        const bool inEndSlot = i < endStart + 4;
        if (moveText[i] == ' ' || (inEndSlot && moveText[i] == '0'))
            continue;
        const int slot = static_cast<int>(i / 5) + 1;
        out.problems.push_back("slot " + std::to_string(slot) + " holds " +
                               Quoted(Trim(SlotText(moveText, slot))) +
                               " after the end of the line (slot " + std::to_string(endSlot) +
                               "); it is never played");
        break;
    }
    // Pieces that are hidden or crowded do not count here, so a line can be played and still be
    // refused by CheckRecord.
    out.played = out.problems.empty();
    return out;
}

namespace {

int DepthFor(const EngineSettings &settings, int mateIn) {
    // A depth from the settings wins. Otherwise it grows by two for each further move of the mate:
    // 12 for a mate in 2, 14 for a mate in 3.
    return settings.depth > 0 ? settings.depth : 2 * mateIn + 8;
}

std::string MoveNumberText(bool white, int number) {
    return (white ? "White's move " : "Black's reply ") + std::to_string(number);
}

// Checks one played-out line against the rules. It refers to the caller's play-out and settings
// and adds to one verdict, so an object is made for a single run. On a mirrored board it works
// with turned files inside and turns them back for each square and move it names.
class RulesChecker {
public:
    RulesChecker(const PlayOut &playOut, const EngineSettings &engine)
        : m_playOut(playOut), m_engine(engine) {}

    RulesVerdict run();

private:
    int rulesSquare(int rank, int file) const {
        return rules::SquareOf(rank, m_mirrored ? MirrorFile(file) : file);
    }
    std::string bookSquare(int square) const {
        const int file = rules::FileOf(square);
        return SquareText(rules::RankOf(square), m_mirrored ? MirrorFile(file) : file);
    }
    std::string san(const Position &pos, const ChessMove &move) const {
        const std::string text = pos.san(move);
        return m_mirrored ? MirrorSan(text) : text;
    }
    std::string pieceOn(const Position &pos, int square) const {
        return "the " + rules::PieceName(pos.at(square)) + " on " + bookSquare(square);
    }
    void checkRightPiece(const Position &pos, const ChessMove &stored, int moveNumber, int mateIn);
    std::string whyIllegal(const Position &pos, int from, int to) const;

    const PlayOut &m_playOut;
    const EngineSettings &m_engine;
    bool m_mirrored = false;
    RulesVerdict m_verdict;
};

// Only for moves that are not legal. The order of the tests matters: a move that is possible but
// for the king's safety is caught first, and the castling and pawn texts come before the general
// one, which would otherwise hide them.
std::string RulesChecker::whyIllegal(const Position &pos, int from, int to) const {
    for (const ChessMove &move : pos.pseudoLegalMoves()) {
        if (move.from == from && move.to == to)
            return "it would leave its own king in check";
    }
    const char piece = pos.at(from);
    if (rules::PieceType(piece) == 'k' && rules::RankOf(from) == rules::RankOf(to) &&
        (rules::FileOf(to) - rules::FileOf(from) == 2 ||
         rules::FileOf(from) - rules::FileOf(to) == 2))
        return "castling is not allowed here (the king or the squares it crosses are attacked, "
               "or the way is not clear)";
    if (rules::PieceType(piece) == 'p' && rules::FileOf(from) != rules::FileOf(to) &&
        pos.at(to) == rules::kNoPiece)
        return "a pawn only moves sideways to capture (and the program has no en passant)";
    return "the " + rules::PieceName(piece) + " cannot move from " + bookSquare(from) + " to " +
           bookSquare(to);
}

void RulesChecker::checkRightPiece(const Position &pos, const ChessMove &stored, int moveNumber,
                                   int mateIn) {
    // The child clicks a piece, not a move: any move of the stored piece is
    // the right answer, but a second piece that also wins makes the puzzle
    // unfair.
    std::map<int, std::string> mates; // piece square -> first mating move
    for (const ChessMove &move : pos.legalMoves()) {
        // One mating move per piece is enough for the message, and other moves of the stored piece
        // are right answers by definition.
        if (move.from == stored.from || mates.count(move.from))
            continue;
        if (pos.after(move).isCheckmate())
            mates[move.from] = san(pos, move);
    }
    const std::string at = "at " + MoveNumberText(true, moveNumber) + ": ";
    for (const auto &[square, text] : mates) {
        m_verdict.problems.push_back("more than one right piece " + at + pieceOn(pos, square) +
                                     " also mates" + (mateIn > 1 ? " at once" : "") + " (" + text +
                                     ")");
    }
    // For the last move the loop above has already tried all legal moves, so no engine is needed.
    if (mateIn < 2)
        return;
    UciEngine *engine = m_engine.engine;
    // Skips only the engine's part for this move; the mates at once were still looked for above.
    if (!m_verdict.unchecked.empty())
        return; // the engine ran out of time on an earlier move of this line
    if (!engine || !engine->usable()) {
        // Without an engine the forcing test is left out and flagged, not counted as a problem of
        // the puzzle.
        m_verdict.forcingSkipped = true;
        return;
    }
    auto failed = [&](const UciEngine::Result &result) {
        // Running out of time leaves the record undecided, so it goes to unchecked; other engine
        // failures are reported as problems.
        if (result.timedOut)
            m_verdict.unchecked = at + result.error;
        else
            m_verdict.problems.push_back("the chess engine failed " + at + result.error);
    };
    const int depth = DepthFor(m_engine, mateIn);
    const std::string fen = pos.fen();
    const std::string storedSan = san(pos, stored);
    // The engine may consider only the stored move, so the mate it reports belongs to that move
    // and not to a better one. A shorter mate than the line needs is accepted; a mate of zero or
    // fewer moves is not one for White.
    UciEngine::Result own = engine->search(fen, depth, {stored.uci()});
    if (!own.ok) {
        failed(own);
        return;
    }
    if (!own.mate || own.mateIn <= 0 || own.mateIn > mateIn) {
        m_verdict.problems.push_back(
            MoveNumberText(true, moveNumber) + " (" + storedSan + ") does not force mate in " +
            std::to_string(mateIn) + ": the engine finds " +
            (own.mate && own.mateIn > 0 ? "only a mate in " + std::to_string(own.mateIn)
                                        : std::string("no forced mate")) +
            " after it");
    }
    // Pieces already reported for mating at once are left out, so they are not named twice.
    std::vector<ChessMove> others;
    for (const ChessMove &move : pos.legalMoves())
        if (move.from != stored.from && !mates.count(move.from))
            others.push_back(move);
    while (!others.empty()) {
        std::vector<std::string> texts;
        for (const ChessMove &move : others)
            texts.push_back(move.uci());
        // All the rivals are searched together. If the best of them does not mate in time, the
        // rest are taken not to either; if it does, its piece is reported, all moves of that piece
        // are removed and the remaining ones are searched again.
        const UciEngine::Result alt = engine->search(fen, depth, texts);
        if (!alt.ok) {
            failed(alt);
            return;
        }
        if (!alt.mate || alt.mateIn <= 0 || alt.mateIn > mateIn)
            break;
        const auto best = std::find_if(others.begin(), others.end(),
                                       [&](const ChessMove &m) { return m.uci() == alt.bestMove; });
        // If the best move is not in the list, nothing could be removed and the loop would not
        // end.
        if (best == others.end())
            break;
        const int square = best->from;
        m_verdict.problems.push_back("more than one right piece " + at + pieceOn(pos, square) +
                                     " also forces mate in " + std::to_string(alt.mateIn) + " (" +
                                     san(pos, *best) + ")");
        std::erase_if(others, [&](const ChessMove &m) { return m.from == square; });
    }
}

RulesVerdict RulesChecker::run() {
    const std::vector<PlayedMove> &moves = m_playOut.moves;
    bool normalCastle = false, mirroredCastle = false;
    for (const PlayedMove &played : moves) {
        if (!played.castles)
            continue;
        const int code = played.move.code();
        // The digits are rank, file, rank, file: 1517 is e1 to g1 and 1513 is e1 to c1. Castling
        // from any other square can only fit a mirrored board.
        if (code == 1517 || code == 1513 || code == 8587 || code == 8583)
            normalCastle = true;
        else
            mirroredCastle = true;
    }
    // One flag turns the whole line, so it cannot serve both kinds of castling at once.
    if (normalCastle && mirroredCastle) {
        m_verdict.problems.push_back(
            "the line castles both as on a normal board (king from e1 or e8) and as on a "
            "mirrored one (king from d1 or d8)");
        return m_verdict;
    }
    // Must be set before the helpers are used, since they read it to turn files. A line without
    // castling is read as a normal board.
    m_mirrored = mirroredCastle;

    int bad = -1;
    std::optional<Position> startPos = rules::PositionFromBoard(m_playOut.boards[0], &bad);
    if (!startPos) {
        m_verdict.problems.push_back("square " + rules::SquareName(bad) +
                                     " holds a code that is not a piece");
        return m_verdict;
    }
    Position pos = m_mirrored ? startPos->mirrored() : *startPos;
    // The book keeps no castling rights: give exactly the ones the line uses.
    int rights = 0;
    for (const PlayedMove &played : moves) {
        if (!played.castles)
            continue;
        const int toFile = m_mirrored ? MirrorFile(played.move.f2) : played.move.f2;
        // On a mirrored board the king goes from d1 to b1 for the short side: file 2 turns into 7,
        // so the same test serves both boards.
        const bool kingSide = toFile == 7;
        if (played.white)
            rights |= kingSide ? rules::kWhiteShort : rules::kWhiteLong;
        else
            rights |= kingSide ? rules::kBlackShort : rules::kBlackLong;
    }
    // Done before the position is tested and its moves are listed, as castling needs these rights
    // to be found legal.
    pos.setCastling(rights);
    if (const std::string why = pos.problem(); !why.empty()) {
        m_verdict.problems.push_back("not a legal chess position: " + why);
        return m_verdict;
    }

    ChessLine line;
    line.mirrored = m_mirrored;
    // Kept in the turned form with the rights set, matching line.moves; the texts in line.san
    // carry the book's own files.
    line.start = pos;
    for (const PlayedMove &played : moves)
        m_verdict.whiteMoves += played.white ? 1 : 0;

    int whiteDone = 0;
    for (const PlayedMove &played : moves) {
        // Black's reply carries the number of the White move before it: after White's move 1 comes
        // Black's reply 1.
        const int number = played.white ? whiteDone + 1 : whiteDone;
        const std::string what = MoveNumberText(played.white, number) + " (slot " +
                                 std::to_string(played.slot) + ": " + CodeText(played.move.code()) +
                                 ")";
        const std::vector<ChessMove> legal = pos.legalMoves();
        // Asked before the move is looked up, so a game that is already over is reported as such
        // and not as an illegal move.
        if (legal.empty()) {
            const std::string before = line.san.empty() ? "the start" : line.san.back();
            if (pos.isCheckmate()) {
                m_verdict.problems.push_back(std::string(played.white ? "White" : "Black") +
                                             " is already checkmated (" + before +
                                             ") but the line goes on with " + what);
            } else {
                m_verdict.problems.push_back("stalemate after " + before + ": " +
                                             (played.white ? "White" : "Black") +
                                             " has no move for " + what);
            }
            return m_verdict;
        }
        const int from = rulesSquare(played.move.r1, played.move.f1);
        const int to = rulesSquare(played.move.r2, played.move.f2);
        const auto found = std::find_if(legal.begin(), legal.end(), [&](const ChessMove &m) {
            // A promoting pawn has several legal moves between the same two squares. The program
            // makes a queen, so the queen is the one to follow.
            return m.from == from && m.to == to && (m.promotion == 0 || m.promotion == 'q');
        });
        if (found == legal.end()) {
            m_verdict.problems.push_back(what +
                                         " is not a legal move: " + whyIllegal(pos, from, to));
            return m_verdict;
        }
        if (played.white)
            checkRightPiece(pos, *found, number, m_verdict.whiteMoves - whiteDone);
        // The text is made before the position advances, since it describes the move from the old
        // board.
        line.san.push_back(san(pos, *found));
        line.moves.push_back(*found);
        pos = pos.after(*found);
        if (played.white)
            ++whiteDone;
    }
    if (!moves.empty() && moves.back().white && !pos.isCheckmate()) {
        const std::string last = line.san.back();
        if (pos.isStalemate())
            m_verdict.problems.push_back("the line ends in stalemate after " + last +
                                         ", not in checkmate");
        else if (pos.inCheck())
            m_verdict.problems.push_back("the line does not end in checkmate: after " + last +
                                         " the cheese is in check but can escape");
        else
            m_verdict.problems.push_back("the line does not end in checkmate: after " + last +
                                         " the cheese is not even in check");
    }
    // Set once all moves proved legal, even if problems were found on the way, such as a second
    // right piece. Having a line therefore does not mean that the record passed.
    m_verdict.line = line;
    return m_verdict;
}

} // namespace

// A line that was not played to the end gives an empty verdict without problems, so the caller
// must read the play-out's own problems as well.
RulesVerdict CheckRules(const PlayOut &playOut, const EngineSettings &engine) {
    if (!playOut.played || playOut.moves.empty())
        return {};
    return RulesChecker(playOut, engine).run();
}

// Gathers the faults of all cells before it gives up, so one call can report several. It stops
// early for a board that cannot be read, or when there is no playable line.
RecordVerdict CheckRecord(const BookRecord &record, const BookLayout &layout,
                          const EngineSettings &engine) {
    RecordVerdict verdict;
    auto &problems = verdict.problems;

    const std::string book = Trim(record.BookId);
    if (!AllDigits(book) || Val(book) < 1 || Val(book) > kBooksInFile)
        problems.push_back("book number " + Quoted(book) + " is not a whole number from 1 to " +
                           std::to_string(kBooksInFile));
    const std::string puzzle = Trim(record.PuzzleId);
    if (!AllDigits(puzzle) || Val(puzzle) < 1 || Val(puzzle) > layout.puzzlesPerBook)
        problems.push_back("puzzle number " + Quoted(puzzle) + " is not a whole number from 1 to " +
                           std::to_string(layout.puzzlesPerBook) + " (the range of " +
                           layout.windowName() + ")");

    std::string badCodes;
    int badCount = 0;
    for (std::size_t i = 0; i < kBoardTextWidth; ++i) {
        // A text that is too short reads as blanks, and since a blank is not a square code the
        // missing squares are reported too.
        const char code = i < record.BoardText.size() ? record.BoardText[i] : ' ';
        if (IsSquareCode(code))
            continue;
        // Names the first three bad characters, but all are counted, for the wording and for the
        // stop further down.
        if (++badCount <= 3) {
            if (!badCodes.empty())
                badCodes += ", ";
            badCodes += Quoted(std::string(1, code)) + " on " +
                        rules::SquareName(static_cast<int>(i)) + " (character " +
                        std::to_string(i + 1) + ")";
        }
    }
    if (badCount) {
        problems.push_back("board text: " + badCodes + (badCount > 3 ? " and more" : "") +
                           (badCount == 1 ? " is not a square code" : " are not square codes") +
                           " (c q r b k p for White, C Q R B K P for Black, * empty)");
    }

    const char mark = record.Mark.empty() ? ' ' : record.Mark[0];
    if (mark != 'x' && mark != 'X' && mark != ' ')
        problems.push_back("mark " + Quoted(std::string(1, mark)) +
                           " is not x (not yet solved), X (missed) or a blank (solved)");

    if (badCount)
        return verdict;

    Board start;
    start.FillFromText(record.BoardText);
    // Only a play window record must have moves; in the other kind an empty move text passes and
    // is simply not a puzzle.
    const PlayOut playOut =
        PlayOutLine(start, record.MoveText, layout, layout.kind == BookKind::Play);
    problems.insert(problems.end(), playOut.problems.begin(), playOut.problems.end());
    // Here the hidden and crowded pieces do become problems, though the line is still replayed
    // under the rules afterwards.
    problems.insert(problems.end(), playOut.hidden.begin(), playOut.hidden.end());
    problems.insert(problems.end(), playOut.crowded.begin(), playOut.crowded.end());
    verdict.isPuzzle = playOut.played && !playOut.moves.empty();
    if (!verdict.isPuzzle)
        return verdict;

    RulesVerdict rulesVerdict = CheckRules(playOut, engine);
    problems.insert(problems.end(), rulesVerdict.problems.begin(), rulesVerdict.problems.end());
    verdict.forcingSkipped = rulesVerdict.forcingSkipped;
    verdict.unchecked = std::move(rulesVerdict.unchecked);
    verdict.line = std::move(rulesVerdict.line);
    return verdict;
}

BookRecord MakeRecord(int book, int puzzle, const Board &start, std::string_view moveText) {
    BookRecord record;
    record.BookId = PadCell(PlainText(book), kBookIdWidth);
    record.PuzzleId = PadCell(PlainText(puzzle), kPuzzleIdWidth);
    std::string board;
    // Rank 1 comes first, each rank from file a to h: a1 is character 0, e4 is 3 * 8 + 4 = 28 and
    // h8 is 63.
    for (int rank = 1; rank <= 8; ++rank)
        for (int file = 1; file <= 8; ++file)
            board += start.at(rank, file);
    record.BoardText = PadCell(board, kBoardTextWidth);
    record.MoveText = PadCell(moveText, kMoveTextWidth);
    record.Mark = PadCell("x", kMarkCellWidth);
    return record;
}

// Writes a line as move codes, each followed by a blank. The start must be in normal form;
// mirrored only turns the files that are written. An empty result means a refusal, with the reason
// in why if that was given, or a line without moves.
std::string MoveTextFromLine(const Position &start, const std::vector<ChessMove> &moves,
                             bool mirrored, std::string *why) {
    auto code = [&](int from, int to) {
        auto file = [&](int square) {
            return mirrored ? MirrorFile(rules::FileOf(square)) : rules::FileOf(square);
        };
        // e2 to e4 gives "2545 ", or "2444 " when mirrored.
        return std::to_string(rules::RankOf(from)) + std::to_string(file(from)) +
               std::to_string(rules::RankOf(to)) + std::to_string(file(to)) + " ";
    };
    auto refuse = [&](const std::string &reason) {
        if (why)
            *why = reason;
        return std::string();
    };
    Position pos = start;
    std::string text;
    for (const ChessMove &move : moves) {
        // Refused because the board would go wrong when the program plays the code, which has no
        // room to say more than from and to.
        if (pos.isEnPassant(move))
            return refuse("the line has an en passant capture (" + pos.san(move) +
                          "), which the program's board cannot show");
        if (move.promotion && move.promotion != 'q')
            return refuse("the line promotes a pawn to a " + rules::PieceName(move.promotion) +
                          " (" + pos.san(move) + "); the program always makes a queen");
        text += code(move.from, move.to);
        if (pos.isCastling(move)) {
            const int rank = rules::RankOf(move.from);
            const bool kingSide = rules::FileOf(move.to) == 7;
            // The rook's slot follows the king's, as PlayOutLine demands: short castling for White
            // adds "1816 ", and mirrored "1113 ".
            text += code(rules::SquareOf(rank, kingSide ? 8 : 1),
                         rules::SquareOf(rank, kingSide ? 6 : 4));
        }
        pos = pos.after(move);
    }
    // The blank after the last code is part of this length.
    if (text.size() > kMoveTextWidth)
        return refuse("the line is too long for a move text");
    return text;
}

std::string NumberedLine(const std::vector<std::string> &san) {
    std::string out;
    for (std::size_t i = 0; i < san.size(); ++i) {
        // Even places are taken as White's, so the line must start with White: Qd7+, Kf8, Qf7#
        // becomes "1. Qd7+ Kf8 2. Qf7#".
        if (i % 2 == 0) {
            if (!out.empty())
                out += ' ';
            out += std::to_string(i / 2 + 1) + ". ";
        } else {
            out += ' ';
        }
        out += san[i];
    }
    return out;
}

std::string MirrorSan(std::string_view san) {
    std::string out(san);
    for (char &c : out)
        if (c >= 'a' && c <= 'h')
            c = static_cast<char>('h' - (c - 'a'));
    return out;
}

} // namespace zorbly
