#pragma once
// The hub (frmCheese) and the play window (frmPickPiece) run the same puzzle
// procedures; everything in which they differ is a value of this profile.
// Both values are defined side by side in window_profile.cpp, so every
// difference can be found in one place.
#include "books/puzzle_book.h"
#include "display/display_profile.h"
#include "voice/voice.h"

namespace zorbly {

struct WindowProfile {
    bool isHub;
    BookProfile book;
    DisplayProfile display;
    VoiceProfile voice;

    bool boardTakesClicks;      // only the play window's board takes answers
    bool setGameChecksBookDone; // the hub's SetGame has no CheckForBookDone step
    bool resetPlaysApplause;    // StartBookAgain's clip
    const char *resetBalloon;   // StartBookAgain's balloon
    bool activationPrompts;     // activation steps 7 and 8: focus and the instruction
    bool hasStatusLine;         // SetStatus shows the last mark

    static const WindowProfile &Hub();
    static const WindowProfile &Play();
};

} // namespace zorbly
