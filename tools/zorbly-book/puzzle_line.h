#pragma once
// One puzzle record seen three ways: as fixed-width fields, as the move
// player would play it on the program's board, and as chess. Every command of
// the tool (check, import, compose) judges a record through CheckRecord, so a
// record the tool writes always passes the tool's own check.
#include "books/book_file.h"
#include "core/board.h"
#include "core/moves.h"
#include "play/window_profile.h"
#include "rules/chess_rules.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbly {

class UciEngine;

enum class BookKind { Play, Hub };

// What a book file's window can show and hold, as the tool sees it: the
// window's own profile (play/window_profile.h), where its stem, the puzzles
// a book holds and the squares its board shows are defined for the program
// too. The play window shows files a to f and ranks 8 down to 4; the hub
// ranks 1 to 4 over all eight files (h in part).
struct BookLayout {
    BookKind kind = BookKind::Play;
    const WindowProfile *window = &WindowProfile::Play();
    int puzzlesPerBook = WindowProfile::Play().book.puzzlesPerBook;
    SquareArea shown = WindowProfile::Play().display.shownSquares; // tests may widen it

    static BookLayout Of(BookKind kind);
    bool shows(int rank, int file) const { return shown.contains(rank, file); }
    std::string area() const;       // "files a-f, ranks 4-8"
    std::string windowName() const; // "the play window" / "the hub"
};

// The stem of the window's books: "Zorbly" -> Play, "boards" -> Hub;
// nullopt for any other stem.
std::optional<BookKind> KindFromStem(std::string_view stem);

inline constexpr int kBooksInFile = 5;

// "White's queen", "the cheese (Black's king)", "an empty square".
std::string DescribeCode(char code);
std::string SquareText(int rank, int file); // "e4"

// One move of a stored line as the move player takes it.
struct PlayedMove {
    int slot = 0; // the slot it was read from
    Move move;    // rank and file digits
    bool white = true;
    bool castles = false; // a castling code made by that side's king
    char piece = ' ';     // the code that moved
};

// The line played out on the program's board by the move player's own
// PlayStoredMove (core/stored_move.h): any code moves, captures overwrite, a
// pawn reaching the last rank becomes a queen, a king's castling code also
// moves the rook and skips the extra slot.
struct PlayOut {
    std::vector<PlayedMove> moves;
    std::vector<Board> boards;         // boards[0] the start, boards[i + 1] after moves[i]
    std::vector<std::string> problems; // the line cannot be played as stored
    std::vector<std::string> hidden;   // a piece off the visible board
    // The play window takes a click on a piece's own square or on the square
    // above it (the tall figure reaches up there), so a piece standing right
    // above the piece to move would be a second right answer.
    std::vector<std::string> crowded;
    bool played = false; // the line was read to its end without a problem
};

// Judges a position as a window's painter draws it: one text for every piece
// on the window's squares that the picture does not let the child see. Builds
// with the program's painter install one (picture_judge.h); without it only
// the squares are judged.
using PictureJudge = std::function<std::vector<std::string>(const Board &, const BookLayout &)>;
void SetPictureJudge(PictureJudge judge);
bool HasPictureJudge();

// movesRequired: the play window needs at least one move; the hub only shows
// positions.
PlayOut PlayOutLine(const Board &start, std::string_view moveText, const BookLayout &layout,
                    bool movesRequired);

// The chess side of a played-out line.
struct ChessLine {
    bool mirrored = false;               // checked with files a and h swapped back
    rules::Position start;               // in the orientation of the rules
    std::vector<rules::ChessMove> moves; // in the orientation of the rules
    std::vector<std::string> san;        // in the book's orientation
};

struct RulesVerdict {
    std::vector<std::string> problems;
    std::optional<ChessLine> line; // set when every move was legal
    int whiteMoves = 0;
    bool forcingSkipped = false; // mate in 2 or more and no engine to judge it
    // Why the engine's checks were not made although an engine was there
    // (it gave no answer by the deadline); empty when they were made.
    std::string unchecked;
};

struct EngineSettings {
    UciEngine *engine = nullptr;
    int depth = 0; // 0: chosen from the length of the mate
};

// Legality, the final checkmate, and one right piece for every White move:
// mates at once by the built-in rules, forced mates by the engine.
RulesVerdict CheckRules(const PlayOut &playOut, const EngineSettings &engine);

// Problems of one record, without file or line: fields, the played-out line,
// the visible board and (when the line is played and the record is a puzzle)
// the rules. expectedPuzzle, when > 0, is the number file order gives it.
struct RecordVerdict {
    std::vector<std::string> problems;
    bool forcingSkipped = false;
    std::string unchecked; // as in RulesVerdict
    bool isPuzzle = false;
    std::optional<ChessLine> line;
};
RecordVerdict CheckRecord(const BookRecord &record, const BookLayout &layout,
                          const EngineSettings &engine);

// A record from its parts; the mark is "x" (not yet solved).
BookRecord MakeRecord(int book, int puzzle, const Board &start, std::string_view moveText);

// The move text of a chess line from `start` (rules orientation): every
// move's from and to squares as four digits, a castling king move followed
// by the rook's move in its extra slot, a promotion as the plain pawn move.
// mirrored writes files a and h swapped. Empty text (and why) when a move
// cannot be stored: en passant, or a promotion to anything but a queen.
std::string MoveTextFromLine(const rules::Position &start,
                             const std::vector<rules::ChessMove> &moves, bool mirrored,
                             std::string *why = nullptr);

// "1. Rh2+ Rh5 2. Rxh5#"
std::string NumberedLine(const std::vector<std::string> &san);

// Swaps the files of the squares in a SAN text (a <-> h, b <-> g, ...).
std::string MirrorSan(std::string_view san);

} // namespace zorbly
