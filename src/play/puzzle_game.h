#pragma once
// Everything one puzzle window knows and does, without any widget: its board,
// its book and marks, the counters and flags of the puzzle being answered,
// and the procedures that judge clicks, grade, move on and reset. The hub and
// the play window each own one, made with their WindowProfile.
//
// All waiting lets window events run, so another handler can run in the
// middle of any step; the board click alone is guarded (FloatBusy,
// OpponentMoving), and Show Me, Reset and the grid ignore what comes while a
// move plays or the game moves on from a finished puzzle to the next.
#include "books/puzzle_book.h"
#include "core/board.h"
#include "core/moves.h"
#include "core/stored_move.h"
#include "display/board_view.h"
#include "play/play_recorder.h"
#include "play/window_profile.h"
#include "voice/voice.h"

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zorbly {

class PuzzleView;
class PieceSet;

struct GameServices {
    const Clock &clock;
    EventPump &pump;
    Dialogs &dialogs;
    ClipPlayer &clips;
    SettingsStore &settings;
};

inline constexpr const char *kCheeseMate =
    QT_TRANSLATE_NOOP("Prompts", "It is Cheese-mate! Click on the board!");
inline constexpr const char *kTryAgain = QT_TRANSLATE_NOOP("Prompts", " Try again!");
inline constexpr const char *kNoPuzzles =
    QT_TRANSLATE_NOOP("Prompts", "No puzzles. Load a different book");
inline constexpr const char *kResetCancelled = QT_TRANSLATE_NOOP("Prompts", "Reset Cancelled");

// A message box lists at most this many of a book's problems; a book with
// hundreds would give a box taller than any screen.
inline constexpr std::size_t kProblemLinesShown = 10;

// The text of the one message about a book's problems: a line for each of
// the first kProblemLinesShown, then "and N more; `zorbly-book check FILE`
// lists them all" naming the book file as the tool must be given it.
std::string ProblemMessage(const std::vector<BookProblem> &problems, const std::string &bookPath);

class PuzzleGame {
public:
    PuzzleGame(const WindowProfile &profile, const PieceSet &pieces, GameServices services,
               PuzzleView &view);

    const WindowProfile &profile() const { return m_profile; }

    // Told of the child's play as it happens (the journal); none by default.
    PlayRecorder *recorder = nullptr;

    // State ------------------------------------------------------------------
    Board board;
    PuzzleBook book;
    BoardView display;
    Voice voice;
    ::zorbly::MoveList MoveList;

    std::int16_t BookNumber = 0;
    std::int16_t PuzzleIndex = 0;
    std::int16_t MoveCursor = 0;
    std::int16_t ClickColumn = 0, ClickRow = 0;
    std::int16_t TryCount = 0, MissCount = 0, Percent = 0;
    std::int16_t TargetColumn = 0, TargetRow = 0;
    std::int16_t PuzzleMissed = 0; // set = 1
    std::int16_t PuzzleDone = 0;   // set = -1
    std::int16_t ResetBusy = 0;    // set = -1

    // Labels that exist but are never shown.
    std::string lblBook, lblPuzzle, lblCount, lblTitle;

    // The play window's level, 1 to kLevelCount, whose book is played; 0 when
    // the book is the window's own (Zorbly.txt). Set with the book's stem
    // before Load.
    int Level = 0;
    // Makes level the player's (stored where the player's level is kept) and
    // its book the one played: sets Level, book.BookFileStem and book.folder.
    // Set by the application; when a level is done and the grown-ups have
    // switched on "go on to the next level", the next one follows through it.
    std::function<void(int level)> EnterLevel;

    // Stores a calibrated speed; wired by the application to the one
    // SaveSpeedOption that both windows share.
    std::function<void(float)> SaveSpeedOption;

    // Window load and activation ---------------------------------------------
    void Load();
    void GetBoardColor();
    void GetDragSpeed();
    void GetChessSet(); // the hub's GetCheeseSet
    void Activate();

    // Books and marks --------------------------------------------------------
    void LoadBookRS();
    void OpenGameRecordSet() { LoadBookRS(); }
    void LoadChess();  // the play window's puzzle set-up
    void LoadCheese(); // the hub's
    void LoadScores();
    void SaveScoreToFile(const std::string &NewScore);

    // Answers ----------------------------------------------------------------
    void PicBoard_MouseDown(int button, int shift, float x, float y);
    void picNext_Click();
    void cmdShowMe_Click();
    void dochessmove();
    void SetStatus();
    void SetXStatus();
    void DrawBox();
    void SetGame();
    void ActivateGame();

    // Grading ----------------------------------------------------------------
    void SayAverage();
    void CheckForGoodScore();
    // The pass grade in percent; a grade line that is not a number counts as 100.
    double Grade() const;

    // Navigation -------------------------------------------------------------
    void SetGameGrid();
    void SetNextPuzzle();
    void CheckForOpenPuzzle();
    void CheckForBookDone();
    void CheckForAllDone();
    void StartBookAgain();
    void MSFlexGrid1_MouseDown(int row);
    void StepToNextBoard();

    // Reset ------------------------------------------------------------------
    void mnuReset_Click();
    void StartAfterReset();
    std::string Confirm(const std::string &InMsg);

    // Helpers ----------------------------------------------------------------
    // The mark of a puzzle; the empty text outside the table.
    std::string Mark(int book, int puzzle) const;
    // A move plays, or a finished puzzle makes way for the next.
    bool moveInProgress() const { return m_moveInProgress; }
    // A grown-up chose another level: its book is played from its first open
    // puzzle (through EnterLevel). False, and nothing changes, while a piece
    // is moving or when the window plays no levels.
    bool ChangeLevel(int level);

private:
    void movingOn();
    // The level just finished goes on to the next one when the grown-ups
    // allow it; false when the book starts again instead.
    bool goOnToNextLevel();
    // Plays level's book from its first open puzzle.
    void enterLevel(int level);
    // Shows one stored move step by step and leaves the board as it ends;
    // Black's glides hold OpponentMoving.
    void playStoredMove(const Move &move, Side side);
    void setUpPuzzle();
    bool whiteMoveLeft() const;
    void report(const std::vector<BookProblem> &problems);
    void reportWrite(const WriteResult &result);
    void computePercent();
    // A message box; its line is spoken as it opens.
    void tell(const std::string &text);

    const WindowProfile &m_profile;
    GameServices m_services;
    PuzzleView &m_view;
    bool m_moveInProgress = false;
    bool m_showedMe = false;  // Show Me was used on the puzzle shown (for the recorder)
    bool m_finishing = false; // the child's last answer finished a puzzle (movingOn)
    void recordFinished();
    std::set<std::string> m_reported; // messages already shown, so a bad book nags once
};

// Stores a new glide speed and hands it to the play window, whose board is
// then redrawn. Shared by the speed dialog and both windows' calibration.
void SaveSpeedOption(SettingsStore &store, PuzzleGame &playWindow, float SpeedChoice);

} // namespace zorbly
