#pragma once
// What a puzzle window tells about the child's play as it happens: a puzzle
// shown, a square clicked (right or not, and what stood there), Show Me, a
// puzzle finished with the mark it left, a reset. The window never waits on
// it and nothing it does changes the play.
#include "journal/journal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zorbly {

// A puzzle finished as the grade saw it: the mark the book got, and the
// counts and share the grade compared.
struct FinishedPuzzle {
    char mark = ' '; // ' ' solved, 'X' kept open
    int tries = 0;   // clicks, the right one included
    int misses = 0;  // wrong clicks (Show Me is no click)
    bool showedMe = false;
    int percent = 0;  // right clicks in percent, as graded
    double grade = 0; // the book's pass grade
    std::string kind; // MateKindId of the puzzle
};

class PlayRecorder {
public:
    virtual ~PlayRecorder() = default;
    virtual void Shown(int book, int puzzle) = 0;
    // square as "d8"; piece is the code that stood on the square clicked, or
    // below it when the click was on a figure's head, ' ' for none.
    virtual void Clicked(int book, int puzzle, const std::string &square, char piece,
                         bool right) = 0;
    virtual void ShowMe(int book, int puzzle) = 0;
    virtual void Finished(int book, int puzzle, const FinishedPuzzle &finished) = 0;
    virtual void Reset() = 0;
    // The window now plays another book file (the next level), named as
    // "level-3.txt"; the events after it are about that file.
    virtual void BookChanged(const std::string & /*bookFile*/) {}
};

// Milliseconds since 1970 in UTC, from the system clock.
std::int64_t SystemTimeMs();

// Writes every event as a line of the player's journal, with the session's
// start when made and its end when destroyed. Pieces are written as White
// and Black letters of chess ("Q", "n"), whatever codes the book uses.
class JournalRecorder : public PlayRecorder {
public:
    JournalRecorder(std::string journalPath, std::string bookFile, std::string player,
                    std::string machine, std::function<std::int64_t()> now = SystemTimeMs);
    ~JournalRecorder() override;

    void Shown(int book, int puzzle) override;
    void Clicked(int book, int puzzle, const std::string &square, char piece, bool right) override;
    void ShowMe(int book, int puzzle) override;
    void Finished(int book, int puzzle, const FinishedPuzzle &finished) override;
    void Reset() override;
    void BookChanged(const std::string &bookFile) override { m_bookFile = bookFile; }

    // Called after each finished puzzle's line is written (the class
    // folder's copy).
    std::function<void()> afterFinished;

private:
    JournalRecord record(JournalEvent event, int book, int puzzle) const;

    JournalWriter m_writer;
    std::string m_bookFile;
    std::function<std::int64_t()> m_now;
    std::int64_t m_shownAt = 0;
};

// The chess letter of a board code: White's king 'c' is "K", the knight 'k'
// is "N", Black's in lower case; "" for an empty square.
std::string ChessLetter(char code);

} // namespace zorbly
