#pragma once
// The hub (frmCheese) and the play window (frmPickPiece) run the same puzzle
// procedures; everything in which they differ is a value of this profile:
// the book (stem, size, marks), the painting and gliding numbers, the voice
// and the steps one window has and the other has not. Both values are
// defined side by side in window_profile.cpp, so every difference can be
// found in one place. The windows, their tests and the book tool all read
// stems, sizes and rules from here.
//
// Plain values, standard library only (library zorbly_window_profile), so
// that the book layer's tests and the book tool read the same profiles.
#include "books/puzzle_book.h"
#include "display/display_profile.h"
#include "voice/voice_profile.h"

namespace zorbly {

struct WindowProfile {
    const char *name; // "the hub", "the play window": the book tool's messages name it so
    BookProfile book;
    DisplayProfile display;
    VoiceProfile voice;

    bool boardTakesClicks;      // only the play window's board takes answers
    bool setGameChecksBookDone; // the hub's SetGame has no CheckForBookDone step
    bool resetPlaysApplause;    // StartBookAgain's clip
    const char *resetBalloon;   // StartBookAgain's balloon
    bool activationPrompts;     // activation steps 7 and 8: focus and the instruction
    bool titleShowsBookStem;    // the book's stem goes into the hidden lblTitle when it loads

    static const WindowProfile &Hub();
    static const WindowProfile &Play();
};

} // namespace zorbly
