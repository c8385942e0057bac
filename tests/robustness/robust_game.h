#pragma once
// The play window's real puzzle logic (GameTest) driven through everything a
// child and a parent can do, for books and settings that are not what the
// program writes itself. What must hold afterwards: nothing crashed, every
// problem was reported once, and the book still holds every puzzle exactly
// as before -- only marks may have changed.
#include "play/game_fixture.h"

#include <filesystem>
#include <map>
#include <string>

namespace zorbly::testing {

class RobustGameTest : public GameTest {
protected:
    // The book file's bytes exactly as given, no formatting.
    void writeRaw(const std::string &content,
                  const std::string &stem = WindowProfile::Play().book.stem);

    // Loads and activates the play window, then: a click on every square
    // (twice, so that a right answer and the move on both happen), Show Me,
    // the next arrow, every grid row, Reset answered Yes and No, and more
    // clicks after the reset.
    void playEverything();

    // Every message box text with how often it was shown.
    std::map<std::string, int> messageCounts() const;

    // A book problem (a message naming the book file) shown more than once.
    std::string repeatedBookMessage() const;

    // Files in the book's folder other than the book.
    std::vector<std::string> strayFiles() const;
};

// The records of a book text with their mark characters blanked: what must
// survive every rewrite unchanged.
std::vector<std::string> PuzzleContent(const std::string &bookText);

} // namespace zorbly::testing
